#pragma once

// The analysis of one account for a period: its opening balance, its turnovers by
// correspondent account, the debit side and the credit side apart, and its closing balance.
// The opening is the shared balance at a period start (accountOpening); the scope of the entered
// code is the statements' (a synthetic or group summary code takes its accounts).

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct AnalysisLine {
    QString account;  // the correspondent account
    QString name;     // its name in the chart of the working year
    Money sum;
};

struct AccountAnalysis {
    Money openingDebit;
    Money openingCredit;
    std::vector<AnalysisLine> debits;   // the scope on the debit side, by credit account
    std::vector<AnalysisLine> credits;  // the scope on the credit side, by debit account
    Money debitTurnover;
    Money creditTurnover;
    Money closingDebit;  // the closing balance netted to one side
    Money closingCredit;
};

// Nothing when a statement failed. `year` names the chart the correspondents' names come from.
std::optional<AccountAnalysis> accountAnalysis(db::Database& db, const StatementChoice& choice,
                                               const QString& entered, const QDate& balanceDate,
                                               int year);

// The analysis as its grid and print show it, one row a line: the opening, the debit side's
// heading, its correspondents and its total, the same of the credit side, the closing.
struct AnalysisRow {
    enum Kind { Balance, Heading, Correspondent, Total };
    Kind kind = Correspondent;
    int side = 0;  // a correspondent's or a total's: 1 the debit side, 2 the credit side
    QString account;
    QString text;
    Money debit;
    Money credit;
};
std::vector<AnalysisRow> analysisRows(const AccountAnalysis& analysis);

// The postings behind a correspondent's turnover, over operab "o" and documents "d", for the
// drill-down's list: the scope's side `debit` with the correspondent on the other.
db::SqlCondition analysisPostings(const StatementChoice& choice, const QString& entered, bool debit,
                                  const QString& correspondent);

}  // namespace vorn::ledger
