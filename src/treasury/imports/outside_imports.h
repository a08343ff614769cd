#pragma once

// The imports of outside files into the working organisation: the payment orders of the
// financial body's workplace (its XML export of payment documents), a cash expense request of
// the procurement system, the income received (the workplace's payment documents with their
// income codes, or the Treasury system's client-bank exchange file), and the plan documents
// of the workplace as budget allocations. A
// file is read whole through its reader; its records are checked before anything is kept (a
// file that its reader refuses, or whose records cannot make documents, is named with what is
// wrong and nothing of it is kept); what each record becomes is shown; then everything not yet
// in the database is written in one transaction or nothing is. Payments become documents with
// an operation per line through the one document write; plan lines become allocation rows
// (budb) whose months agree with their quarters. A record written by an earlier import of the
// same file is shown as such and not written again.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

enum class ImportKind {
    WorkplacePayments,    // payment orders, document kind "21"
    ProcurementRequest,   // one cash expense request, document kind "24"
    Income,               // income received, document kind "21": the workplace's XML export
                          // or a client-bank exchange text file, told apart by the file
    Allocations,          // plan documents, allocation rows of the working year
};

// The accounts that the operations of imported payments post, and the article (КОСГУ) of a
// line whose file gives none.
struct ImportPosting {
    QString debit;
    QString credit;
    QString stat;
};

// One line of a record as the file gives it.
struct ImportedLine {
    Money sum;
    QString statadm, razdel, cstat, vrash, stat, vidb;
    QString income;  // the income code, laid into its mask (with its administrator)
    std::array<Money, 4> quarters{};
    std::array<Money, 12> months{};
    std::array<Money, 4> years{};
};

// One record of the file: a payment document, the request, or a plan document.
struct ImportedRecord {
    QString numdok;
    QDate datdok;      // the posting date
    QDate datecreate;  // the document's own date
    Money sum;
    QString soder;
    QString vidb;
    std::vector<ImportedLine> lines;
    bool already = false;  // there from an earlier import: left as it is
};

// A row of the window: one line of one record and what it becomes.
struct ImportRow {
    QString document;  // "№ 12 от 05.03.2024"
    QString codes;     // the budget codes of the line
    Money sum;
    QString becomes;
    bool already = false;
};

class OutsideImport {
public:
    OutsideImport(shell::Session& session, ImportKind kind) : s_(session), kind_(kind) {}

    static QString caption(ImportKind kind);
    // The kind of a payment import by the main menu's argument: 1 the workplace's payment
    // orders, 2 the procurement system's cash requests; none for another.
    static std::optional<ImportKind> paymentsOf(int argument);
    // What the file chooser offers.
    static QString fileFilter(ImportKind kind);

    ImportKind kind() const { return kind_; }
    bool postsDocuments() const { return kind_ != ImportKind::Allocations; }

    // Reads the file whole and checks its records. False after the message that names the
    // file, with nothing kept from it (what an earlier file left is dropped as well).
    bool read(const QString& path);
    const QString& file() const { return file_; }
    const std::vector<ImportedRecord>& records() const { return records_; }
    // The rows of the records read, each with what it becomes.
    std::vector<ImportRow> rows() const;
    // The records not yet in the database.
    int newRecords() const;

    // Writes every record not yet there in one transaction: the number of documents or
    // allocation rows written, or nothing after the message, with nothing written. A file
    // whose records are all there already is said so and writes nothing (0).
    std::optional<int> write();

    ImportPosting posting;
    // Runs inside the transaction after every row and before the commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    bool refuse(const QString& why);
    bool readPayments(const QString& cursor);
    bool readClientBank(const QString& cursor);
    bool readIncome();
    bool readRequest(const QString& cursor);
    bool readPlans(const QString& cursor);
    bool markAlready();
    // How many lines of a plan document have their allocation row in the database already.
    std::optional<std::size_t> linesThere(const ImportedRecord& rec);
    QString becomes(const ImportedLine& line) const;
    std::optional<int> writeDocuments();
    std::optional<int> writeAllocations();
    QString koddok() const;

    shell::Session& s_;
    ImportKind kind_;
    QString file_;
    std::vector<ImportedRecord> records_;
};

}  // namespace vorn::treasury
