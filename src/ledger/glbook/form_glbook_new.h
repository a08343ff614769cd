#pragma once

// form_glbook_new: the journal–general ledger and turnover-balance sheet of the current or
// the consolidated organisations. The plain half: the options and their settings, the
// computation into the window's ledger cursor, the totals-only view, the drill-down's
// statement and the prints. The widget (form_glbook_new_ui.h) lays out the choosers, the
// grid and the buttons and hands every action here.

#include "ledger/glbook/glbook.h"
#include "ledger/glbook/glbook_print.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class Blokirovka;
class ErrorHandlerScope;
}  // namespace vorn::shell
namespace vorn::grids {
class GridFormState;
}

namespace vorn::ledger {

class form_glbook_new {
public:
    static constexpr const char* kCaption = " Журнал Книга-Главная";
    static constexpr const char* kTotalsOnlyTip = " показывать только итоговые строки ";
    static constexpr const char* kShowAllTip = " показывать все ";

    form_glbook_new(shell::Session& session, shell::Blokirovka& lock);
    ~form_glbook_new();
    form_glbook_new(const form_glbook_new&) = delete;
    form_glbook_new& operator=(const form_glbook_new&) = delete;

    // False, after CheckOpenYear's message, when the year's chart or correspondence is
    // missing. Otherwise the menu is locked and the options are read from their settings.
    bool Init();
    // Stores the column switches and the variant, drops the ledger cursor, frees the menu.
    void Destroy();

    // --- the options, as the window shows and changes them -------------------------------
    QString variantCaption;  // "Уровень свернутости" up to 2015, "Вариант формирования" after
    QString codeCaption;     // "по ЭКР:" or "КБК:"
    QStringList variants;
    int variant = 1;  // 1 to 3
    bool subtotals = true;
    bool withPlan = false;
    bool onlyPlan = false;  // read only while withPlan is on
    // "ост. нач. года", "ост. нач. пер.", "обор. с нач. года", "ост. на конец пер."
    ColumnSwitches switches{true, true, true, true};
    bool alias() const { return alias_; }
    // "по алиасам ВБ:": stored at once, read by the next computation.
    void setAlias(bool on);
    // The choosers' values at the click.
    QDate from;
    QDate to;
    QStringList kinds;
    QStringList koran;

    // The settings' texts of the switches ("1,0,1,1") and back; a character that is not "0"
    // shows its pair.
    static QString switchesText(const ColumnSwitches& s);
    static ColumnSwitches parseSwitches(const QString& text);
    // The grid columns of a switch's pair (3-4, 5-6, 9-10, 11-12).
    static std::pair<int, int> switchColumns(int index);

    // --- the computation -----------------------------------------------------------------
    // "применить": the ledger into the cursor, the totals-only view released. False, after
    // the computation's message, when nothing was computed (the cursor keeps the last one).
    bool lblSelect();
    bool computed() const { return result_.has_value(); }
    const GlbookResult* result() const { return result_ ? &*result_ : nullptr; }
    const QString& cursorName() const { return cursorName_; }
    const GlbookRow* row(int c_tab) const;

    // The grid's description, its colour rules, and the condition of the totals-only view.
    static grids::GridDescription gridDescription();
    void describe(grids::GridFormState& grid) const;
    static grids::GridCondition totalsFilter();
    // The button: pressed shows only the totals. Nothing before the first computation.
    bool totalsOnly = false;
    bool toggleTotalsOnly();
    const char* totalsTip() const { return totalsOnly ? kShowAllTip : kTotalsOnlyTip; }

    // The drill-down's statement behind the figure of a line in a grid column; nothing where
    // there are no documents behind it.
    std::optional<db::SqlCondition> drillDown(int c_tab, int position) const;
    // After a document came back: computed again, the line to stand on (the first whose text
    // is that of the line clicked).
    std::optional<int> recomputeAfterDrill(const QString& sch1);

    // --- the print -----------------------------------------------------------------------
    // The lines the grid shows, in its order and under its filter.
    std::vector<GlbookRow> shownRows(const grids::GridFormState& grid) const;
    // Nothing before the first computation; otherwise the chosen print.
    GlbookPrinted cmdPrint(GlbookPrintKind kind, const std::vector<GlbookRow>& shown);

private:
    bool writeCursor();

    shell::Session& s_;
    shell::Blokirovka& lock_;
    bool open_ = false;
    bool alias_ = false;
    QString cursorName_;
    std::optional<GlbookResult> result_;
    // The organisation the last computation was made for, as its prints head and sign it.
    GlbookPrintValues heading_;
    // The program's handler, with its messages shown, while the window is open.
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
};

}  // namespace vorn::ledger
