#pragma once

// The number proposed for a new document: the largest number of its sequence plus one. A
// proposal reserves nothing; the write's test of the number is what keeps two workstations
// from storing one number twice. Three callers ask for one: the kind field of the editor,
// its budget-kind field (cash orders and advance reports numbered by budget kind) and the
// journal's copy command, and each asks its own rule because they count differently.

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {
struct PublicVars;
class cls_Adm;
}  // namespace vorn::shell

namespace vorn::documents {

class DocumentNumbering {
public:
    DocumentNumbering(db::Database& db, shell::PublicVars& vars, shell::cls_Adm& oadm)
        : db_(db), vars_(vars), oadm_(oadm) {}

    // The value of a number: the whole number with which the text begins after leading
    // blanks, 0 when it begins otherwise ("12", "12а" and "12/1" are all 12). Nothing when
    // the digits are too many to be counted on.
    static std::optional<std::int64_t> valueOf(const QString& text);

    // What the editor's kind field knows when it asks.
    struct KindAsk {
        std::int64_t doc_counter = 0;  // 0 for a document not yet written
        QString koddok;
        QString prefix;           // the kind's prefix, trimmed
        QString numdok;           // what the number field holds
        bool par_plpnum = false;  // the editor's reading: payment orders per account
        bool rschEnabled = false;
        QString rsch;  // the account shown in the combo
        QDate workingDate;
    };
    // The proposal for the number field; nothing when the field is to be left as it is.
    std::optional<QString> kindRule(const KindAsk& ask);

    // The proposal when the budget kind of an operation of a new document is validated;
    // nothing when this kind is not numbered by budget kind or the document is written.
    std::optional<QString> budgetKindRule(std::int64_t doc_counter, const QString& koddok,
                                          const QString& vidb);

    // The proposal for the copy of a document; empty when its kind is numbered by hand.
    QString copyRule(const QString& koddok, const QString& rsch, const QDate& workingDate);

    // Whether numbers are proposed for the kind at all (invoices and acts may be switched off).
    bool autoNumbered(const QString& koddok);
    bool cashByBudgetKind();
    bool advanceByBudgetKind();

private:
    QString setting(const char* key, const char* byDefault);
    // The largest value of the numbers of a query's first column that begin with the
    // prefix, read after it; nothing when one cannot be read.
    std::optional<std::int64_t> largest(const QString& sql, const db::Args& args,
                                        const QString& prefix);
    static QString proposal(const QString& prefix, std::optional<std::int64_t> largest);

    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Adm& oadm_;
};

}  // namespace vorn::documents
