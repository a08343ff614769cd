#pragma once

// The operations bar of the fixed-asset statement's window: "   Дополнительные функции" of
// the grid's menu. It shows the operations menu in the function chooser, opens a row's
// parameter dialog, runs the chosen operation on the grid's rows with the last computation's
// account, budget kind and period, and stands the grid on the row that was current.

#include "materials/fixedassets/operations/asset_operations.h"
#include "materials/fixedassets/operations/balance_operations.h"
#include "materials/fixedassets/operations/operations_menu.h"
#include "platform/db/value.h"
#include "ui/controls/call_dop_functions.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace vorn::materials::fixedassets {

class SimpleOborOsnWindow;

class OperationsBar {
public:
    OperationsBar(shell::Session& session, SimpleOborOsnWindow& window,
                  controls::RecordLookup& records, std::function<int(QDialog&)> execDialog);
    ~OperationsBar();

    // show_select_window of the statement's window.
    void show_select_window();

    // Every row of the grid's copy of the statement with its mark, those the grid's filter
    // hides too, with the last computation's values.
    OperationScope scope() const;
    // Every row of the grid's copy likewise, with the figures of the last computation.
    BalanceScope balanceScope() const;

    // The chooser the menu is shown in; the settings' chooser window unless a test sets one.
    controls::DopFunctionsWindow* chooser = nullptr;
    // A row's parameter dialog at the chooser's place: true when closed with its OK. The
    // settings' dialog unless a test sets one.
    std::function<bool(const MenuDialog& dialog, int top, int left)> openParams;
    // Handed to the operation's write (tests).
    std::function<bool()> beforeCommit;
    // The one budget kind chosen in the filter when the statement was last computed; empty
    // for all kinds or a marked set.
    QString computedKind;
    // A place, person, item, group or analytics narrowed the last computation.
    bool computedNarrowed = false;
    // The organisation the statement was last computed for alone; 0 for several or none.
    int computedOrg = 0;
    // Handed to the depreciation, carry-forward and property-tax runs (tests).
    std::function<bool(std::size_t)> afterEach;
    // The code chosen last, and whether its operation wrote.
    QString lastCode;
    bool lastRan = false;
    // An operation wrote and the statement has not been computed since: its rows and marks
    // are no longer the ledger's. Cleared by a computation.
    bool outdated = false;

private:
    bool openDialog(const MenuDialog& dialog, int top, int left);
    // The rows of the grid's copy in the grid's order, past its filter; nothing on a failed
    // read (the database's handler has told it).
    std::optional<db::Rows> gridRows() const;

    shell::Session& s_;
    SimpleOborOsnWindow& w_;
    controls::RecordLookup& records_;
    std::function<int(QDialog&)> execDialog_;
    std::unique_ptr<controls::DopFunctionsWindow> ownChooser_;
};

}  // namespace vorn::materials::fixedassets
