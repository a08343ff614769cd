#pragma once

// The turnover statement of contracts: for a period, each contract of the organisations with
// its settlements under it on the accounts of suppliers and advances (206, 302): the balance
// owed at the period start, the obligations the period took on (the settlement account on the
// credit side), the payments (on the debit side) and the balance owed at its end. The opening
// is the shared balance at a period start over the stored balances and the postings that name
// the contract; a posting between two settlement accounts (an advance set against a debt)
// moves nothing between the contract and its counterparty and counts on neither side.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::ledger {

struct ContractTurnoverLine {
    std::int64_t contract = 0;
    QString name;      // ob_name
    QString content;   // ob_soder
    QDate date;        // ob_date
    QString number;    // ob_num
    QString regnum;    // ob_regnum
    QString registry;  // numreestr of the register data
    Money sum;         // ob_sum
    QDate begin;
    QDate end;
    QString kind;   // the kind of obligation's name
    QString group;  // the group of obligations' name
    Money opening;  // owed at the period start: obligations less payments
    Money obligations;
    Money payments;
    Money closing;
};

// Whether a settlement account under a contract.
bool contractSettlementAccount(const QString& sch);

// Every contract of the choice's organisations, in order of date and number; nothing when a
// statement failed.
std::optional<std::vector<ContractTurnoverLine>> contractTurnover(db::Database& db,
                                                                  const StatementChoice& choice,
                                                                  const QDate& balanceDate);

// The postings behind a line's obligations (`obligations`) or payments, over operab "o" and
// documents "d".
db::SqlCondition contractPostings(const StatementChoice& choice, std::int64_t contract,
                                  bool obligations);

}  // namespace vorn::ledger
