#include "ledger/drill_list.h"

#include "platform/db/database.h"

namespace vorn::ledger {

namespace {

// `columns` over documents "d", operab "o" and the type of means "e", in the order of the
// documents.
db::SqlCondition drillList(const QString& columns, const db::SqlCondition& where,
                           const QString& enumerate) {
    db::SqlCondition out{
        QStringLiteral("SELECT 0 AS fl_def, d.counter, d.datdok, d.koddok, d.numdok, o.sumop, "
                       "o.vidb, %1, coalesce(e.kod, ?) AS meanstype, o.koran, o.koran2, "
                       "o.koran3, o.statan, o.statan2, o.statan3 FROM documents d JOIN operab o "
                       "ON o.counter = d.counter LEFT JOIN %2 e ON e.c_tab = o.id_means AND "
                       "e.gr = '010' WHERE ")
                .arg(columns, db::Database::quoteName(enumerate)) +
            where.sql + QStringLiteral(" ORDER BY d.datdok, d.numdok, o.id"),
        {QString(60, QLatin1Char(' '))}};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

}  // namespace

db::SqlCondition postingsDrillList(const db::SqlCondition& where, const QString& enumerate) {
    return drillList(QStringLiteral("o.schd, o.schk, d.soder, o.podrazd, o.razdel, o.stat, "
                                    "o.cstat, o.vrash"),
                     where, enumerate);
}

db::SqlCondition analyticsDrillList(const db::SqlCondition& where, const QString& enumerate) {
    return drillList(QStringLiteral("o.schd, o.kspad, o.kodad, o.schk, o.kspak, o.kodak, "
                                    "d.soder, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, "
                                    "o.andopd, o.kodandopd, o.andopk, o.kodandopk"),
                     where, enumerate);
}

}  // namespace vorn::ledger
