#include "reporting/analytics_join.h"

#include "reporting/entry_set.h"
#include "shell/services/session.h"

namespace vorn::reporting {

const QStringList& joinedColumns() {
    static const QStringList columns = {
        "counter",   "id",         "tmp_count",  "nd",      "nk",      "vidb",    "gsum",
        "rasdr",     "st",         "cst",        "cstv",    "rasdr1",  "st1",     "cst1",
        "cstv1",     "rasdd",      "ist",        "rasdd1",  "ist1",    "statadm", "n_org",
        "nd0",       "dd0",        "bchet",      "nbank",   "ved",     "okato",   "statdop",
        "dv",        "back_old_y", "back_old_d", "n_org_d", "n_org_k", "inn_d",   "inn_k",
        "for_30406", "rasd769",    "bo_next"};
    return columns;
}

bool buildAnalytics(shell::Session& session, const RunValues& values) {
    const db::SqlCondition orgs = values.orgIn(QStringLiteral("s.c_org"));
    // The tax number of the item's requisites, 20 wide, then 12 blanks; held without the
    // trailing blanks, as every text is. The name, department and region are held cut to the
    // widths the join gives them, once an item rather than once an entry.
    db::Database& db = session.database();
    return db.createCursor(
               QLatin1String(kAnalytics),
               QStringLiteral(
                   "SELECT s.c_org, s.kod AS an, a.kodan, substr(a.im, 1, 254) AS im, "
                   "substr(a.ved, 1, 4) AS ved, substr(a.okato, 1, 20) AS okato, "
                   "rtrim(coalesce(substr(b.inn, 1, 20), '')) AS inn "
                   "FROM spanalb s JOIN analb a ON a.c_an = s.c_tab "
                   "LEFT JOIN bankrekb b ON b.c_tab = a.c_brek AND a.c_brek <> 0 WHERE ") +
                   orgs.sql,
               orgs.args) &&
           // The join reads the item's columns from the index alone, without its row.
           db.exec(
               QStringLiteral("CREATE INDEX %1_item ON %1 (c_org, an, kodan, im, ved, okato, inn)")
                   .arg(kAnalytics));
}

namespace {

// Whether a side of the posting falls under the settlement-account rule: its account is a
// settlement account, the other is not 401 30, and the document neither closes nor opens
// the year nor takes in or gives out.
// The editions before 2016 spare no side against 401 30.
// The entry set's texts compare byte by byte, so an account beginning with "304 06" is one
// from "304 06" up to "304 07", and one beginning with "210 03" one from "210 03" up to
// "210 04": comparisons, tested for every column the rule blanks, where a pattern would be
// matched each time. The span from "210 03" to "304 07" is tested first: it leaves out the
// accounts of classes 1, 4 and 5 and those of class 2 below 210 in one or two comparisons.
QString settlement(const char* mine, const char* other, bool spare40130) {
    return QStringLiteral(
               "(g.%1 >= '210 03' AND g.%1 < '304 07' AND (g.%1 < '210 04' OR g.%1 >= '304 06')%2 "
               "AND NOT (g.numdok GLOB 'закр*' OR g.numdok GLOB 'откр*') "
               "AND NOT (g.soder GLOB 'прием*' OR g.soder GLOB 'выбыт*'))")
        .arg(QLatin1String(mine),
             spare40130 ? QStringLiteral(" AND NOT g.%1 GLOB '401 30*'").arg(QLatin1String(other))
                        : QString());
}

// The transfer's expense kind in place of a side's own: the other side is of class 1 or 204.
QString transfer(const char* other) {
    return QStringLiteral(
               "(g.peredacha AND (g.%1 GLOB '1*' OR g.%1 GLOB '204*') AND "
               "rtrim(g.statan2) <> '')")
        .arg(QLatin1String(other));
}

// The columns after the classification, the same in both branches: item names, the account
// flag, the codes of the items. `marker` is the closing marker's expression.
QString lookups(const QString& marker) {
    return QStringLiteral(
               "g.statadm, coalesce(a0.im, '') AS n_org, "
               "CASE WHEN a0.im <> '' THEN g.numdok ELSE '' END AS nd0, "
               "CASE WHEN a0.im <> '' THEN g.datdok ELSE '' END AS dd0, "
               "g.rsch AS bchet, "
               "CASE WHEN g.rsch COLLATE CP1251 <> '' AND EXISTS (SELECT 1 FROM table_rsch r WHERE "
               "r.c_org = g.c_org AND r.rsch = g.rsch AND r.typesch = 'L') THEN 'К' ELSE '' END "
               "AS nbank, coalesce(a0.ved, '') AS ved, "
               "coalesce(a0.okato, '') AS okato, g.statdop, g.datdok AS dv, "
               "g.back_old_y, g.back_old_d, coalesce(ad.im, '') AS n_org_d, "
               "coalesce(ak.im, '') AS n_org_k, "
               "coalesce(rtrim(substr(ad.inn, 1, 12)), '') AS inn_d, "
               "coalesce(rtrim(substr(ak.inn, 1, 12)), '') AS inn_k, %1 AS for_30406, "
               "g.rasd769, g.bo_next")
        .arg(marker);
}

QString items() {
    // A side without analytics looks up no key at all: the blank key stops the search before
    // the index is read.
    return QStringLiteral(
               "LEFT JOIN %1 a0 ON a0.c_org = g.c_org AND "
               "a0.an = CASE WHEN g.an NOT IN ('00', '') THEN g.an END AND a0.kodan = g.kodan "
               "LEFT JOIN %1 ad ON ad.c_org = g.c_org AND "
               "ad.an = CASE WHEN g.an_d NOT IN ('00', '') THEN g.an_d END AND "
               "ad.kodan = g.kodan_d "
               "LEFT JOIN %1 ak ON ak.c_org = g.c_org AND "
               "ak.an = CASE WHEN g.an_k NOT IN ('00', '') THEN g.an_k END AND "
               "ak.kodan = g.kodan_k ")
        .arg(QLatin1String(kAnalytics));
}

}  // namespace

bool buildAnalyticsJoin(shell::Session& session, const RunValues& values) {
    db::Database& db = session.database();
    if (!buildAnalytics(session, values)) {
        return false;
    }
    const QString istd =
        session.oadm.SelectParameter(QStringLiteral("default_istd_"), true, true).trimmed();
    const QString istk =
        session.oadm.SelectParameter(QStringLiteral("default_istk_"), true, true).trimmed();
    const QString sd = settlement("nd", "nk", values.is().spare40130);
    const QString sk = settlement("nk", "nd", values.is().spare40130);
    const QString posting =
        QStringLiteral(
            "SELECT g.counter, g.id, g.tmp_count, g.nd, g.nk, g.vidb, g.gsum, "
            "CASE WHEN %1 THEN '' ELSE g.rasdr END AS rasdr, "
            "CASE WHEN %1 THEN '' ELSE g.st END AS st, "
            "CASE WHEN %1 THEN '' ELSE g.cst END AS cst, "
            "CASE WHEN %1 THEN '' WHEN %3 THEN g.statan2 ELSE g.cstv END AS cstv, "
            "CASE WHEN %2 THEN '' ELSE g.rasdr1 END AS rasdr1, "
            "CASE WHEN %2 THEN '' ELSE g.st1 END AS st1, "
            "CASE WHEN %2 THEN '' ELSE g.cst1 END AS cst1, "
            "CASE WHEN %2 THEN '' WHEN %4 THEN g.statan2 ELSE g.cstv1 END AS cstv1, "
            "g.rasdd, CASE WHEN %1 AND rtrim(g.ist) = '' THEN CASE WHEN rtrim(g.rasdd) = '' "
            "THEN f.istd ELSE '' END ELSE g.ist END AS ist, "
            "g.rasdd1, CASE WHEN %2 AND rtrim(g.ist1) = '' THEN CASE WHEN rtrim(g.rasdd1) = '' "
            "THEN f.istk ELSE '' END ELSE g.ist1 END AS ist1, %5 "
            "FROM (SELECT ? AS istd, ? AS istk, ? AS yr) f, %6 g "
            "JOIN korschb k ON k.fl_year = f.yr AND k.schd = g.nd AND k.schk = g.nk AND "
            "k.zur COLLATE CP1251 <> '' %7 WHERE g.gr = '1'")
            .arg(sd, sk, transfer("nk"), transfer("nd"),
                 lookups(QStringLiteral(
                     "CASE WHEN ((g.numdok GLOB 'закр*' OR g.numdok GLOB 'откр*') AND "
                     "(g.nd GLOB '304 06*' OR g.nk GLOB '304 06*')) OR "
                     "(g.nd GLOB '106*' AND g.nk GLOB '304 06*' AND "
                     "g.vidb = '4') OR (g.nk GLOB '106*' AND g.nd GLOB '304 06*' AND "
                     "g.vidb = '5') THEN '-' ELSE '' END")),
                 QLatin1String(kEntrySet), items());
    const QString balance =
        QStringLiteral(
            "SELECT g.counter, g.id, g.tmp_count, g.nd, g.nk, g.vidb, g.gsum, g.rasdr, g.st, "
            "g.cst, g.cstv, g.rasdr1, g.st1, g.cst1, g.cstv1, g.rasdd, g.ist, g.rasdd1, g.ist1, "
            "%1 FROM (SELECT ? AS mark) f, %2 g %3 WHERE g.gr <> '1'")
            .arg(lookups(QStringLiteral("f.mark")), QLatin1String(kEntrySet), items());
    // The union merges the copies of one entry that the joins make; two entries never merge,
    // their running numbers differ. The correspondences hold a pair once in a year and the
    // account flag is a test, so copies come only from an item held twice under one code:
    // without such an item there is nothing to merge, and the rows are taken as they come.
    const auto twice =
        db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 GROUP BY c_org, an, kodan HAVING "
                                 "count(*) > 1)")
                      .arg(kAnalytics));
    if (!twice) {
        return false;
    }
    const QString unite =
        twice->logical() ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL ");
    const bool ok = db.createCursor(
        QLatin1String(kJoined), posting + unite + balance,
        {istd, istk, values.year, values.typeChange ? QStringLiteral("-") : QString()});
    if (!ok) {
        return false;
    }
    db.dropCursor(QLatin1String(kEntrySet));
    db.dropCursor(QLatin1String(kAnalytics));
    return true;
}

}  // namespace vorn::reporting
