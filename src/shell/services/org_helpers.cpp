// oorg's small helpers for report columns and exchange-file headers.

#include "shell/services/org_helpers.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {
namespace {

bool isNumber(const db::Value& v) {
    return v.isInteger() || v.isReal();
}

bool less(const db::Value& a, const db::Value& b) {
    if (isNumber(a) && isNumber(b)) {
        return a.real() < b.real();
    }
    return a.text() < b.text();
}

}  // namespace

db::Value OrgHelpers::oGetNotNull(std::initializer_list<db::Value> values) {
    for (const auto& v : values) {
        if (!v.isNull()) {
            return v;
        }
    }
    return {};
}

std::optional<db::Value> OrgHelpers::oGetMin(std::initializer_list<db::Value> values) {
    if (values.size() == 0) {
        return std::nullopt;
    }
    auto it = values.begin();
    db::Value smallest = *it;
    if (smallest.isNull()) {
        return smallest;
    }
    for (++it; it != values.end(); ++it) {
        if (!it->isNull() && less(*it, smallest)) {
            smallest = *it;
        }
    }
    return smallest;
}

QString OrgHelpers::cGetNum(const QString& text, const QString& separator, int width, int size) {
    QString key;
    const QStringList parts =
        separator.isEmpty() ? QStringList{text.trimmed()} : text.trimmed().split(separator);
    for (const QString& part : parts) {
        key += part.trimmed().rightJustified(width, QLatin1Char('0')) + separator;
    }
    return key.leftJustified(size, QLatin1Char(' '), true);
}

QString OrgHelpers::cGetWord(const QString& text, std::optional<int> length, const QString& marker,
                             bool force) {
    if (text.isEmpty()) {
        return {};
    }
    const int n = length && *length > 0 ? *length : 50;
    QString result = text;
    if (force || parameters_.parameter(QStringLiteral("flag_cutgorod"), QStringLiteral("0"),
                                       std::nullopt, std::nullopt) == QLatin1String("1")) {
        const QString lower = text.toLower();
        const QString sought = marker.toLower();
        qsizetype end = lower.size();
        while (!sought.isEmpty() && end >= sought.size()) {
            qsizetype at = lower.lastIndexOf(sought, end - sought.size());
            if (at < 0) {
                break;
            }
            qsizetype after = at + sought.size();
            if (after < lower.size() && QStringLiteral(" .,").contains(lower[after])) {
                result = text.left(at + 1);
                break;
            }
            end = at;
        }
    }
    return result.left(n);
}

QString OrgHelpers::GetFileParam(const QString& first, const QString& second,
                                 const QString& byDefault, std::optional<int> o) {
    static const QString kNone = QStringLiteral("---нет---");
    const int organisation = o.value_or(vars_.m_kodorg);
    QString value = kNone;
    if (!first.isEmpty()) {
        value = orgParameters_.orgParameter(first, kNone, organisation);
    }
    if (value == kNone && !second.isEmpty()) {
        value = orgParameters_.orgParameter(second, kNone, organisation);
    }
    if (value == kNone) {
        value = byDefault;
    }
    return value.trimmed();
}

bool OrgHelpers::Date_Oper(const YearMonth& a, const QString& op, const YearMonth& b) {
    if (a.year < 0 || a.month < 0 || b.year < 0 || b.month < 0) {
        return false;
    }
    const auto left = std::pair(a.year, a.month);
    const auto right = std::pair(b.year, b.month);
    if (op == QLatin1String("=")) {
        return left == right;
    }
    if (op == QLatin1String("!=") || op == QLatin1String("<>")) {
        return left != right;
    }
    if (op == QLatin1String("<")) {
        return left < right;
    }
    if (op == QLatin1String(">")) {
        return left > right;
    }
    if (op == QLatin1String("<=")) {
        return left <= right;
    }
    if (op == QLatin1String(">=")) {
        return left >= right;
    }
    return false;
}

}  // namespace vorn::shell
