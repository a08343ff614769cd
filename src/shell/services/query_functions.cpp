#include "shell/services/query_functions.h"

#include "platform/db/database.h"
#include "shell/services/code_helpers.h"
#include "shell/services/org_helpers.h"

namespace vorn::shell {
namespace {

std::optional<int> numberOrNothing(const db::Value& v) {
    if (v.isInteger() || v.isReal()) {
        return int(v.integer());
    }
    return std::nullopt;
}

}  // namespace

bool registerQueryFunctions(db::Database& db) {
    bool ok = db.registerFunction(QStringLiteral("cgetnum"), -1, true, [](const db::Args& a) {
        if (a.empty() || a.size() > 4) {
            return db::Value();
        }
        QString separator = a.size() > 1 && a[1].isText() ? a[1].text() : QStringLiteral(".");
        int width = a.size() > 2 ? numberOrNothing(a[2]).value_or(10) : 10;
        int size = a.size() > 3 ? numberOrNothing(a[3]).value_or(50) : 50;
        return db::Value(OrgHelpers::cGetNum(a[0].text(), separator, width, size));
    });
    ok = ok &&
         db.registerFunction(QStringLiteral("getstrgroupamort"), 1, true, [](const db::Args& a) {
             return db::Value(CodeHelpers::GetStrGroupAmort(a[0].isInteger() ? numberOrNothing(a[0])
                                                                             : std::nullopt));
         });
    ok = ok &&
         db.registerFunction(QStringLiteral("getstrmetodamort"), 1, true, [](const db::Args& a) {
             return db::Value(CodeHelpers::GetStrMetodAmort(a[0].isInteger() ? numberOrNothing(a[0])
                                                                             : std::nullopt));
         });
    return ok;
}

}  // namespace vorn::shell
