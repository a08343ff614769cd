#pragma once

// The print of the turnover statement of contracts: its lines as the grid shows them, the
// contract's columns the workstation shows and the four figures, under the organisation and the
// period, filled through the template engine; the total last.

#include "ledger/contract_turnover.h"
#include "ledger/print_place.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>

#include <optional>
#include <vector>

namespace vorn::ledger {

inline constexpr const char* kContractTurnoverTemplate =
    "t_Аналитическая ведомость по договорам.xlt";

struct ContractTurnoverPrint : PrintPlace {
    QDate from;
    QDate to;
    // Which of the contract's columns (in the order of contractColumnChoices) are printed.
    std::vector<bool> shown;
};

// Which of the contract's shown columns takes the total line's caption: the first that holds a
// text (a date or the sum cannot); none when no such column is shown.
std::optional<std::size_t> contractCaptionColumn(const std::vector<bool>& shown);

// Writes, saves and shows the workbook.
shell::ExcelResult printContractTurnover(db::Database& db,
                                         const std::vector<ContractTurnoverLine>& lines,
                                         const ContractTurnoverPrint& p);

}  // namespace vorn::ledger
