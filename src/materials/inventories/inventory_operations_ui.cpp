/*
 * Takes the user from a menu over the statement grid to one written operation and back to a
 * recomputed grid. show_select_window checks the statement, lets the chooser return a code, packs
 * the last computation and the grid's marks into a StatementScope and hands both to
 * InventoryOperations. The KOSGU fields are set before the menu is built, may be changed by a
 * row's dialog and are read by scope() last, so that order has to stay.
 */
#include "materials/inventories/inventory_operations_ui.h"

#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "settings/form_call_dop_functions_ui.h"
#include "settings/form_set_param_ui.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QCursor>

#include <set>

namespace vorn::materials::inventories {

InventoryOperationsBar::InventoryOperationsBar(shell::Session& session, InventoriesWindow& window,
                                               controls::RecordLookup& records,
                                               std::function<int(QDialog&)> execDialog)
    : s_(session), w_(window), records_(records), execDialog_(std::move(execDialog)) {
    // Passes the member execDialog_, because the parameter of nearly the same name has already
    // been moved from.
    ownChooser_ = std::make_unique<settings::DopFunctionsChooser>(s_, w_, execDialog_);
    chooser = ownChooser_.get();
}

InventoryOperationsBar::~InventoryOperationsBar() = default;

bool InventoryOperationsBar::openDialog(const MenuDialog& dialog, int top, int left) {
    // The replacement dialog gets l_p_kosgu_ by reference and changes it directly; the settings'
    // dialog below hands its value back in the result instead.
    if (openParams) {
        return openParams(dialog, top, left, l_p_kosgu_);
    }
    settings::SetParamRequest request;
    request.lVar = dialog.variant;
    request.lDopPar1 = dialog.extra1;
    request.lDopPar2 = false;
    request.lDopPar3 = false;
    request.lCaptionForm = dialog.title;
    request.lCaptionLabel = MenuDialog::kLabel;
    request.l_p_kosgu = l_p_kosgu_;
    const settings::SetParamResult result = settings::openSetParam(s_, request, &w_, execDialog_);
    // For any other variant the preset made when the menu opened stays as it was.
    if (dialog.variant == 1 || dialog.variant == 8) {
        l_p_kosgu_ = result.l_p_kosgu;
    }
    return result.confirmed;
}

StatementScope InventoryOperationsBar::scope() const {
    StatementScope s;
    // These come from the computed fields, so they belong to the same computation as the rows
    // copied below.
    s.vidb = computedKind.trimmed();
    s.account = computedAccount.trimmed();
    s.kinds = computedKinds;
    s.from = computedFrom;
    s.to = computedTo;
    if (w_.form().selection()) {
        s.save_where2 = w_.form().save_where2();
    }
    s.filterOnKoran = w_.form().selection() && w_.form().selection()->filterOnKoran;
    if (w_.form().statement()) {
        s.vidbColumn = w_.form().vidbColumn();
    }
    s.fl_10536_2019 = fl_10536_2019_;
    s.l_p_kosgu = l_p_kosgu_;
    // Every row of the statement, also those the grid's filter hides (the totals-only toggle,
    // a filter by value): a mark stays on its row of the grid's copy while it is hidden.
    std::set<std::int64_t> marked;
    const grids::GridFormState& state = w_.grid->state();
    // When the model is not writable no marks are read, and every row goes out unmarked.
    if (state.model().isWritable()) {
        if (const auto rows = state.everyRow(QStringLiteral("c_tab, fl_sel"))) {
            for (const auto& r : *rows) {
                if (r[1].logical()) {
                    // c_tab is the key that ties a row of the grid's copy to its row in the
                    // statement.
                    marked.insert(r[0].integer());
                }
            }
        }
    }
    if (const auto& st = w_.form().statement()) {
        for (const InventoryRow& r : st->rows) {
            StatementRow row;
            row.gr3 = r.gr3;
            row.kodxr = r.kodxr.trimmed();
            row.kodmol = r.kodmol.trimmed();
            row.kodmat = r.kodmat.trimmed();
            row.vidb = r.vidb.trimmed();
            row.sch = r.sch.trimmed();
            // Without the analytics filter the three codes stay empty, so rows cannot differ by
            // them.
            if (s.filterOnKoran) {
                row.koran = r.koran.trimmed();
                row.koran2 = r.koran2.trimmed();
                row.koran3 = r.koran3.trimmed();
            }
            row.kolm_ok = r.kolm_ok;
            row.summ_ok = r.summ_ok;
            row.fl_sel = marked.count(r.c_tab) > 0;
            s.rows.push_back(std::move(row));
        }
    }
    return s;
}

void InventoryOperationsBar::show_select_window() {
    // Cleared first, so that every early return below leaves an empty code and false.
    lastCode.clear();
    lastRan = false;
    grids::cls_grid_form& grid = *w_.grid;
    if (!fixedassets::menuOpens(s_.oorg, s_.ui(), w_.form().save_kodvar()) ||
        !fixedassets::statementCurrent(s_.ui(), outdated) ||
        !fixedassets::statementOfOrganisation(s_.ui(), computedOrg, s_.pub.m_kodorg)) {
        return;
    }
    grid.setFocus();
    // activeColumn() less one, but not below 0: 4 gives 3, 0 gives 0. The same index places the
    // current cell after the recomputation.
    const int column = std::max(grid.activeColumn() - 1, 0);
    const int left = grid.x() + grid.columnViewportPosition(column) + 3;
    const int top = w_.mapFromGlobal(QCursor::pos()).y() + grid.y() - 10;

    fl_10536_2019_ = kosguPicker(computedAccount, s_.pub.m_year);
    // Preset at each opening, so a KOSGU picked in an earlier menu does not carry over.
    l_p_kosgu_ = fl_10536_2019_ ? QStringLiteral("346") : QString();
    controls::DopFunctionRows arr_for_select;
    for (const MenuRow& r : operationsMenu(computedAccount, fl_10536_2019_)) {
        controls::DopFunctionRow row{r.code, r.caption, {}, {}, {}, r.note};
        if (r.dialog) {
            // Copied because the lambda outlives the loop over the temporary menu rows and must
            // not refer to r.
            const MenuDialog d = *r.dialog;
            row.action = [this, d](int t, int l) { return shell::XValue(openDialog(d, t, l)); };
        }
        arr_for_select.push_back(std::move(row));
    }

    auto& state = grid.state();
    // The row is remembered by its values, since its number may differ after the recomputation.
    const int current = state.currentRow();
    const fixedassets::RememberedRow kept = current >= 0
                                                ? fixedassets::remember([&](const QString& n) {
                                                      return state.model().value(current, n);
                                                  })
                                                : fixedassets::RememberedRow{};

    controls::call_dop_functions call_dop_functions1(*chooser, records_);
    call_dop_functions1.save_array(std::move(arr_for_select));
    call_dop_functions1.save_value = 0;
    call_dop_functions1.show_select_window(top, left);
    const shell::XValue chosen = call_dop_functions1.save_value;
    call_dop_functions1.save_value = false;
    // save_value started as the number 0, and only a text counts as a code, so a chooser closed
    // without a choice ends here.
    const QString code = chosen.isText() ? chosen.text().trimmed() : QString();
    if (code.isEmpty() || code == u"0") {
        return;
    }
    lastCode = code;
    if (!runsHere(code)) {
        return;
    }
    InventoryOperations operations(s_);
    operations.beforeCommit = beforeCommit;
    lastRan = operations.run(code, scope());
    // The carry-forward writes the next year's openings: this statement stays as it stands.
    if (lastRan && code != u"12") {
        // Raised before select(), which leads to the computation that clears it; if none takes
        // place, the next opening finds the flag still set.
        outdated = true;
        w_.select();
        if (kept.any()) {
            for (int r = 0; r < state.model().rowCount(); ++r) {
                // The first matching row wins; without a match the grid stays where the
                // recomputation left it.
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

}  // namespace vorn::materials::inventories
