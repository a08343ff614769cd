#pragma once

// The off-balance accounts of the working year (the three-digit accounts of its chart): for a
// period, each account's opening balance, receipts, disbursements and closing balance, and the
// same for each analytic item the account holds. The openings are the shared balance at a
// period start (openingSources over the accounts and their items); the turnovers are the
// period's postings on each side.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorn::ledger {

struct OffBalanceLine {
    bool total = true;  // the account's line; false: one of its items
    QString account;
    QString item;  // the analytic item's code; empty on the account's line
    QString name;  // the account's or the item's
    Money opening;
    Money receipt;       // the account on the debit side
    Money disbursement;  // on the credit side
    Money closing;
};

// The off-balance accounts of a year's chart, in code order.
std::optional<QStringList> offBalanceAccounts(db::Database& db, int year);

// Every off-balance account of the year that has a balance or a turnover, its line first and
// then its items'; nothing when a statement failed. `kodorg` names the items by the
// organisation's analytic book.
std::optional<std::vector<OffBalanceLine>> offBalance(db::Database& db,
                                                      const StatementChoice& choice,
                                                      const QDate& balanceDate, int year,
                                                      int kodorg);

// The postings behind a line's receipt (`receipt`) or disbursement, over operab "o" and
// documents "d": the period's postings on that side of the account, of the item on an item's
// line.
db::SqlCondition offBalancePostings(const StatementChoice& choice, const OffBalanceLine& line,
                                    bool receipt);

}  // namespace vorn::ledger
