#include "materials/movement/material_account_groups.h"

namespace vorn::materials {

bool isMaterialAccountGroup(const QString& code) {
    const QString s = code.trimmed();
    if (s.size() != 10 || !s.startsWith(u'1') || s.mid(7, 3) != u"000" || s.mid(4, 2) == u"00" ||
        s.startsWith(u"104") || s.startsWith(u"109")) {
        return false;
    }
    return s.at(5) != u'0' || s.startsWith(u"102");
}

std::vector<AccountGroup> materialAccountGroups(db::Database& db, int year) {
    return accountsOfYear(db, year, isMaterialAccountGroup);
}

std::vector<AccountGroup> accountsOfYear(db::Database& db, int year,
                                         bool (*accept)(const QString& sch)) {
    std::vector<AccountGroup> out;
    auto rows = db.query(u"SELECT sch, imsch FROM schetab WHERE fl_year = ? ORDER BY sch", {year});
    for (auto r : rows.value_or(db::Rows{})) {
        const QString sch = r["sch"].text().trimmed();
        if (accept(sch)) {
            out.push_back({sch, r["imsch"].text().trimmed()});
        }
    }
    return out;
}

}  // namespace vorn::materials
