#pragma once

// form_card_simpleobor_osn, the window of the fixed-asset statement: its plain half. The view
// list stored at each change, the analytics band, the item picker's filter, the totals-only
// filter of each view, the settings dialog's variant, the grid's source and row colours over
// the last computation, and the move of whole-month bounds after a change of the working
// date. The widget (form_card_simpleobor_osn_ui.h) lays it out; every computation goes through
// lblSelect.

#include "materials/fixedassets/statement/fixedasset_statement.h"
#include "materials/fixedassets/statement/statement_print.h"
#include "platform/db/sql_condition.h"
#include "ui/grids/grid_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

namespace vorn::shell {
class Session;
class Blokirovka;
class ErrorHandlerScope;
}  // namespace vorn::shell
namespace vorn::grids {
class GridFormState;
}

namespace vorn::materials::fixedassets {

class form_card_simpleobor_osn {
public:
    static constexpr const char* kCaption = " Оборотные Ведомости по основным средствам";
    static constexpr const char* kTotalsOnlyTip = " показывать только итоговые строки ";
    static constexpr const char* kShowAllTip = " показывать все ";
    static constexpr const char* kTotalsTip = " показывать только Итоговые ";
    static inline const QString kViewKey = QStringLiteral("varview_ob_os");
    static constexpr int i_const_filter_on_koran = 42;

    form_card_simpleobor_osn(shell::Session& session, shell::Blokirovka& lock);
    ~form_card_simpleobor_osn();
    form_card_simpleobor_osn(const form_card_simpleobor_osn&) = delete;
    form_card_simpleobor_osn& operator=(const form_card_simpleobor_osn&) = delete;

    // The menu locked, the error handler installed, the view read from varview_ob_os (stored
    // with "3" when the workstation has none) and the analytics band's parameter read.
    void Init();
    // The handler put back, the statement cursor closed, the menu freed, the tables closed on
    // a terminal server. Nothing is stored.
    void Destroy();

    // The six entries of the view list, in their order (view = row + 1).
    static const QStringList& views();
    int view() const { return view_; }
    // A choice of the list: stored at once, used by the next computation.
    void setView(int view);
    bool fl_filter_on_koran() const { return filterOnKoran_; }

    // chkNo_vnper is shown exactly in view 1 with a place and no person.
    static bool view_fl_no_per(int view, const QString& place, const QString& person);

    // The item picker's filter over materspr: at opening the fixed-asset accounts of every
    // organisation; after the account box is left, by that account, for the shared items and
    // those of the current organisation.
    static db::SqlCondition itemFilterAtOpening();
    db::SqlCondition itemFilterForAccount(const QString& account) const;

    // --- the computation -----------------------------------------------------------------
    // "применить" with the window's filters; the band flag is the form's own. False when
    // nothing was computed (the last statement stays).
    bool lblSelect(StatementFilters filters);
    bool computed() const { return statement_ && statement_->last().has_value(); }
    // The statement last computed carries the budget-kind column.
    bool vidbColumn() const { return vidbColumn_; }
    int save_kodvar() const { return statement_ ? statement_->save_kodvar() : 0; }
    FixedAssetStatement& statement() { return *statement_; }
    const QString& cNameCursor() const;

    // The grid's source, key, marks and colours, and the columns of the last computation.
    void describe(grids::GridFormState& grid) const;

    // What the totals-only button does in the view of the last computation: the grid's new
    // outer filter, or nothing where the button has no effect.
    static std::optional<grids::GridCondition> totalsFilter(int view, bool pressed);
    // The variant the settings dialog is opened with: the list's view, view 6 taking 3's.
    static int settingsVariant(int view) { return view == 6 ? 3 : view; }

    // --- the drill-down ---------------------------------------------------------------------
    // The material lines behind a cell: the list's query with its values, and the keys that
    // find the clicked row again after the statement is computed anew.
    struct Drill {
        db::SqlCondition list;
        grids::GridCondition refind;
    };
    // `position` is the grid column the cell's description row stands at (its row + 1), so
    // that a column moved elsewhere drills as its own; `field` gives the clicked row's fields.
    // Nothing on the grand total, on a cell with no lines behind it, before a computation.
    std::optional<Drill> drillDown(const std::function<db::Value(const QString&)>& field,
                                   int position) const;

    // --- row marks and the item card --------------------------------------------------------
    // Rows are marked in view 3 only, and only item rows (gr3 = 1).
    static bool canMark(int view, int gr3) { return view == 3 && gr3 == 1; }
    // The row to stand on after the item card saved: the same item with its place and person,
    // or in view 6 its person's name.
    grids::GridCondition cardRow(const std::function<db::Value(const QString&)>& field) const;

    // --- the print --------------------------------------------------------------------------
    // cmdPrint: the grid's rows of the view last computed, with the print switches read now;
    // nothing before a computation or for a view that does not print.
    shell::ExcelResult cmdPrint(const StatementPrintSource& grid, StatementPrintHeading heading);

    // prog_orgrefresh: whole-month bounds move to the working month; nothing is recomputed.
    void orgrefresh(QDate& from, QDate& to) const;

private:
    shell::Session& s_;
    shell::Blokirovka& lock_;
    bool open_ = false;
    int view_ = 3;
    bool filterOnKoran_ = false;
    std::unique_ptr<FixedAssetStatement> statement_;
    // The display settings the last computation was made with.
    bool inventoryLayout_ = true;
    bool vidbColumn_ = true;
    // The organisation it was made for, as the print names it: the window stays open while
    // the toolbar chooses another.
    QString organfull_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
};

}  // namespace vorn::materials::fixedassets
