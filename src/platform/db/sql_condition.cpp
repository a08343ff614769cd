#include "platform/db/sql_condition.h"

#include <QStringList>

namespace vorn::db {

SqlCondition SqlCondition::join(const SqlCondition& a, const SqlCondition& b) {
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    SqlCondition out{QStringLiteral("(%1) AND (%2)").arg(a.sql, b.sql), a.args};
    out.args.insert(out.args.end(), b.args.begin(), b.args.end());
    return out;
}

SqlCondition SqlCondition::in(const QString& expr, const Args& values) {
    if (values.empty()) {
        return {QStringLiteral("0"), {}};
    }
    return {QStringLiteral("%1 IN (%2)").arg(expr, placeholders(qsizetype(values.size()))), values};
}

QString placeholders(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

}  // namespace vorn::db
