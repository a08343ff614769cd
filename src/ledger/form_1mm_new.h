#pragma once

// form_1mm_new, the window of the statement of cash movements: its plain half, on the
// statements' scheme (form_vedoper). The switches come from the workstation's settings of the
// column dialog (the keys 1mm_var6_*) at each build. The last build is kept for the drill-down
// from its lines.

#include "ledger/cash_movement.h"
#include "ledger/cash_movement_print.h"
#include "ledger/form_vedoper.h"
#include "shell/services/workstation_settings.h"

#include <optional>

namespace vorn::ledger {

CashMovementSwitches cashMovementSwitches(shell::WorkstationSettings& settings);
// The code columns of the grid and the print: the budget kind, then the functional codes or
// the economic article.
QStringList cashCodeTitles(const CashMovementSwitches& switches);
StatementDisplay cashMovementDisplay(const QString& title, const CashMovementSwitches& switches,
                                     const std::vector<CashMovementLine>& lines);

class form_1mm_new : public form_vedoper {
public:
    static constexpr const char* kCaption = " Сведения о движении денежных средств";
    static constexpr const char* kHeading = "Сведения о движении денежных средств";
    static constexpr int kSettingsVariant = 6;

    using form_vedoper::form_vedoper;

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f, const CashMovementSwitches& switches);
    // "Печать": the codes of the filters as they stand, with the switches of `p`.
    shell::ExcelResult cmdPrint(const StatementFilters& f, CashMovementPrint p);

    // The display position (counted from 1) of a figure in the last build's grid; 0 when it
    // is not shown.
    int position(CashFigure figure) const;
    // The postings behind a posted figure of line `row` of the last build at the grid's
    // display `position`; nothing from another column.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;
    const std::vector<CashMovementLine>& lines() const { return lines_; }

private:
    bool compute(const StatementFilters& f, const CashMovementSwitches& switches);

    StatementChoice choice_;
    CashMovementSwitches switches_;
    std::vector<CashMovementLine> lines_;
};

}  // namespace vorn::ledger
