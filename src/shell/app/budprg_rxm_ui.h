#pragma once

// budprg_rxm: the start-up, from the database folder to the main menu and the toolbar,
// and the way out through progr_exit.

#include "shell/app/head_bar.h"
#include "shell/app/mainmenu.h"
#include "shell/app/startup.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

class MainWindow;
class HeadBarWidget;

class budprg_rxm {
public:
    explicit budprg_rxm(MainWindow& main);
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

    const MainMenu& menu() const { return *menu_; }
    head_bar& headBar() { return bar_; }
    HeadBarWidget* headBarWidget() const { return barWidget_; }

    // The words of the information window comwin.
    static QString comwinText();

private:
    bool openDatabase();
    bool login();
    bool codePageRefused();
    bool changeDate();
    void registerForms();

    MainWindow& main_;
    std::unique_ptr<db::Database> database_;
    SingleInstance instance_;
    std::unique_ptr<MainMenu> menu_;
    head_bar bar_;
    HeadBarWidget* barWidget_ = nullptr;
    bool leaving_ = false;
};

}  // namespace vorn::shell
