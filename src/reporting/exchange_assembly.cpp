#include "reporting/exchange_assembly.h"

#include "reporting/exchange_table.h"
#include "reporting/exchange_union.h"
#include "shell/services/session.h"

namespace vorn::reporting {

namespace {

// An account as the exchange writes it: the report code before an account of more than one
// character, every blank removed.
QString account(const char* column) {
    return QStringLiteral(
               "CASE WHEN length(rtrim(coalesce(g.%1, ''))) > 1 THEN g.vidb || "
               "replace(g.%1, ' ', '') ELSE replace(coalesce(g.%1, ''), ' ', '') END")
        .arg(QLatin1String(column));
}

// A code without its administrator part and blanks.
QString code(const char* column) {
    return QStringLiteral(
               "CASE WHEN trim(coalesce(g.%1, '')) <> '' THEN "
               "replace(substr(g.%1, 5), ' ', '') ELSE '' END")
        .arg(QLatin1String(column));
}

QString adm(const char* income, const char* source) {
    return QStringLiteral(
               "CASE WHEN trim(coalesce(g.%1, '')) <> '' THEN substr(g.%1, 1, 3) "
               "WHEN trim(coalesce(g.%2, '')) <> '' THEN substr(g.%2, 1, 3) "
               "ELSE g.statadm END")
        .arg(QLatin1String(income), QLatin1String(source));
}

QString blankless(const char* column) {
    return QStringLiteral(
               "CASE WHEN trim(coalesce(g.%1, '')) <> '' THEN "
               "replace(g.%1, ' ', '') ELSE '' END")
        .arg(QLatin1String(column));
}

}  // namespace

bool buildAssembly(shell::Session& session, const RunValues& values, const AssemblyValues& a) {
    db::Database& db = session.database();
    // Grouping: the budget kind stands as its report code, with its order code beside it; rows
    // equal in every column, the amount included, become one with the sum.
    QStringList kept;
    for (const QString& c : exchangeUnionColumns()) {
        if (c != QLatin1String("tmp_count") && c != QLatin1String("vidb") &&
            c != QLatin1String("gsum")) {
            kept << QStringLiteral("g.") + c;
        }
    }
    const QString grouped =
        QStringLiteral(
            "SELECT coalesce(k.vbrefer, '') AS vidb, coalesce(k.prik, '') AS prik, "
            "%1, vsum(g.gsum) AS gsum FROM %2 g LEFT JOIN vidbudb k ON k.vidb = g.vidb "
            "AND k.fl_year = ? GROUP BY 1, 2, %1, g.gsum")
            .arg(kept.join(u','), QLatin1String(kExchangeUnion));
    if (!db.createCursor(QLatin1String(kGrouped), grouped, {values.year})) {
        return false;
    }
    db.dropCursor(QLatin1String(kExchangeUnion));

    // The order code: one for the state rule set; by the row's date and accounts in the
    // autonomous one.
    const QString dvEmpty = QStringLiteral("coalesce(g.dv, '') = ''");
    const QString prik =
        a.autonomous ? QStringLiteral(
                           "CASE WHEN %1 AND (g.nd GLOB '504 10*' OR g.nd GLOB '506 10*' OR "
                           "g.nk GLOB '504 10*' OR g.nk GLOB '506 10*') THEN '33  ' "
                           "WHEN %1 AND (g.nd GLOB '5*' OR g.nk GLOB '5*') THEN g.prik "
                           "WHEN %1 THEN '    ' WHEN NOT f.plantype THEN '33  ' "
                           "WHEN f.change = f.first OR g.dv < f.change THEN '191 ' "
                           "WHEN length(rtrim(coalesce(g.nd, ''))) = 2 OR "
                           "length(rtrim(coalesce(g.nk, ''))) = 2 THEN g.prik ELSE '33  ' END")
                           .arg(dvEmpty)
                     : QStringLiteral("'191 '");
    const QString sql =
        QStringLiteral(
            "SELECT f.inn AS inn, f.korg AS korg, %1 AS nd, %2 AS nk, f.rk AS rk, %3 AS rasdd, "
            "g.rasdr, CASE WHEN trim(coalesce(g.cst, '')) = '' THEN f.cstblank ELSE g.cst END "
            "AS cst, g.cstv, g.st, %4 AS ist, %5 AS adm, %6 AS rasdd1, g.rasdr1, "
            "CASE WHEN trim(coalesce(g.cst1, '')) = '' THEN f.cstblank ELSE g.cst1 END AS cst1, "
            "g.cstv1, g.st1, %7 AS ist1, %8 AS adm1, g.gsum, f.mes AS mes, f.org AS org, "
            "f.krn AS krn, g.n_org, g.nd0, g.dd0, g.bchet, g.nbank, g.ved, g.okato, "
            "substr(g.statdop, 1, f.dopkod) AS dopkod, g.dv, g.dkd, g.dkd1, g.dkdr, g.dkdr1, %9 AS "
            "rasddr, "
            "%10 AS rasddr1, g.im, g.back_old_y AS col_p, g.back_old_d AS col_p1, g.n_org_d, "
            "g.n_org_k, g.inn_d, g.inn_k, g.rasd769, g.bo_next, %11 AS prik, CASE WHEN f.pri THEN "
            "g.pri ELSE '' END AS pri%12 "
            "FROM (SELECT ? AS inn, ? AS korg, ? AS rk, ? AS org, ? AS krn, ? AS mes, "
            "? AS cstblank, ? AS plantype, ? AS change, ? AS first, ? AS dopkod, ? AS pri) f, "
            "%13 g "
            "WHERE vround(g.gsum, 2) <> 0")
            .arg(account("nd"), account("nk"), code("rasdd"), code("ist"), adm("rasdd", "ist"),
                 code("rasdd1"), code("ist1"), adm("rasdd1", "ist1"), blankless("rasddr"))
            .arg(blankless("rasddr1"), prik,
                 a.autonomous ? QStringLiteral(", g.statadm") : QString(), QLatin1String(kGrouped));
    const QDate change = a.changeDate.isValid() ? a.changeDate : values.firstDay;
    const bool ok =
        db.createCursor(QLatin1String(kColumnForm), sql,
                        {values.inn, session.oorg.GetCur_organ(), session.oorg.GetCur_rk(),
                         session.oorg.GetCur_organfull(), session.oorg.GetCur_krn(),
                         QStringLiteral("%1").arg(values.reportMonth, 2, 10, QLatin1Char('0')),
                         QString(values.sizeCstat, u' '), a.planType, change, values.firstDay,
                         values.is().dopkod, values.is().pri});
    db.dropCursor(QLatin1String(kGrouped));
    if (!ok) {
        return false;
    }
    const QString gl3 = QLatin1String(kColumnForm);
    auto update = [&](const QString& statement, const db::Args& args = {}) {
        return db.exec(statement.arg(gl3), args);
    };
    bool fine = true;
    if (a.autonomous) {
        // The cash account 201 34 of each side.
        fine =
            update(QStringLiteral("UPDATE %1 SET rasdr = '', cst = '', cstv = '', st = '' "
                                  "WHERE substr(nd, 2, 5) = '20134' AND trim(prik) = '33'")) &&
            update(QStringLiteral("UPDATE %1 SET rasdr1 = '', cst1 = '', cstv1 = '', st1 = '' "
                                  "WHERE substr(nk, 2, 5) = '20134' AND trim(prik) = '33'")) &&
            update(QStringLiteral("UPDATE %1 SET ist = '', adm = statadm WHERE substr(nd, 2, "
                                  "5) = '20134' AND trim(prik) = '191' AND trim(rasdr) <> ''")) &&
            update(QStringLiteral("UPDATE %1 SET ist1 = '', adm1 = statadm WHERE substr(nk, 2, "
                                  "5) = '20134' AND trim(prik) = '191' AND trim(rasdr1) <> ''"));
    }
    // Re-marking in both rule sets.
    fine = fine && update(QStringLiteral("UPDATE %1 SET prik = '191 ' WHERE trim(prik) = '33' "
                                         "AND (nd GLOB '1*' OR nk GLOB '1*')"));
    if (fine && values.is().secondRemarking && change.year() == values.year &&
        change != values.firstDay) {
        fine = update(a.planType ? QStringLiteral("UPDATE %1 SET prik = '33  ' WHERE trim(prik) = "
                                                  "'191' AND coalesce(dv, '') < ? AND "
                                                  "(nd GLOB '3*' OR nk GLOB '3*')")
                                 : QStringLiteral("UPDATE %1 SET prik = '191 ' WHERE trim(prik) = "
                                                  "'33' AND coalesce(dv, '') < ? AND "
                                                  "(nd GLOB '3*' OR nk GLOB '3*')"),
                      {change});
    }
    // The names of the target articles.
    fine = fine &&
           db.createCursor(
               QLatin1String(kAssembly),
               QStringLiteral("SELECT g.*, coalesce((SELECT t.im FROM tsp12 t WHERE t.fl_year = ? "
                              "AND t.cstat = CASE WHEN trim(g.cst) <> '' THEN g.cst ELSE g.cst1 "
                              "END AND trim(CASE WHEN trim(g.cst) <> '' THEN g.cst ELSE g.cst1 "
                              "END) <> '' LIMIT 1), '') AS st_name FROM %1 g")
                   .arg(gl3),
               {values.year});
    db.dropCursor(gl3);
    return fine;
}

}  // namespace vorn::reporting
