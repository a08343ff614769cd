#include "reporting/exchange_union.h"

#include "reporting/analytics_join.h"
#include "reporting/entry_set.h"
#include "reporting/offbalance_lines.h"
#include "reporting/plan_rules.h"
#include "shell/services/session.h"

#include <QHash>

namespace vorn::reporting {

const QStringList& exchangeUnionColumns() {
    static const QStringList columns = {
        "tmp_count", "nd",      "nk",         "vidb",       "gsum",    "rasdr",   "st",    "cst",
        "cstv",      "rasdr1",  "st1",        "cst1",       "cstv1",   "rasdd",   "ist",   "rasdd1",
        "ist1",      "statadm", "n_org",      "nd0",        "dd0",     "bchet",   "nbank", "ved",
        "okato",     "statdop", "dv",         "dkd",        "dkd1",    "dkdr",    "dkdr1", "rasddr",
        "rasddr1",   "im",      "back_old_y", "back_old_d", "n_org_d", "n_org_k", "inn_d", "inn_k",
        "rasd769",   "bo_next", "pri"};
    return columns;
}

namespace {

// One branch: the columns it fills, by expression; the others are blank. `entry` names the
// columns taken from the input as they stand.
QString branch(const QStringList& entry, const QHash<QString, QString>& filled,
               const QString& from) {
    QStringList select;
    for (const QString& c : exchangeUnionColumns()) {
        QString e;
        if (filled.contains(c)) {
            e = filled.value(c);
        } else if (entry.contains(c)) {
            e = QStringLiteral("g.") + c;
        } else {
            e = QStringLiteral("''");
        }
        select << e + QStringLiteral(" AS ") + c;
    }
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" ") +
           from;
}

// The transfer code of a side when it is matched and the side carries its code.
QString matched(const char* value, const char* side) {
    return QStringLiteral(
               "CASE WHEN rtrim(coalesce(t.%1, '')) <> '' AND "
               "rtrim(coalesce(g.%2, '')) <> '' THEN t.%1 ELSE '' END")
        .arg(QLatin1String(value), QLatin1String(side));
}

}  // namespace

bool buildExchangeUnion(shell::Session& session, const RunValues& values) {
    db::Database& db = session.database();
    registerRunFunctions(session);
    const int length = transferCodeLength(values.year, values.variant);
    const QString blanks253(253, u' ');
    const QString fresh = QStringLiteral("rep_count()");
    QStringList parts;
    db::Args args;

    // A: the entries with their operation's transfer code.
    QStringList entries = joinedColumns();
    parts << branch(entries,
                    {{"dkd", matched("dkd", "rasdd")},
                     {"dkd1", matched("dkd", "rasdd1")},
                     {"dkdr", matched("dkd", "rasdr")},
                     {"dkdr1", matched("dkd", "rasdr1")},
                     {"rasddr", matched("rasdd", "rasdr")},
                     {"rasddr1", matched("rasdd", "rasdr1")},
                     // The marker is one character, a blank when there is none: texts are
                     // kept without their trailing blanks, and the name must still start
                     // at the second character.
                     {"im",
                      "substr(coalesce(g.for_30406, '') || ' ', 1, 1) || CASE WHEN "
                      "rtrim(coalesce(t.im, '')) <> '' THEN t.im ELSE ? END"}},
                    QStringLiteral("FROM %1 g LEFT JOIN %2 t ON t.counter = g.counter "
                                   "AND t.id = g.id")
                        .arg(QLatin1String(kJoined), QLatin1String(kTransferCodes)));
    args.push_back(blanks253);

    // B and C: the plan entries; those marked "0" are not reported.
    const QStringList plan = {"tmp_count", "nd",    "nk",         "vidb",      "gsum", "rasdr",
                              "st",        "cst",   "cstv",       "rasdr1",    "st1",  "cst1",
                              "cstv1",     "rasdd", "ist",        "rasdd1",    "ist1", "statadm",
                              "statdop",   "dv",    "back_old_y", "back_old_d"};
    parts << branch(
        plan, {},
        QStringLiteral("FROM %1 g WHERE trim(g.nd) <> '0'").arg(QLatin1String(kLimitEntries)));
    parts << branch(plan, {}, QStringLiteral("FROM %1 g").arg(QLatin1String(kPlanUnion)));

    // D and E: the balances by transfer code, one classifier row per code.
    const db::SqlCondition kinds = values.kindIn(QStringLiteral("g.vidb"));
    const db::SqlCondition orgs = values.orgIn(QStringLiteral("g.c_org"));
    for (bool federal : {false, true}) {
        parts << branch(
            {"vidb"},
            {{"tmp_count", fresh},
             {"nd", "g.sch"},
             {"gsum", "g.sumo"},
             {"rasdd1", "g.rasdd"},
             {"statadm", "'000'"},
             {"n_org", federal ? "'Трансферты федеральные'" : "'Трансферты'"},
             {"statdop", federal ? "g.statdop" : "''"},
             {"dkd1", "substr(g.dkd, 1, ?)"},
             {"im", "substr(t.im || ?, 1, 254)"}},
            QStringLiteral("FROM ostatb_dop g JOIN (SELECT rtrim(dkd) AS code, min(im) AS im "
                           "FROM tsp17 WHERE fl_year = ? AND length(rtrim(dkd)) <= ? "
                           "GROUP BY rtrim(dkd)) t ON t.code = rtrim(substr(g.dkd, 1, ?)) "
                           "WHERE g.fl_year = ? AND %1 AND %2%3")
                .arg(kinds.sql, orgs.sql,
                     federal ? QStringLiteral(" AND trim(coalesce(g.statdop, '')) <> ''")
                             : QString()));
        args.push_back(length);
        args.push_back(QString(254, u' '));
        args.push_back(values.year);
        args.push_back(length);
        args.push_back(length);
        args.push_back(values.year);
        args.insert(args.end(), kinds.args.begin(), kinds.args.end());
        args.insert(args.end(), orgs.args.begin(), orgs.args.end());
    }

    // F: the off-balance totals.
    const bool withPri = values.is().pri;
    parts << branch(
        withPri ? QStringList{"vidb", "dv", "bo_next", "pri"} : QStringList{"vidb", "dv"},
        {{"tmp_count", fresh},
         {"nd", "g.schd"},
         {"nk", "g.schk"},
         {"gsum", "g.sum_ost"},
         {"statadm", "'000'"},
         {"im", "g.for_30406 || ?"}},
        QStringLiteral("FROM %1 g").arg(QLatin1String(kOffBalanceTotals)));
    args.push_back(blanks253);

    // G: the totals of accounts 17 and 18, in the editions that have them.
    const bool with1718 = values.is().postings1718;
    if (with1718) {
        parts << branch({"vidb", "dv", "rasdr", "st", "cst", "cstv", "rasdd", "ist"},
                        {{"tmp_count", fresh},
                         {"nd", "g.schd"},
                         {"nk", "g.schk"},
                         {"gsum", "g.sumop"},
                         {"statadm", "'000'"}},
                        QStringLiteral("FROM %1 g").arg(QLatin1String(kTotals1718)));
    }

    const bool ok = db.createCursor(QLatin1String(kExchangeUnion),
                                    parts.join(QStringLiteral(" UNION ALL ")), args);
    if (ok) {
        for (const char* c :
             {kJoined, kLimitEntries, kPlanUnion, kTransferCodes, kOffBalanceTotals}) {
            db.dropCursor(QLatin1String(c));
        }
        if (with1718) {
            db.dropCursor(QLatin1String(kTotals1718));
        }
    }
    return ok;
}

}  // namespace vorn::reporting
