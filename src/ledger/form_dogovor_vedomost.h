#pragma once

// form_dogovor_vedomost, the turnover statements of contracts: its plain half. It shares the
// statements' scheme (form_vedoper); the contract's columns shown are the workstation's
// (dog_ved_field01 to dog_ved_field11, set by the batch-operation parameters dialog), read at
// every build. The last build is kept for the drill-down from its lines.

#include "ledger/contract_turnover.h"
#include "ledger/contract_turnover_print.h"
#include "ledger/form_vedoper.h"
#include "shell/services/workstation_settings.h"

#include <optional>
#include <vector>

namespace vorn::ledger {

// The contract's columns the statement may show, in their order, with the key of the
// workstation that shows each and its default.
struct ContractColumnChoice {
    const char* key;
    const char* title;
    bool byDefault;
};
const std::vector<ContractColumnChoice>& contractColumnChoices();

// The grid of a build: the chosen columns of the contract, then the balance at the start, the
// obligations, the payments and the balance at the end, with a total line.
StatementDisplay contractTurnoverDisplay(const QString& title,
                                         const std::vector<ContractTurnoverLine>& lines,
                                         const std::vector<bool>& shown);

class form_dogovor_vedomost : public form_vedoper {
public:
    static constexpr const char* kCaption = " Аналитическая ведомость по договорам";
    static constexpr const char* kHeading = "Аналитическая ведомость по договорам";
    static constexpr int kSettingsVariant = 6;

    form_dogovor_vedomost(const StatementContext& context, shell::WorkstationSettings& workstation);

    // Which columns of contractColumnChoices the workstation shows.
    std::vector<bool> shownColumns();

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f);
    // "Печать": the statement of the filters as they stand, in the workstation's columns.
    shell::ExcelResult cmdPrint(const StatementFilters& f, ContractTurnoverPrint p);

    // The display positions (counted from 1) of the obligations and the payments in the last
    // build's grid.
    int obligationsPosition() const;
    int paymentsPosition() const { return obligationsPosition() + 1; }
    // The postings behind the amount of line `row` of the last build at the grid's display
    // `position`; nothing from another column or from the total line.
    std::optional<db::SqlCondition> drillDown(int row, int position,
                                              const QString& enumerate) const;
    const std::vector<ContractTurnoverLine>& lines() const { return lines_; }

private:
    bool compute(const StatementFilters& f);

    shell::WorkstationSettings& workstation_;
    StatementChoice choice_;
    std::vector<ContractTurnoverLine> lines_;
    std::vector<bool> shown_;
};

}  // namespace vorn::ledger
