#pragma once

// The documents that the operations of the statements (fixed assets, inventories) generate
// from their marked rows, written as one run: every document of the run is checked first
// (the right to its kind, the closed period of its date, each operation through the operation
// check with the fields its pair of accounts opens; the first refusal shown, each distinct
// warning asked once), then all of them are written in one transaction through the document
// write, each numbered inside it. A failure anywhere leaves none of the run's rows and no log entry.

#include "documents/document_write.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

struct GeneratedDocument {
    QString koddok;
    QDate date;  // datdok and datecreate
    QString soder;
    // Empty: the greatest number of the kind in the working year + 1, read inside the run's
    // transaction. Otherwise the number as it stands (such numbers may repeat in a month).
    QString fixedNumber;
    std::vector<documents::OperationValue> operations;
    // The rows beside the operations (off-balance rows, item attributes), given the keys.
    std::function<bool(db::Database& db, std::int64_t counter,
                       const std::vector<std::int64_t>& operationKeys)>
        rows;
    // When the rows refused the document for a reason of their own, the message that says so
    // in place of the run's failure; empty for a failure.
    std::function<QString()> refusal;
};

struct WrittenDocument {
    std::int64_t counter = 0;
    QString numdok;
    QDate date;
};

class GeneratedRun {
public:
    explicit GeneratedRun(shell::Session& session) : s_(session) {}

    // The number of a new document of the kind: the greatest numdok, counted by its leading
    // digits, of the current organisation's documents of that kind dated in the working year,
    // plus one; "1" when there is none.
    static QString nextNumber(db::Database& db, int org, int year, const QString& koddok);

    // The fields of the operation panel that the pair of accounts opens: the analytics and
    // additional codes by the accounts, the classification by the pair's rules.
    documents::OpenFields openFields(const documents::Operation& op);

    // Checks the run, then writes it. The documents as written, or nothing after the
    // message (a refusal, a No, or the failed transaction) with nothing written.
    std::optional<std::vector<WrittenDocument>> write(std::vector<GeneratedDocument> documents);

    // Stands in a document's kodad or kodak for the analytic item of the organisation itself
    // among the counterparties: checked as filled, and found (or made, with its counterparty)
    // inside the run's transaction, so that a failed run leaves neither.
    static const QString kOwnItem;

    // The message of a failed transaction; empty for the common one.
    QString failureMessage;
    // Its caption.
    QString failureCaption = QStringLiteral(" Информация");
    // Runs inside the run's transaction after every document and before the commit; false
    // fails the run. Tests break a run there.
    std::function<bool()> beforeCommit;

private:
    bool check(std::vector<GeneratedDocument>& documents);

    shell::Session& s_;
};

}  // namespace vorn::materials
