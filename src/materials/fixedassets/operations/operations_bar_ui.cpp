/*
 * Takes a menu choice through to a finished operation on the computed statement.
 * show_select_window checks that the statement may be worked on, shows the rows of operationsMenu
 * in the chooser and hands the chosen code to the operation class that claims it. scope() and
 * balanceScope() copy the grid's rows into plain structures first, so the operations never touch
 * the grid themselves. A run that wrote may mark the statement outdated and compute it again,
 * after which the grid is stood on the row that was current before.
 */
#include "materials/fixedassets/operations/operations_bar_ui.h"

#include "materials/fixedassets/operations/account_transfers.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "materials/fixedassets/statement/statement_columns.h"
#include "settings/form_call_dop_functions_ui.h"
#include "settings/form_set_param_ui.h"
#include "shell/services/session.h"
#include "ui/controls/filter_controls_ui.h"

#include <QCursor>

namespace vorn::materials::fixedassets {

OperationsBar::OperationsBar(shell::Session& session, SimpleOborOsnWindow& window,
                             controls::RecordLookup& records,
                             std::function<int(QDialog&)> execDialog)
    : s_(session), w_(window), records_(records), execDialog_(std::move(execDialog)) {
    // The chooser gets the member execDialog_, since the parameter of the same purpose has already
    // been moved from. chooser only points at it: a replacement stays owned by whoever set it, and
    // must not be null when the menu is shown.
    ownChooser_ = std::make_unique<settings::DopFunctionsChooser>(s_, w_, execDialog_);
    chooser = ownChooser_.get();
}

OperationsBar::~OperationsBar() = default;

bool OperationsBar::openDialog(const MenuDialog& dialog, int top, int left) {
    if (openParams) {
        return openParams(dialog, top, left);
    }
    settings::SetParamRequest request;
    // The variant selects the dialog's form, not the operation: rows 15 and 16 both pass 14, and
    // only lDopPar1, true for 16, tells the return from the lease.
    request.lVar = dialog.variant;
    request.lDopPar1 = dialog.extra1;
    request.lDopPar2 = false;
    request.lDopPar3 = false;
    request.lCaptionForm = dialog.title;
    request.lCaptionLabel = MenuDialog::kLabel;
    return settings::openSetParam(s_, request, &w_, execDialog_).confirmed;
}

std::optional<db::Rows> OperationsBar::gridRows() const {
    // The operations act on the statement, not on what the grid's filter (the totals-only
    // button, a filter by value or from the menu) shows of it.
    const grids::GridFormState& state = w_.Cls_grid_form1->state();
    // With nothing computed the result is an empty set, distinct from the nullopt of a failed
    // read. Both scopes turn either case into a scope without rows.
    if (!w_.form().computed() || state.model().cursor().isEmpty()) {
        return db::Rows{};
    }
    return state.everyRow();
}

// Account, kind and upper date come from the last computation, not from the filter controls, so a
// filter changed since cannot give an operation limits that its rows were not computed with.
OperationScope OperationsBar::scope() const {
    OperationScope s;
    const auto& last = w_.form().statement().last();
    if (last) {
        s.vidb = computedKind.trimmed();
        s.account = last->account.trimmed();
        s.upper = last->to;
        s.filterOnKoran = last->filterOnKoran;
    }
    const auto rows = gridRows();
    if (!rows) {
        return s;
    }
    for (const db::Row v : *rows) {
        SourceRow row;
        row.gr3 = int(v["gr3"].integer());
        row.kodxr = v["kodxr"].text().trimmed();
        row.kodmol = v["kodmol"].text().trimmed();
        row.kodmat = v["kodmat"].text().trimmed();
        // The three koran codes stay empty unless the computation was filtered on them.
        if (s.filterOnKoran) {
            row.koran = v["koran"].text().trimmed();
            row.koran2 = v["koran2"].text().trimmed();
            row.koran3 = v["koran3"].text().trimmed();
        }
        row.kolm_ok = v["kolm_ok"].quantity();
        row.summ_ok = v["summ_ok"].money();
        row.cena_ok = v["cena_ok"].money();
        row.am_nach = v["am_nach"].money();
        // Unmarked rows are copied too; the mark travels with the row and the operation decides
        // what to do with it.
        row.fl_sel = v["fl_sel"].logical();
        s.rows.push_back(std::move(row));
    }
    return s;
}

// Differs from scope() in reading no marks and in carrying the opening figures (the _o1 fields)
// beside the closing ones (_ok), with the month's depreciation.
BalanceScope OperationsBar::balanceScope() const {
    BalanceScope s;
    const auto& last = w_.form().statement().last();
    if (last) {
        s.vidb = computedKind.trimmed();
        s.kinds = last->kinds;
        s.account = last->account.trimmed();
        s.upper = last->to;
        s.filterOnKoran = last->filterOnKoran;
    }
    s.narrowed = computedNarrowed;
    // Without a computation the field stays unset, which means unknown and not false.
    if (last) {
        s.vidbColumn = w_.form().vidbColumn();
    }
    const auto rows = gridRows();
    if (!rows) {
        return s;
    }
    for (const db::Row v : *rows) {
        BalanceRow row;
        row.gr3 = int(v["gr3"].integer());
        row.kodxr = v["kodxr"].text().trimmed();
        row.kodmol = v["kodmol"].text().trimmed();
        row.kodmat = v["kodmat"].text().trimmed();
        row.vidb = v["vidb"].text().trimmed();
        row.sch = v["sch"].text().trimmed();
        if (s.filterOnKoran) {
            row.koran = v["koran"].text().trimmed();
            row.koran2 = v["koran2"].text().trimmed();
            row.koran3 = v["koran3"].text().trimmed();
        }
        row.immat = v["immat"].text().trimmed();
        row.imxr = v["imxr"].text().trimmed();
        row.immol = v["immol"].text().trimmed();
        row.datvvod = v["datvvod"].date();
        row.kolm_o1 = v["kolm_o1"].quantity();
        row.summ_o1 = v["summ_o1"].money();
        row.cena_o1 = v["cena_o1"].money();
        row.kolm_ok = v["kolm_ok"].quantity();
        row.summ_ok = v["summ_ok"].money();
        row.cena_ok = v["cena_ok"].money();
        row.am_mes = v["am_mes"].money();
        s.rows.push_back(std::move(row));
    }
    return s;
}

void OperationsBar::show_select_window() {
    lastCode.clear();
    lastRan = false;
    grids::cls_grid_form& grid = *w_.Cls_grid_form1;
    // The checks stop at the first refusal, so the user sees one message at most. lastCode and
    // lastRan are reset before them, so a refused opening does not leave the previous run's result
    // behind.
    if (!menuOpens(s_.oorg, s_.ui(), w_.form().save_kodvar()) ||
        !statementCurrent(s_.ui(), outdated) ||
        !statementOfOrganisation(s_.ui(), computedOrg, s_.pub.m_kodorg)) {
        return;
    }
    grid.setFocus();
    // activeColumn counts from 1 and the view from 0: 5 becomes 4, and 0 stays 0 instead of going
    // to -1. The same column is restored after a recomputation.
    const int column = std::max(grid.activeColumn() - 1, 0);
    const int left = grid.x() + grid.columnViewportPosition(column) + 3;
    const int top = w_.mapFromGlobal(QCursor::pos()).y() + grid.y() - 10;

    MenuScope menu;
    menu.year = s_.pub.m_year;
    menu.inventoryLayout =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, QStringLiteral("1"))
            .trimmed() == u"1";
    menu.depreciationShown = !grid.isColumnHidden(27);
    menu.monthName = s_.odate.GetMonthStringWithParam(w_.Cls_daterange1->get_date2().month());
    controls::DopFunctionRows arr_for_select;
    for (const MenuRow& r : operationsMenu(menu)) {
        controls::DopFunctionRow row{r.code, r.caption, {}, {}, {}, r.note};
        if (r.dialog) {
            // The dialog is copied because the action runs after this loop, when the vector
            // returned by operationsMenu, and r with it, is gone.
            const MenuDialog d = *r.dialog;
            row.action = [this, d](int t, int l) { return shell::XValue(openDialog(d, t, l)); };
        }
        arr_for_select.push_back(std::move(row));
    }

