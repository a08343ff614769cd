#pragma once

// budprg_rxm: the start-up, from the database folder to the main menu and the toolbar,
// and the way out through progr_exit.

#include "shell/app/forms.h"
#include "shell/app/head_bar.h"
#include "shell/app/mainmenu.h"
#include "shell/app/startup.h"
#include "shell/services/public_vars.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

class MainWindow;
class HeadBarWidget;
class Session;

class budprg_rxm {
public:
    // Message boxes and dialogs of the run go through `ui`.
    budprg_rxm(MainWindow& main, ui::Ui& ui);
    ~budprg_rxm();

    // Every step up to the event loop. False when the program ends here: a dialog was
    // cancelled or the start-up refused to go on (its message has been shown).
    bool start();

    // Runs progr_exit; true when the program is to quit (the shutdown handler is gone).
    bool exitProgram();

    // Every modal dialog of the start-up and the menu passes here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };
    // What ends the event loop.
    std::function<void()> quit;
    // The computer's calendar date: the working date starts from it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The forms of the subsystems above the shell, which the shell's own libraries cannot
    // name: the program hands them in, and the start-up registers them beside its own, to
    // open over the main window through execDialog.
    using SubsystemForms =
        std::function<void(FormRegistry& forms, Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog)>;
    std::vector<SubsystemForms> subsystemForms;

    const MainMenu& menu() const { return *menu_; }
    head_bar& headBar() { return *bar_; }
    // The run's session, once the database is open; null before and after a refused start.
    Session* session() const { return session_.get(); }
    // What the menu and the forms open, by name.
    FormRegistry& forms() { return forms_; }
    Blokirovka& menuLock() { return blokirovka_; }
    HeadBarWidget* headBarWidget() const { return barWidget_; }

    // The words of the information window comwin.
    static QString comwinText(const PublicVars& pub);

private:
    bool openDatabase();
    bool login();
    bool codePageRefused();
    bool changeDate();
    bool applyDate(const QDate& date);
    void registerForms();

    MainWindow& main_;
    ui::Ui& ui_;
    // What the start-up has learnt before the database is open; the session takes it over.
    PublicVars startVars_;
    std::unique_ptr<Session> session_;
    FormRegistry forms_;
    Blokirovka blokirovka_;
    SingleInstance instance_;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<head_bar> bar_;
    HeadBarWidget* barWidget_ = nullptr;
    bool leaving_ = false;
};

}  // namespace vorn::shell
