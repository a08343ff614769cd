#pragma once

// The analytic statement of an account: for each analytic item of the account scope (and,
// when asked, each group of the account), the opening balance, the turnovers of the period and
// the closing balance, netted; in its expanded form also the documents that moved each item.
// The current organisation alone.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorn::ledger {

struct AnalyticChoice {
    StatementChoice base;  // its organisations: the current one alone
    QString entered;       // the account code as the field holds it
    QString kind;          // the kind field (the account's analytic kind)
    QString item;          // the item field; empty: every item
    bool collapsed = false;
    bool byGroup = false;    // "по В. Р."
    bool withEmpty = false;  // "с пустыми записями в расшифровке"
};

struct AnalyticRow {
    int it = 1;   // 1 a detail line, 2 the total line
    int id = 4;   // 2 a document line, 4 an item line (expanded form)
    int pos = 1;  // 2 an item's total over its groups, and the expanded total line
    QDate datdok;
    QString viddok;
    QString numdok;
    QString vidb;
    QString an1;  // the item's kind
    QString an;   // the item's code
    QString im;
    QString vidr;  // the group; "Ит" on a collapsed item total
    Money ostnd;
    Money ostnk;
    Money sumd;
    Money sumk;
    Money ostkd;
    Money ostkk;
    bool blank = false;  // the collapsed total of no item line: its amounts are empty
};

// "Аналитическая справка по счету   " with the kind and the code, or "0 ", the code and the
// kinds of the choice ("\"1\",\"2\"").
QString analyticStatementTitle(const QString& singleKind, const QString& entered,
                               const QString& kindsText);
// "за период с: 01.03.24 по: 31.03.24".
QString analyticStatementPeriod(const QDate& from, const QDate& to);

std::optional<std::vector<AnalyticRow>> analyticStatement(db::Database& db,
                                                          const AnalyticChoice& choice,
                                                          const QDate& balanceDate);

// The statement of the period's postings, as it binds it.
db::SqlCondition analyticPeriodQuery(const AnalyticChoice& choice);
// The statements of the postings of its opening, from the postings and, where it reads them,
// from the months the database keeps, by name as they bind them.
std::vector<std::pair<QString, db::SqlCondition>> analyticOpeningQueries(
    const AnalyticChoice& choice, const QDate& balanceDate);

}  // namespace vorn::ledger