    auto& state = grid.state();
    // Taken before anything runs: a recomputation may reorder or drop rows, so the row is kept by
    // its codes and not by its number. With no current row the empty record skips the search
    // below.
    const int current = state.currentRow();
    const RememberedRow kept =
        current >= 0 ? remember([&](const QString& n) { return state.model().value(current, n); })
                     : RememberedRow{};

    controls::call_dop_functions call_dop_functions1(*chooser, records_);
    call_dop_functions1.save_array(std::move(arr_for_select));
    call_dop_functions1.save_value = 0;
    call_dop_functions1.show_select_window(top, left);
    const shell::XValue chosen = call_dop_functions1.save_value;
    call_dop_functions1.save_value = false;
    // Only a text value counts as a choice. The 0 set beforehand, and the empty code of a
    // separator row, both end here without running anything.
    const QString code = chosen.isText() ? chosen.text().trimmed() : QString();
    if (code.isEmpty() || code == u"0") {
        return;
    }
    lastCode = code;
    // Code 5 only reveals columns that are already computed, so lastRan stays false and nothing is
    // recomputed.
    if (code == u"5") {
        // The month's depreciation and the residual after it, until the next computation.
        grid.setColumnHidden(statement_column::kMonthlyDepreciation - 1, false);
        grid.setColumnHidden(statement_column::kResidualAfterMonth - 1, false);
        grid.setFocus();
        return;
    }
    if (AccountTransfers::runs(code)) {
        AccountTransfers transfers(s_);
        transfers.beforeCommit = beforeCommit;
        lastRan = transfers.run(code, scope());
    } else if (BalanceOperations::runs(code)) {
        BalanceOperations operations(s_);
        operations.afterEach = afterEach;
        lastRan = operations.run(code, balanceScope());
    } else if (AssetOperations::runs(code)) {
        AssetOperations operations(s_);
        operations.beforeCommit = beforeCommit;
        lastRan = operations.run(code, scope());
    } else {
        // The other operations of the menu come with their own parts.
        return;
    }
    // The flag is raised before compute() so that, if no computation completes, it stays set and
    // statementCurrent refuses the next opening.
    if (lastRan && recomputesAfter(code)) {
        outdated = true;
        w_.compute();
        if (kept.any()) {
            // The first matching row wins. If the item has left the statement, as after a
            // write-off, nothing matches and the grid stays where the computation put it.
            for (int r = 0; r < state.model().rowCount(); ++r) {
                if (kept.matches([&](const QString& n) { return state.model().value(r, n); })) {
                    state.setCurrentRow(r);
                    grid.setCurrentIndex(grid.gridModel().index(r, column));
                    break;
                }
            }
        }
    }
    grid.setFocus();
}

}  // namespace vorn::materials::fixedassets
