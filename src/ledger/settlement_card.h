#pragma once

// The settlement card of one counterparty: for each budget code, budget kind and settlement
// account, the opening balance, the period's debit and credit postings side by side and the
// closing balance; below, the postings summed by their corresponding codes. It takes its
// postings and balances by the act's rules, so the card and the act of one choice agree.

#include "ledger/journal_code.h"
#include "ledger/reconciliation_act.h"

#include <optional>
#include <vector>

namespace vorn::ledger {

// A row of the card's first table.
struct SettlementCardRow {
    QString heading;      // "Счет: " and the full code
    QString openingSide;  // "Дебет ", "Кредит", empty; "Итого:" on the total row
    Money opening;
    QString debitText;  // five lines: the document, its date, the corresponding code, content
    Money debit;
    QString creditText;
    Money credit;
    QString closingSide;
    Money closing;
    int formatLine = 0;  // 1 heading, 2 total
};

// A row of the summary block below it.
struct CardSummaryRow {
    QString col1;
    QString col3;
    Money amount;
    int formatLine = 0;
};

struct SettlementCard {
    std::vector<SettlementCardRow> rows;
    std::vector<CardSummaryRow> summary;
};

// The group's full code: budget code, budget kind and account's synthetic and group, "000".
QString cardFullCode(const CodeFields& f, int cstatSize);
// The corresponding code of a posting, kind and opposite account: "5.30234.730".
QString cardAccountPart(const QString& vidb, const QString& oppositeAccount);

// Nothing when a statement failed (the database has said why). The choice's variant,
// contract and 401 41 settings do not apply to the card.
std::optional<SettlementCard> settlementCard(db::Database& db, const ActChoice& choice,
                                             int cstatSize);

}  // namespace vorn::ledger
