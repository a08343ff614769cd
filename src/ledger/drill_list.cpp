#include "ledger/drill_list.h"

#include "platform/db/database.h"

namespace vorn::ledger {

db::SqlCondition postingsDrillList(const db::SqlCondition& where, const QString& enumerate,
                                   DrillColumns columns) {
    const QString fields =
        columns == DrillColumns::WithAnalytics
            ? QStringLiteral(
                  "o.vidb, o.schd, o.kspad, o.kodad, o.schk, o.kspak, o.kodak, "
                  "d.soder, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, o.andopd, "
                  "o.kodandopd, o.andopk, o.kodandopk, ")
            : QStringLiteral(
                  "o.vidb, o.schd, o.schk, d.soder, o.podrazd, o.razdel, o.stat, "
                  "o.cstat, o.vrash, ");
    db::SqlCondition out{
        QStringLiteral("SELECT 0 AS fl_def, d.counter, d.datdok, d.koddok, d.numdok, o.sumop, "
                       "%1coalesce(e.kod, ?) AS meanstype, o.koran, o.koran2, o.koran3, "
                       "o.statan, o.statan2, o.statan3, d.c_org FROM documents d JOIN operab o "
                       "ON o.counter = d.counter LEFT JOIN %2 e ON e.c_tab = o.id_means AND "
                       "e.gr = '010' WHERE ")
                .arg(fields, db::Database::quoteName(enumerate)) +
            where.sql + QStringLiteral(" ORDER BY d.datdok, d.numdok, o.id"),
        {QString(60, QLatin1Char(' '))}};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

}  // namespace vorn::ledger
