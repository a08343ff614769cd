#pragma once

// form_dvi_on_sch, the window of the movement on the accounts under two masks: its plain half.
// The grouping schemes and their switches, the statement of the last computation with its
// ticks, the columns that computation shows and the colours of its rows. Nothing of it is
// stored: every opening starts from "по документам" with empty masks.

#include "ledger/mask_movement.h"
#include "ledger/mask_movement_print.h"
#include "ledger/ticked_rows.h"

#include <array>
#include <optional>

namespace vorn::ledger {

// One switch: its check box, its label (none for the second and third analytics and articles),
// the field it groups by (none for the difference, which only shows its column), and its value
// in each scheme.
struct MovementSwitch {
    const char* box;
    const char* label;  // nullptr: changed on its check box alone
    std::optional<MovementField> field;
    std::array<bool, 3> schemes;  // "по документам", "по разделам", "свободная"
};
inline constexpr int kMovementSwitchCount = 21;
extern const std::array<MovementSwitch, kMovementSwitchCount> kMovementSwitches;

// The 25 columns of the grid in display order: header and the switch that shows it (none:
// always shown).
struct MovementColumn {
    const char* header;
    int sw;  // index in kMovementSwitches, -1 always shown
};
inline constexpr int kMovementColumnCount = 25;
extern const std::array<MovementColumn, kMovementColumnCount> kMovementColumns;

// The colour of a row as 0xRRGGBB: the highlighted row, then by its total mark.
unsigned movementRowColour(int grItog, bool highlighted);

class form_dvi_on_sch {
public:
    static constexpr const char* kCaption = " Движение по счетам";

    form_dvi_on_sch();

    // Choosing the scheme 1, 2 or 3: the scheme in force again changes nothing; another sets its
    // switches and enables the boxes only for "свободная".
    void opt_click(int scheme);
    int scheme() const { return flagOptnum_; }
    bool boxesEnabled() const { return flagOptnum_ == 3; }
    bool switchOn(int sw) const { return switches_[sw]; }
    // A click on a check box or on its label: turns the switch over while the boxes are
    // enabled; a switch without a label has no label to click.
    void boxClick(int sw);
    void labelClick(int sw);

    // The choice's scheme and switches as they stand.
    void applyTo(MovementChoice& choice) const;
    // "применить": the new statement, every tick cleared and both sums zero; false when a
    // statement failed (the previous one is kept).
    bool compute(db::Database& db, MovementChoice choice);

    const MovementStatement& statement() const { return statement_; }
    TickedRows& ticks() { return ticks_; }
    const TickedRows& ticks() const { return ticks_; }
    // Before the first computation every column; then those of its switches.
    bool columnShown(int column) const;

    // The postings behind the amount of statement row `row` at the grid's display `position`,
    // with the analytics' and means' switches as they stand now; nothing where it leads
    // nowhere.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;

    // The statement as it stands, its summary rows left out while the grid hides them.
    shell::ExcelResult print(db::Database& db, MovementPrint p) const;

private:
    std::array<bool, kMovementSwitchCount> switches_{};
    std::array<bool, kMovementSwitchCount> computedWith_{};
    int flagOptnum_ = 0;
    bool computed_ = false;
    MovementStatement statement_;
    TickedRows ticks_;
};

}  // namespace vorn::ledger
