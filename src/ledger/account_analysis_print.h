#pragma once

// The print of the analysis of an account: its rows as the grid shows them, under the
// organisation, the account and the period, filled through the template engine.

#include "ledger/account_analysis.h"
#include "ledger/print_place.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>

namespace vorn::ledger {

inline constexpr const char* kAnalysisTemplate = "t_Анализ счета.xlt";

struct AnalysisPrint : PrintPlace {
    QString account;  // the account and its name
    QDate from;
    QDate to;
};

// Writes, saves and shows the workbook.
shell::ExcelResult printAccountAnalysis(db::Database& db, const AccountAnalysis& analysis,
                                        const AnalysisPrint& p);

}  // namespace vorn::ledger
