#pragma once

// The print of the off-balance accounts: their lines as the grid shows them, under the
// organisation and the period, filled through the template engine.

#include "ledger/offbalance.h"
#include "ledger/print_place.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>

namespace vorn::ledger {

inline constexpr const char* kOffBalanceTemplate = "t_Забалансовые счета.xlt";

struct OffBalancePrint : PrintPlace {
    QDate from;
    QDate to;
};

// Writes, saves and shows the workbook.
shell::ExcelResult printOffBalance(db::Database& db, const std::vector<OffBalanceLine>& lines,
                                   const OffBalancePrint& p);

}  // namespace vorn::ledger
