#include "materials/material_accounts.h"

namespace vorn::materials {

db::SqlCondition materialGroupCondition(int year) {
    return {QStringLiteral("fl_year = ? AND length(trim(sch)) = 10 AND substr(sch, 1, 1) = '1' AND "
                           "substr(sch, 8, 3) = '000' AND substr(sch, 5, 2) <> '00' AND "
                           "substr(sch, 1, 3) NOT IN ('104', '109') AND "
                           "(substr(sch, 6, 1) <> '0' OR substr(sch, 1, 3) = '102')"),
            {year}};
}

std::optional<std::pair<QString, QString>> groupAccounts(db::Database& db, int year,
                                                         const QString& group) {
    auto rows = db.query(u"SELECT sch FROM schetab WHERE fl_year = ? AND substr(sch, 1, 6) = ? "
                         u"AND substr(sch, 8, 3) <> '000' ORDER BY sch LIMIT 2",
                         {year, group.left(6)});
    if (!rows || rows->size() < 2) {
        return std::nullopt;
    }
    return std::make_pair((*rows)[0][0].text(), (*rows)[1][0].text());
}

}  // namespace vorn::materials
