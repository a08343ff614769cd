#pragma once

// Small helpers of oorg for report columns and exchange-file headers.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class OrgHelpers {
public:
    OrgHelpers(PublicVars& vars, ParameterReader& parameters, OrgParameterStore& orgParameters)
        : vars_(vars), parameters_(parameters), orgParameters_(orgParameters) {}
    OrgHelpers(const OrgHelpers&) = delete;
    OrgHelpers& operator=(const OrgHelpers&) = delete;

    // The first value that is not null; null when there is none.
    static db::Value oGetNotNull(std::initializer_list<db::Value> values);
    // The smallest value (numbers by value, text and dates by their text); a null first
    // value gives null; nothing when no value is given.
    static std::optional<db::Value> oGetMin(std::initializer_list<db::Value> values);
    // Sort key of a dotted number: each part padded with "0" to `width`, then `size` in all.
    static QString cGetNum(const QString& text, const QString& separator = QStringLiteral("."),
                           int width = 10, int size = 50);
    // A name cut at its town part (when forced, or when the parameter flag_cutgorod is "1")
    // and to the length.
    QString cGetWord(const QString& text, std::optional<int> length = 50,
                     const QString& marker = QStringLiteral(" г"), bool force = false);
    // A header value of an exchange file: the first key, else the second, else the default.
    QString GetFileParam(const QString& first, const QString& second = {},
                         const QString& byDefault = {}, std::optional<int> org = std::nullopt);

    // A year and month, from a date (the empty date is year 0, month 0) or given as numbers.
    struct YearMonth {
        YearMonth(const QDate& d)
            : year(d.isValid() ? d.year() : 0), month(d.isValid() ? d.month() : 0) {}
        YearMonth(int y, int m) : year(y), month(m) {}
        int year;
        int month;
    };
    // Compares two year-month pairs with "=", "!=" or "<>", "<", ">", "<=", ">="; false for
    // any other operator or a negative number.
    static bool Date_Oper(const YearMonth& a, const QString& op, const YearMonth& b);

private:
    PublicVars& vars_;
    ParameterReader& parameters_;
    OrgParameterStore& orgParameters_;
};

}  // namespace vorn::shell
