#pragma once

// The parental fees in the general ledger: the records a posting covers (an accrual, the
// unposted write-offs of a batch, chosen payment lines), the write of one posting through the
// document write with the links back to those records, and the roll-back that deletes the
// document with every row it owns and makes its records unposted again. A record is posted
// while its link (ID_Provodka of an accrual, ID_Nachisl of a payment line) holds the counter
// of its document; 0 or less means unposted.

#include "documents/operation_check.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::parentalfees {

// The lines of RP_ViplateList that one posting covers, and what the form shows of them.
struct FeeSelection {
    std::vector<std::int64_t> ids;
    Money total;
    QDate latest;
    std::int64_t child = 0;  // the child of the only line
    int count() const { return int(ids.size()); }
};

// The keys of a list in which each key stands framed by blanks, in the order they stand.
std::vector<std::int64_t> keysOfList(const QString& list);
// Keys as a JSON array, which one bound value carries into json_each.
QString keysJson(const std::vector<std::int64_t>& keys);
// The unposted write-off lines ("с") of a batch; the unposted lines other than write-offs of
// the listed batches or of the listed lines: as a condition on RP_ViplateList, and as the
// lines it selects.
struct LineSet {
    QString where;
    db::Args args;
};
LineSet writeOffLines(std::int64_t batch);
LineSet paymentLines(const QString& list, bool batches);
FeeSelection writeOffSelection(db::Database& db, std::int64_t batch);
FeeSelection paymentSelection(db::Database& db, const QString& list, bool batches);
// The sum of every line of an accrual, corrections included; nothing when it has none.
std::optional<Money> accrualTotal(db::Database& db, std::int64_t accrual);
// The name of the month of a date in the lower case, as the contents of postings give it.
QString monthWord(const QDate& date);

struct FeePosting {
    enum class Kind { Accrual, WriteOff, Payment };
    Kind kind = Kind::Accrual;
    std::int64_t record = 0;  // the accrual, or the batch of a write-off
    QString list;             // the payment's keys, framed by blanks
    bool batches = false;     // the payment's keys are batches
    Money amount;             // the amount the form showed, which the posting is to carry
    QString koddok;
    QString numdok;
    QDate date;
    QString soder;
    documents::Operation op;  // accounts, codes, budget kind and type of means
    // The cash receipt order of the new document, with its payer.
    bool receipt = false;
    QString payer;
};

class FeeLedger {
public:
    static inline const QString kFailed = QStringLiteral(
        "Во время проведения документа произошла ошибка,\nпопробуйте "
        "перезапустить программу и повторить операцию");
    static inline const QString kItemName = QStringLiteral("Родительская плата");
    static inline const QString kAllPosted = QStringLiteral("Отмеченные записи уже проведены");

    // `openEditor` opens the document editor on a counter.
    FeeLedger(shell::Session& session, std::function<void(std::int64_t counter)> openEditor);

    // The next number of the organisation's documents of kind "38" dated in the working year;
    // of a kind over all years.
    QString yearNumber(const QString& koddok);
    QString allYearsNumber(const QString& koddok);

    // The analytic kind and item that the credit account carries: "00" and empty when the
    // working year's chart gives it no kind or the organisation lacks that kind; else the item
    // named "Родительская плата", or the code the new one is to take.
    struct CreditItem {
        QString kind = QStringLiteral("00");
        QString code;
        std::int64_t kindKey = 0;
        bool missing = false;
    };
    CreditItem creditItem(const QString& schk);

    // The posting: the accounts against the chart, the document write with the operation's
    // checks, and in its transaction the records read again and linked, the item and the
    // receipt order. The counter, or 0 after the message with nothing written; `transacted`
    // tells a write that failed or was refused inside the transaction from a refusal of the
    // checks before it.
    struct Posted {
        std::int64_t counter = 0;
        bool transacted = false;
    };
    Posted post(const FeePosting& posting);

    // The roll-back of postings: for each counter the document's period and the right to its
    // kind, then in one transaction every row of the documents deleted and the links that held
    // them set to -1 (the accrual's, or those of payment lines, never of opening balances).
    // False after the message, with nothing changed.
    bool rollBack(const std::vector<std::int64_t>& counters,
                  std::optional<std::int64_t> accrual = std::nullopt);

    // The document editor on a posted document, after the right to its kind.
    bool openDocument(std::int64_t counter);

    // Runs inside the transactions before their commit; false fails them. Tests break a
    // write there.
    std::function<bool()> beforeCommit;

private:
    bool accountRefused(const QString& account);
    std::optional<QString> numberOf(const QString& sql, const db::Args& args);

    shell::Session& session_;
    std::function<void(std::int64_t)> openEditor_;
};

}  // namespace vorn::parentalfees
