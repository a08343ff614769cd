#pragma once

// The parameter stores of oadm: the general key layout of the table admin and of the
// workstation table, the read of a user's column of table_logins, and the sizes and masks
// of budget-code fields.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {

struct PublicVars;

// The organisation or the year of a general-layout key, as callers pass it: nothing (false,
// 0, or left out), the current one (true: m_kodorg or m_year), or a number of their own.
class KeyPart {
public:
    KeyPart() = default;
    KeyPart(bool current) : kind_(current ? Kind::Current : Kind::None) {}
    KeyPart(int number) : kind_(number == 0 ? Kind::None : Kind::Given), number_(number) {}
    template <class T>
    KeyPart(T) = delete;  // a pointer or a text here is a mistake, not "true"

    // The number it stands for, 0 for none.
    int resolve(int current) const {
        return kind_ == Kind::Current ? current : kind_ == Kind::Given ? number_ : 0;
    }

private:
    enum class Kind { None, Current, Given };
    Kind kind_ = Kind::None;
    int number_ = 0;
};

// A field of the budget-code table, by its name ("sch", "cstat", "doh_with_adm",
// "doh_not_adm", "ist_with_adm", "ist_not_adm") or its number 1 to 6. Any other name or
// number stands for no field.
class BKField {
public:
    BKField(int number) : number_(number >= 1 && number <= 6 ? number : 0) {}
    BKField(const QString& name);
    BKField(const char* name) : BKField(QString::fromUtf8(name)) {}
    int number() const { return number_; }

private:
    int number_ = 0;
};

class AdmParameters : public ParameterReader {
public:
    AdmParameters(db::Database& db, PublicVars& vars) : db_(db), vars_(vars) {}

    // --- the table admin, general layout ---------------------------------------------
    // The stored key: the name, then the year's last two digits and "_" when a year is
    // given, then the organisation code when one is given.
    static QString composeKey(const QString& name, int organisation, int year);
    // Whether a stored key matches the name, organisation and year (0 for none).
    static bool keyMatches(const QString& stored, const QString& name, int organisation, int year);

    // The value of the first matching row; when none matches, the default, which is stored.
    QString SelectParameter(const QString& name, KeyPart organisation = {}, KeyPart year = {},
                            const QString& byDefault = {});
    // Sets every matching row; stores nothing when no row matches. False when nothing was
    // stored: no row matched, or a statement failed (the handler has been told).
    bool UpdateParameter(const QString& name, const QString& value, KeyPart organisation = {},
                         KeyPart year = {});
    bool UpdateParameter(const QString& name, double value, KeyPart organisation = {},
                         KeyPart year = {});
    // Adds one row under the composed key.
    void InsertParameter(const QString& name, const QString& value, KeyPart organisation = {},
                         KeyPart year = {});
    void InsertParameter(const QString& name, double value, KeyPart organisation = {},
                         KeyPart year = {});

    // --- budget-code fields -------------------------------------------------------------
    // "size" asks for the size (an int), any other text for the mask (a QString). The year
    // 0 stands for the working year. The mask of the target article is a yearly parameter.
    QVariant GetBKParam(const QString& what, BKField field, int year = 0);
    // The size of a field's code without separators; it never depends on the parameters.
    static int bkSize(BKField field, int year);
    QString bkMask(BKField field, int year = 0);

    // --- table_logins -------------------------------------------------------------------
    // The named column of the user's row without trailing blanks; empty when the user has
    // no row. A column the table does not have is refused before any statement runs.
    QString SelParamLogin(const QString& column, int user);

    // The store as the other services read it.
    QString parameter(const QString& name, const QString& byDefault,
                      std::optional<int> organisation, std::optional<int> year) override;
    std::optional<QString> storedParameter(const QString& name, std::optional<int> organisation,
                                           std::optional<int> year) override;
    QString fieldMask(int kind, int year) override;

private:
    struct Match {
        std::int64_t id;
        QString value;
    };
    std::optional<std::vector<Match>> matchingRows(const QString& name, int organisation, int year);
    bool updateRows(const QString& name, const QString& value, int organisation, int year);
    void insertRow(const QString& name, const QString& value, int organisation, int year);

    db::Database& db_;
    PublicVars& vars_;
};

// The bound below which every key that begins with `prefix` sorts, in the keys' own order: a
// statement over "kod >= prefix AND kod < prefixEnd(prefix)" reads only those keys, through
// the index of the keys.
QString prefixEnd(const QString& prefix);
// A number as the general layout stores it: its text rounded to a whole number.
QString parameterText(double value);

}  // namespace vorn::shell
