#pragma once

// form_dvi_on_an, the window of the movement by analytics: its plain half. The eighteen
// grouping switches as the database stores them, with the exclusion between the income code
// and the expense classification; the statement of the last computation with its ticks, the
// columns that computation shows, the colours of its rows and the drill-down from its amounts.

#include "ledger/analytic_movement.h"
#include "ledger/ticked_rows.h"

#include <array>
#include <optional>

namespace vorn::ledger {

// One switch, in the order of the stored text: its check box, the text beside it that a click
// turns over (none for the second and third analytics and articles), or the tooltip of a box
// without one.
struct AnalyticSwitchBox {
    const char* box;
    const char* label;    // nullptr: changed on its check box alone
    const char* tooltip;  // nullptr: none
    AnalyticField field;
};
extern const std::array<AnalyticSwitchBox, kAnalyticFields> kAnalyticSwitchBoxes;

// The 27 columns of the grid in display order: header and the grouping code that shows it
// (none: always shown).
struct AnalyticColumn {
    const char* header;
    std::optional<AnalyticField> field;
};
inline constexpr int kAnalyticColumnCount = 27;
extern const std::array<AnalyticColumn, kAnalyticColumnCount> kAnalyticColumns;
// The display position of the KOSGU column, counted from 0: drawn in its own colour.
inline constexpr int kKosguColumn = 5;

// The colour of a cell as 0xRRGGBB: the highlighted row, then the KOSGU column, then the row's
// kind.
unsigned analyticRowColour(int grItog, bool highlighted, int column);

class form_dvi_on_an {
public:
    static constexpr const char* kCaption = " Движение по аналитике";
    static constexpr const char* kParameter = "param_dvi_on_an";
    static constexpr const char* kAllRowsSetting = "dvionan_allrow";

    // The switches from the stored text, as they were stored: no exclusion is applied.
    explicit form_dvi_on_an(const QString& stored);

    bool switchOn(AnalyticField f) const { return on(switches_, f); }
    const AnalyticSwitches& switches() const { return switches_; }
    // A change of a box by the user, or a click on its label (which turns the box over first):
    // the exclusion clears the boxes it names, each without a rule of its own.
    void boxChanged(AnalyticField f, bool checked);
    void labelClick(AnalyticField f);
    // The text written back on closing: all eighteen.
    QString storedText() const { return writeAnalyticSwitches(switches_); }

    // The paired 302/206 account's box: shown for those accounts only, with its tooltip.
    static bool pairShown(const QString& account);
    static QString pairTooltip(const QString& account);

    // "применить": the switches as they stand and the subtotals as shown; every tick cleared and
    // both sums zero; false when a statement failed (the previous one is kept).
    bool compute(db::Database& db, ItemMovementChoice choice);
    const ItemMovement& statement() const { return statement_; }
    TickedRows& ticks() { return ticks_; }
    const TickedRows& ticks() const { return ticks_; }
    // Before the first computation every column; then those of its switches.
    bool columnShown(int column) const;

    // The toggle of the item subtotals.
    void setSubtotalsHidden(bool hidden) { ticks_.hideTotals(hidden); }
    bool subtotalsHidden() const { return ticks_.totalsHidden(); }

    // The list of postings behind the amount of statement row `row` at the grid's display
    // `position`; nothing where it leads nowhere.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;
    // The first row in view of the item, after the statement was computed again; -1 when the
    // item is no longer there.
    int rowOfItem(const QString& an, const QString& kod) const;

private:
    AnalyticSwitches switches_{};
    bool computed_ = false;
    ItemMovement statement_;
    TickedRows ticks_;
};

}  // namespace vorn::ledger
