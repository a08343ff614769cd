#pragma once

// The statement of operations of an account: the postings of a period that touch the account
// scope, each with its debit and credit amount on the scope, between the opening balance and
// the turnovers and closing balance of the period.

#include "ledger/period_balance.h"
#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct AccountStatementRow {
    // 1 opening, 2 opening net, 3 a posting, 4 turnovers, 5 closing, 6 closing net.
    int id = 3;
    int counter = 1;  // the postings' running number; 1 on the summary rows
    QDate datdok;
    QString viddok;
    QString numdok;
    QString vidb;
    QString schd;  // blank where it is the entered code itself
    QString schk;
    Money sumd;
    Money sumk;
    QString podrazd;
    QString razdel;
    QString stat;
    QString cstat;
    QString vrash;
    QString soder;
};

struct AccountStatement {
    std::vector<AccountStatementRow> rows;
    Money ostnd;  // OD
    Money ostnk;  // OK
    Money obord;  // TD
    Money obork;  // TK
};

// "Ведомость операций по счету  " and the code as the field holds it.
QString accountStatementTitle(const QString& entered);

// The opening from the stored balances at `balanceDate`, carried to the period's first day by
// the shared rule; nothing when a statement failed.
std::optional<std::pair<Money, Money>> accountOpening(db::Database& db,
                                                      const StatementChoice& choice,
                                                      const AccountScope& scope,
                                                      const QDate& balanceDate);

std::optional<AccountStatement> accountStatement(db::Database& db, const StatementChoice& choice,
                                                 const QString& entered, const QDate& balanceDate);

// The statements it reads (the period's postings and their documents, the postings and the
// stored balances of the opening, and the months of the opening where it reads them) by name,
// as it binds them.
std::vector<std::pair<QString, db::SqlCondition>> accountStatementQueries(
    const StatementChoice& choice, const QString& entered, const QDate& balanceDate);

}  // namespace vorn::ledger
