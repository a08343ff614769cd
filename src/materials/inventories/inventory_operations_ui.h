#pragma once

// The operations of the inventories statement's window: "Дополнительные функции" of the
// grid's menu. It shows the operations menu in the function chooser over the statement by
// place, person and item, opens a row's parameter dialog (with the KOSGU picker of a
// "105 36" statement), runs the chosen operation on the marked rows with the account and
// budget kind of the last computation, computes the statement again and stands the grid on
// the row that was current.

#include "materials/inventories/inventory_operations.h"
#include "ui/controls/call_dop_functions.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vorn::materials::inventories {

class InventoriesWindow;

class InventoryOperationsBar {
public:
    InventoryOperationsBar(shell::Session& session, InventoriesWindow& window,
                           controls::RecordLookup& records,
                           std::function<int(QDialog&)> execDialog);
    ~InventoryOperationsBar();

    void show_select_window();

    // The rows of the last computation with the marks of the grid's copy, those its filter
    // hides too, and the computation's account and kind.
    StatementScope scope() const;

    // The chooser the menu is shown in; the settings' chooser window unless a test sets one.
    controls::DopFunctionsWindow* chooser = nullptr;
    // A row's parameter dialog: true when closed with its OK; the KOSGU its picker left.
    // The settings' dialog unless a test sets one.
    std::function<bool(const MenuDialog& dialog, int top, int left, QString& kosgu)> openParams;
    // Handed to the operation's write (tests).
    std::function<bool()> beforeCommit;
    // What the statement was last computed with: the one budget kind, the account, the
    // kinds counted and the date range.
    QString computedKind, computedAccount;
    QStringList computedKinds;
    QDate computedFrom, computedTo;
    // The organisation it was last computed for alone; 0 for several or none.
    int computedOrg = 0;
    // The code chosen last, and whether its operation wrote.
    QString lastCode;
    bool lastRan = false;
    // An operation wrote and the statement has not been computed since: its rows and marks
    // are no longer the ledger's. Cleared by a computation.
    bool outdated = false;

private:
    bool openDialog(const MenuDialog& dialog, int top, int left);

    shell::Session& s_;
    InventoriesWindow& w_;
    controls::RecordLookup& records_;
    std::function<int(QDialog&)> execDialog_;
    std::unique_ptr<controls::DopFunctionsWindow> ownChooser_;
    bool fl_10536_2019_ = false;
    QString l_p_kosgu_;
};

}  // namespace vorn::materials::inventories
