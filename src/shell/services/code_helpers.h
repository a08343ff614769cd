#pragma once

// Small code helpers of oadm: new analytic item codes, codes laid into masks, the KOSGU of
// an income code, the largest key of a table and the texts of depreciation groups.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class CodeHelpers {
public:
    CodeHelpers(db::Database& db, PublicVars& vars, ParameterReader& parameters)
        : db_(db), vars_(vars), parameters_(parameters) {}
    CodeHelpers(const CodeHelpers&) = delete;
    CodeHelpers& operator=(const CodeHelpers&) = delete;

    // The next free number of a four-digit item code of an analytic kind of the current
    // organisation. Taken inside the transaction that inserts the item, so that no other
    // workstation can take the same number before the commit; nothing without one.
    std::optional<int> NewKodAnalb(const db::Transaction& transaction, const QString& kind);

    // The code laid into a mask ("X" takes the next character of the code). With a field
    // kind 1 to 6 the mask is the stored one of that kind and year.
    QString ModifyKodOnMask(const QString& code, std::optional<int> kind = std::nullopt,
                            const QString& mask = {}, std::optional<int> year = std::nullopt);
    static QString ReplaceSymbols(QString text, const QString& from, const QString& to);
    // The three-digit KOSGU of an income code for a budget kind ("1" when empty).
    static QString GetDohKosgu(const QString& code, const QString& vidb = {});
    // The largest value of a key column, deleted rows included; 0 for an empty table;
    // nothing for a table or column that the catalog does not know.
    std::optional<std::int64_t> GetMaxId(const QString& table, const QString& column);
    static QString GetStrGroupAmort(std::optional<int> group);
    static QString GetStrMetodAmort(std::optional<int> method);

private:
    db::Database& db_;
    PublicVars& vars_;
    ParameterReader& parameters_;
};

}  // namespace vorn::shell
