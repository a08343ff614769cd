#include "materials/movement/journal_lookups.h"

namespace vorn::materials {

PlacePersonNames placePersonNames(db::Database& db, int organisation) {
    PlacePersonNames names;
    if (auto rows = db.query(u"SELECT x.kod, p.kodmol, x.im, p.im FROM mestxr x "
                             u"JOIN mol p ON p.c_xr = x.c_tab WHERE x.c_org = ?",
                             {organisation})) {
        for (const auto& r : *rows) {
            names[{r[0].text().trimmed(), r[1].text().trimmed()}] = {r[2].text().trimmed(),
                                                                     r[3].text().trimmed()};
        }
    }
    return names;
}

void appendBudgetKinds(db::SqlCondition& where, const std::optional<QStringList>& vidbs) {
    if (!vidbs) {
        return;
    }
    db::Args kinds;
    for (const QString& k : *vidbs) {
        kinds.push_back(k.trimmed());
    }
    where.append(db::SqlCondition::in(QStringLiteral("trim(o.vidb)"), kinds));
}

}  // namespace vorn::materials
