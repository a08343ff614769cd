#pragma once

// The cash book of the till: for each day of a period on which the till's accounts moved, a
// sheet with the day's opening balance, the day's cash orders (receipts, then disbursements,
// each in number order) and the closing balance; and the journal of registration of the
// receipt and disbursement orders, each order once. The opening of the period is the shared
// balance at a period start (accountOpening); each day carries it on by that day's lines.

#include "ledger/statement_filter.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class ParameterReader;
}

namespace vorn::ledger {

// The three settings of the cash book, as the parameter store keeps them.
struct CashBookSettings {
    bool byBudgetKind = false;  // par_kassnum "2": a book of its own for each budget kind
    bool partyText = false;     // par_kasssoder "2": from whom received (to whom paid)
    bool byDocuments = false;   // par_kassview "2": one line a document, not a posting

    static CashBookSettings read(shell::ParameterReader& parameters);
};

// The accounts of the till: cash in the till.
inline constexpr const char* kTillAccounts = "201 34 000";

struct CashBookChoice {
    StatementChoice statement;  // the period, organisations and budget kinds
    QDate balanceDate;          // the stored balances the opening starts from
    CashBookSettings settings;
    QString till = QString::fromUtf8(kTillAccounts);
};

struct CashBookLine {
    std::int64_t counter = 0;  // the document
    QString numdok;
    QString text;     // the content or the party, as the settings say
    QString account;  // the correspondent account(s)
    Money receipt;
    Money disbursement;
};

struct CashBookSheet {
    QDate date;
    QString vidb;    // the budget kind of its book; empty for one book of every kind
    int number = 0;  // the sheet's number in its book since the year's first day
    Money opening;
    std::vector<CashBookLine> lines;
    Money receipts;
    Money disbursements;
    Money closing;
    // The orders the cashier hands over with the sheet, each once however many postings or
    // lines it has: those on the receipt side and those on the disbursement side.
    int receiptOrders = 0;
    int disbursementOrders = 0;
};

struct CashJournalRow {
    int number = 0;  // its line in the journal
    std::int64_t counter = 0;
    QDate date;
    QString numdok;
    bool receipt = true;
    Money sum;
    QString text;
};

struct CashBook {
    Money opening;  // every book's at the period start
    std::vector<CashBookSheet> sheets;
    std::vector<CashJournalRow> journal;
    Money receipts;
    Money disbursements;
    Money closing;
};

// Nothing when a statement failed.
std::optional<CashBook> cashBook(db::Database& db, const CashBookChoice& choice);

// The till's balance (debit less credit) at the start of `day` under the choice's filter, by
// the shared opening: what every sheet's opening must equal.
std::optional<Money> tillBalance(db::Database& db, const CashBookChoice& choice, const QDate& day,
                                 const QStringList& kinds);

// The postings behind a line's receipt (`receipt`) or disbursement, over operab "o" and
// documents "d", for the drill-down: that document's postings of the period on that side of
// the till, of the sheet's book.
db::SqlCondition cashLinePostings(const CashBookChoice& choice, const CashBookSheet& sheet,
                                  const CashBookLine& line, bool receipt);

}  // namespace vorn::ledger
