#pragma once

// The windows of the statements of operations: the shared header (heading, period, budget
// kinds, correspondent analytics, "Вывести", "Закрыть"), the account field with its lookup,
// the analytic fields and options. Each hands its actions to its plain class
// (form_vedoper.h) and shows the result in the browse window with the print toolbar.

#include "ledger/form_vedoper.h"
#include "platform/report/report_browse_ui.h"
#include "ui/controls/filter_controls_ui.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace vorn::shell {
class FormRegistry;
class Session;
class Blokirovka;
}  // namespace vorn::shell
namespace vorn::panels {
class ad_main_functions;
class PanelWindows;
}  // namespace vorn::panels

namespace vorn::ledger {

// The lookup of codes and names: read-only, Enter or the right mouse button takes the current
// row.
class StatementLookup : public QDialog {
    Q_OBJECT
public:
    StatementLookup(const QString& caption, const QString& codeHeading,
                    std::vector<LookupEntry> entries, int start, QWidget* parent = nullptr);
    ~StatementLookup() override;
    std::optional<LookupEntry> chosen() const { return chosen_; }
    QTableView* grid() const { return grid_; }
    void take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Model;
    std::vector<LookupEntry> entries_;
    std::unique_ptr<Model> model_;
    QTableView* grid_;
    std::optional<LookupEntry> chosen_;
};

class AccountBox;

class StatementWindow : public QWidget {
    Q_OBJECT
public:
    StatementWindow(form_vedoper& form, shell::Session& session, QMainWindow* main,
                    controls::MarkingDialogs* marking, const char* caption, const char* heading,
                    QWidget* parent = nullptr);
    ~StatementWindow() override;

    QLabel* lblHeading;
    controls::cls_daterange* cls_daterange1;
    controls::cls_vidb* cls_vidb1;
    controls::cls_koran* cls_koran1;
    QPushButton* cmdGo;
    QPushButton* cmdExit;

    StatementFilters filters() const;
    // Called once the browse window of a build is up; a test reads it and closes it there.
    std::function<void(report::BrowseWindow&, report::PrintToolbar&)> browseShown;
    // A lookup before it opens, for the same reason; its choice is taken when it is accepted.
    std::function<void(StatementLookup&)> lookupShown;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The place of the statement's own controls, between the heading and the filters.
    QVBoxLayout* own() const { return own_; }
    // Opens a lookup and gives its choice.
    std::optional<LookupEntry> lookup(const QString& caption, const QString& codeHeading,
                                      std::vector<LookupEntry> entries, int start);
    void finishLayout(QWidget* first);
    // The account lookup over the field; true when a row was taken into it.
    bool takeAccount(AccountBox& box, AccountField& field, bool analyticOnly);

    shell::Session& session_;

private:
    void display(const StatementDisplay& d);

    form_vedoper& form_;
    QMainWindow* main_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> ad_main_functions1_;
    controls::FilterContext filterContext_;
    QVBoxLayout* own_;
    // While a build's browse window is open the build is still under way in this window.
    bool browsing_ = false;
};

class VedoperDatWindow : public StatementWindow {
    Q_OBJECT
public:
    VedoperDatWindow(std::unique_ptr<form_vedoper_dat> form, shell::Session& session,
                     QMainWindow* main, controls::MarkingDialogs* marking,
                     QWidget* parent = nullptr);
    form_vedoper_dat& form() { return *form_; }
    void go();

private:
    std::unique_ptr<form_vedoper_dat> form_;
};

// The account field with its name label; F1 and a right click open the lookup.
class AccountBox : public QObject {
    Q_OBJECT
public:
    AccountBox(AccountField& field, QWidget* parent);
    QLineEdit* txtSch;
    QLabel* lblSch;
    // Leaving the field: the plain class checks it; the host adds what follows.
    std::function<void()> left;
    std::function<void()> openLookup;
    void sync();   // the text into the plain class
    void shown();  // the plain class's values into the boxes

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccountField& field_;
};

class VedoperSchWindow : public StatementWindow {
    Q_OBJECT
public:
    VedoperSchWindow(std::unique_ptr<form_vedoper_sch> form, shell::Session& session,
                     QMainWindow* main, controls::MarkingDialogs* marking,
                     QWidget* parent = nullptr);
    form_vedoper_sch& form() { return *form_; }
    AccountBox* sch;
    void go();
    void accountLookup();

private:
    std::unique_ptr<form_vedoper_sch> form_;
};

class VedoperAnWindow : public StatementWindow {
    Q_OBJECT
public:
    VedoperAnWindow(std::unique_ptr<form_vedoper_an> form, shell::Session& session,
                    QMainWindow* main, controls::MarkingDialogs* marking,
                    QWidget* parent = nullptr);
    form_vedoper_an& form() { return *form_; }
    AccountBox* sch;
    QLineEdit* txtAn;
    QLabel* lblAn;
    QLineEdit* txtKodan;
    QLabel* lblKodan;
    QRadioButton* optCalc1;
    QRadioButton* optCalc2;
    QCheckBox* chkVidr;
    QCheckBox* chk2Pane;
    QCheckBox* chkAllPeople;
    void go();
    void accountLookup();
    void itemLookup();
    // Leaving the item field; false keeps the focus there.
    bool itemLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFields();
    std::unique_ptr<form_vedoper_an> form_;
};

// form_vedoper_dat, form_vedoper_sch and form_vedoper_an: windows of their own, centred, that
// lock the menu while they are open.
void registerStatementForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            shell::Blokirovka& menuLock, controls::MarkingDialogs* marking);

}  // namespace vorn::ledger
