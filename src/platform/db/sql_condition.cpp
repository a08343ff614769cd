#include "platform/db/sql_condition.h"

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

}  // namespace vorn::db
