#pragma once

// The figures of the analytics window's prints that do not print its grid: the balances of the
// items at the period's end as debtors and creditors (the inventory of settlements and its
// appendix), the card of the account or item for the period, and the analysis of the
// receivables on 205 and 209. Each reads the postings and balances itself, from the window's
// choice at printing.

#include "ledger/analytic_movement.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vorn::ledger {

struct ItemFormsChoice {
    QString account;  // empty or beginning "000": the settlement accounts
    QString pair;     // the paired 302/206 account while its box is shown and ticked
    QString itemKind;
    QString itemCode;  // empty: every item
    QDate from;
    QDate to;
    QDate balanceDate;
    int organisation = 0;
    int year = 0;
    int cstatSize = 10;  // of the working year's target articles
    QStringList kinds;
    std::array<ColumnCondition, 3> koran;
    ColumnCondition organisations;  // the receivables' analysis: on c_org; empty for all
};

// One group of the balances at the period's end.
struct ItemBalance {
    QString code;  // administrator.section article kind.budget kind.account.group
    QString an;
    QString kod;
    QString synthetic;
    QString group;
    QString name;
    bool debtor = false;  // 205, 206 and 208
    Money amount;         // debit minus credit for a debtor, credit minus debit otherwise
};
// The groups of a non-zero balance; nothing when a statement failed.
std::optional<std::vector<ItemBalance>> itemBalances(db::Database& db, const ItemFormsChoice& c);

struct AccountCardRow {
    QString date;
    QString journal;
    QString text;
    Money debit;
    Money credit;
    Money balanceDebit;
    Money balanceCredit;
    int formatLine = 0;  // 1 the opening, 0 a posting, 2 the closing
};
// The opening row, one row per posting side of the period by date and journal number, and the
// closing row.
std::optional<std::vector<AccountCardRow>> accountCard(db::Database& db, const ItemFormsChoice& c);

struct ReceivableRow {
    QString code;  // budget kind, the account's first six characters, " 000"
    Money atStart;
    Money atEnd;
    Money deviation;  // the period's movement negated
};
std::optional<std::vector<ReceivableRow>> receivables(db::Database& db, const ItemFormsChoice& c);

}  // namespace vorn::ledger
