#pragma once

// The inventories turnover statement's window as a plain class: what the window keeps
// between computations (the view computed, the conditions of its four kinds of lines for the
// drill-down and the print forms, the chessboard's column list, the statement and its
// columns) and its apply step, the totals-only toggle and the rule of the internal-moves box.

#include "materials/inventories/inventory_columns.h"
#include "materials/inventories/inventory_statement.h"
#include "ui/grids/grid_condition.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::grids {
class GridFormState;
}

namespace vorn::materials::inventories {

class form_card_simpleobor_new {
public:
    static constexpr const char* kChessboardOneKind =
        "Шахматная ведомость считается только по определенному бюджету !!!";
    static constexpr const char* kNoKinds =
        "Список видов бюджета пуст: не выбран ни один вид бюджета. Ведомость не построена.";

    explicit form_card_simpleobor_new(shell::Session& session);
    ~form_card_simpleobor_new();
    form_card_simpleobor_new(const form_card_simpleobor_new&) = delete;
    form_card_simpleobor_new& operator=(const form_card_simpleobor_new&) = delete;

    // The statement cursor's name: "tmpTable_book_" and a running number.
    const QString& cNameCursor() const { return cNameCursor_; }

    // The apply step. False when nothing was computed: after a message (the chessboard
    // without one budget kind, an empty list of budget kinds), for a chessboard without a
    // pair, or after the database's handler told a failed statement; what was shown stays.
    // `lFromMenu` keeps the grid's sort and filters; any other caller resets them.
    bool lblSelect(const InventoryFilters& filters, bool lFromMenu = false);

    static constexpr const char* kCaption = " Оборотные Ведомости по материальным запасам";
    static constexpr int kKoranStripHeight = 42;  // i_const_filter_on_koran
    // The view list, positions 1 to 5.
    static QStringList viewList();
    // The stored position of the view list (varview_ob_mat); one outside 1 to 5 opens on the
    // default view.
    static int storedView(const QString& stored);

    // The item picker's condition for the account chosen: the items whose account begins
    // with "105", or with the prefix that the chart's item account of the chosen one gives.
    // The text compared over its length; bound.
    db::SqlCondition itemPickerCondition(const QString& account) const;
    // The person box is enabled only while a place is chosen.
    static bool personEnabled(const QString& place) { return !place.trimmed().isEmpty(); }

    // After a change of organisation or working date: month bounds move to the working month.
    void orgrefresh(QDate& from, QDate& to) const;

    // The row the item card returns to after a saved change: the first with the item code
    // and, in views 2 and 3, the place and person codes; the first row without one. Nothing
    // for an empty code (a total row): the card is not opened.
    static std::optional<int> cardRow(const InventoryStatement& st, const InventoryRow& current);

    // Whether the internal-moves box is shown: the simple view, a place and no person.
    static bool view_fl_no_per(int view, bool place, bool person) {
        return view == 1 && place && !person;
    }

    // The totals-only toggle: its state survives every computation; the grid's outer filter
    // it gives for the view on screen (nothing: the filter is left as it is).
    void setTotalsOnly(bool on) { totalsOnly_ = on; }
    bool totalsOnly() const { return totalsOnly_; }
    std::optional<grids::GridCondition> totalsFilter() const;
    // The rows the grid shows under the toggle.
    std::vector<const InventoryRow*> shownRows() const;
    // Whether the last computation cleared the grid's sort and filters.
    bool gridReset() const { return gridReset_; }

    // The grid's source, key, writable copy with its marks, and the colours of totals and
    // marked rows.
    void describe(grids::GridFormState& grid) const;

    // --- the drill-down -------------------------------------------------------------------
    // The material lines behind a cell: the list's query with its values, and the conditions
    // that find the row again after the statement is computed anew.
    struct Drill {
        db::SqlCondition list;
        grids::GridCondition refind;
    };
    // `position` is the grid column of the cell's description row (its row + 1), so that a
    // column dragged elsewhere drills as its own block; `field` gives the row's fields in the
    // grid's copy. The account, the budget-kind column and the dates are those of the last
    // computation. Nothing on the grand total, on a column that drills into nothing, before
    // a computation.
    std::optional<Drill> drillDown(const std::function<db::Value(const QString&)>& field,
                                   int position) const;

    // --- row marks ---------------------------------------------------------------------------
    // Only item rows of the view by place, person and item are marked.
    static bool canMark(int view, int gr3) { return view == 3 && gr3 == 1; }

    // --- what the last computation used ------------------------------------------------
    int save_kodvar() const { return statement_ ? statement_->view : 0; }
    const std::array<bool, 3>& fl_no_koran() const { return selection_->fl_no_koran; }
    const db::SqlCondition& save_where1() const { return selection_->save_where1; }
    const db::SqlCondition& save_where2() const { return selection_->save_where2; }
    const db::SqlCondition& save_where3() const { return selection_->save_where3; }
    const db::SqlCondition& save_where4() const { return selection_->save_where4; }
    const std::optional<InventorySelection>& selection() const { return selection_; }
    const std::vector<ChessColumn>& arr_for_shahmatka() const { return arr_for_shahmatka_; }
    const std::optional<InventoryStatement>& statement() const { return statement_; }
    // Whether the statement shown was computed with its budget-kind column.
    bool vidbColumn() const { return vidb_; }
    const std::optional<InventoryColumns>& columns() const { return columns_; }

private:
    shell::Session& s_;
    QString cNameCursor_;
    std::optional<InventorySelection> selection_;
    std::optional<InventoryStatement> statement_;
    std::optional<InventoryColumns> columns_;
    std::vector<ChessColumn> arr_for_shahmatka_;
    bool totalsOnly_ = false;
    bool gridReset_ = false;
    QString account_;   // the account filter of the last computation
    bool vidb_ = true;  // its budget-kind column
};

}  // namespace vorn::materials::inventories
