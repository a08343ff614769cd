#pragma once

// form_zabalans, the window of the off-balance accounts: its plain half. It shares the
// statements' scheme (form_vedoper); the accounts are those of the working year's chart. The
// last build is kept for the drill-down from its lines.

#include "ledger/form_vedoper.h"
#include "ledger/offbalance.h"
#include "ledger/offbalance_print.h"

#include <optional>

namespace vorn::ledger {

// The display positions of the grid's turnovers, counted from 1.
inline constexpr int kOffBalanceReceiptPosition = 5;
inline constexpr int kOffBalanceIssuePosition = 6;

StatementDisplay offBalanceDisplay(const QString& title, const std::vector<OffBalanceLine>& lines);

class form_zabalans : public form_vedoper {
public:
    static constexpr const char* kCaption = " Забалансовые счета";
    static constexpr const char* kHeading = "Забалансовые счета";

    using form_vedoper::form_vedoper;

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f);
    // "Печать": the accounts of the filters as they stand.
    shell::ExcelResult cmdPrint(const StatementFilters& f, OffBalancePrint p);

    // The postings behind the amount of line `row` of the last build at the grid's display
    // `position`; nothing from another column.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;
    const std::vector<OffBalanceLine>& lines() const { return lines_; }

private:
    bool compute(const StatementFilters& f);

    StatementChoice choice_;
    std::vector<OffBalanceLine> lines_;
};

}  // namespace vorn::ledger
