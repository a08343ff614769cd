#pragma once

// The statements of operations as they are shown and printed: the browse's columns and the
// rows as text, with the report values the layouts read (report_vedoper_dat, _sch, _an1,
// _an2). One report over the rows serves the browse window and the print.

#include "ledger/statement_account.h"
#include "ledger/statement_analytic.h"
#include "ledger/statement_period.h"
#include "platform/report/report.h"

#include <QString>

#include <utility>
#include <vector>

namespace vorn::ledger {

struct StatementDisplay {
    report::Report report;
    // The report values by their names (m_vedoper_zagnaim, m_ostnd ...), while it is shown.
    std::vector<std::pair<QString, QString>> values;
    int paneColumns = 0;  // the columns a left pane keeps in view; 0: one pane
};

StatementDisplay periodDisplay(const QString& title, const std::vector<PeriodStatementRow>& rows);
StatementDisplay accountDisplay(const QString& title, const AccountStatement& statement);

struct AnalyticValues {
    QString title;    // m_vedoper_zagnaim
    QString caption;  // m_vedoper_caption
    QString period;   // m_vedoper_period
};
StatementDisplay analyticDisplay(const AnalyticValues& values, const std::vector<AnalyticRow>& rows,
                                 bool collapsed, bool twoPane);

}  // namespace vorn::ledger
