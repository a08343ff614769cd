#pragma once

// The print of the statement of cash movements: its lines as the grid shows them, under the
// organisation and the period, filled through the template engine; the template holds every
// column, and those the switches leave out are gone from the printed sheet.

#include "ledger/cash_movement.h"
#include "ledger/print_place.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>

namespace vorn::ledger {

inline constexpr const char* kCashMovementTemplate = "t_Сведения о движении денежных средств.xlt";

struct CashMovementPrint : PrintPlace {
    QDate from;
    QDate to;
    CashMovementSwitches switches;
};

// Writes, saves and shows the workbook.
shell::ExcelResult printCashMovement(db::Database& db, const std::vector<CashMovementLine>& lines,
                                     const CashMovementPrint& p);

}  // namespace vorn::ledger
