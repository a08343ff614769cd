#pragma once

// form_5mm_transf, the window of the journal of inter-budget transfers: its plain half, on the
// statements' scheme (form_vedoper). Its groups come from the workstation's setting of the
// column dialog (5mm_var7_ved) at each build. The last build is kept for the drill-down from
// its lines.

#include "ledger/form_vedoper.h"
#include "ledger/transfer_journal.h"
#include "ledger/transfer_journal_print.h"
#include "shell/services/workstation_settings.h"

#include <optional>

namespace vorn::ledger {

// The display position of the grid's sum, counted from 1.
inline constexpr int kTransferSumPosition = 8;

// The workstation's groups: "2" by administrator, "3" by organisation, else by income code.
TransferGrouping transferGrouping(shell::WorkstationSettings& settings);
StatementDisplay transferJournalDisplay(const QString& title,
                                        const std::vector<TransferLine>& lines);

class form_5mm_transf : public form_vedoper {
public:
    static constexpr const char* kCaption = " Журнал движения межбюджетных трансфертов";
    static constexpr const char* kHeading = "Журнал движения межбюджетных трансфертов";
    static constexpr int kSettingsVariant = 7;

    using form_vedoper::form_vedoper;

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f, TransferGrouping grouping);
    // "Печать": the journal of the filters as they stand, in the groups of `p`.
    shell::ExcelResult cmdPrint(const StatementFilters& f, TransferJournalPrint p);

    // The postings behind the sum of line `row` of the last build at the grid's display
    // `position`; nothing from another column.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;
    const std::vector<TransferLine>& lines() const { return lines_; }

private:
    bool compute(const StatementFilters& f, TransferGrouping grouping);

    StatementChoice choice_;
    TransferGrouping grouping_ = TransferGrouping::ByCode;
    std::vector<TransferLine> lines_;
};

}  // namespace vorn::ledger
