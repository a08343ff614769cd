#include "reporting/offbalance_lines.h"

#include "shell/services/session.h"

namespace vorn::reporting {

namespace {

// One group of items: its number, the account's side and the amount's form, over the rows of
// its condition.
QString itemGroup(int gr, bool debit, const char* amount, const QString& condition) {
    const QString account = QStringLiteral("substr(rtrim(z.sch), 2)");
    const QString blanks = QStringLiteral("'            '");
    return QStringLiteral(
               "SELECT %1 AS gr, z.counter, z.sch, z.kodmat, %2 AS schd, %3 AS schk, z.vidb, "
               "%4 AS dv, %5 AS sum_ost FROM (SELECT ? AS first, ? AS bound) f, "
               "table_mater_zabal z WHERE %6")
        .arg(gr)
        .arg(debit ? account : blanks, debit ? blanks : account,
             gr == 1 ? QStringLiteral("f.first") : QStringLiteral("f.bound"), QLatin1String(amount),
             condition);
}

}  // namespace

bool buildOffBalanceTotals(shell::Session& session, const RunValues& values) {
    db::Database& db = session.database();
    // A place is filled when it holds more than blanks; an item moved between two places is
    // neither received nor issued.
    const char* xr = "trim(coalesce(z.kodxr, '')) <> ''";
    const char* xr2 = "trim(coalesce(z.kodxr2, '')) <> ''";
    const QString balance = QStringLiteral("z.data < f.first AND NOT (%1 AND %2)").arg(xr, xr2);
    const QString receipt =
        QStringLiteral("z.data >= f.first AND z.data < f.bound AND %1 AND NOT %2").arg(xr, xr2);
    const QString issue =
        QStringLiteral("z.data >= f.first AND z.data < f.bound AND NOT %1 AND %2").arg(xr, xr2);
    const db::SqlCondition kinds = values.kindIn(QStringLiteral("z.vidb"));
    const db::SqlCondition orgs = values.orgIn(QStringLiteral("z.c_org"));
    QStringList parts;
    db::Args args;
    const struct {
        int gr;
        bool debit;
        const char* amount;
        QString condition;
    } groups[] = {
        {1, true, "CASE WHEN trim(coalesce(z.kodxr, '')) <> '' THEN z.summ ELSE -z.summ END",
         balance},
        {2, true, "z.summ", receipt},
        {3, false, "z.summ", issue},
    };
    for (const auto& g : groups) {
        const QString where =
            g.condition + QStringLiteral(" AND ") + kinds.sql + QStringLiteral(" AND ") + orgs.sql;
        parts << itemGroup(g.gr, g.debit, g.amount, where);
        args.push_back(values.firstDay);
        args.push_back(values.endBound);
        args.insert(args.end(), kinds.args.begin(), kinds.args.end());
        args.insert(args.end(), orgs.args.begin(), orgs.args.end());
    }
    if (!db.createCursor(QLatin1String(kOffBalanceItems), parts.join(QStringLiteral(" UNION ALL ")),
                         args)) {
        return false;
    }
    // The earlier editions group the items without the directory: no year of receipt, no
    // mark of the account and no "-".
    if (!values.is().directoryJoin) {
        const bool made = db.createCursor(
            QLatin1String(kOffBalanceTotals),
            QStringLiteral("SELECT p.gr, p.schd, p.schk, p.vidb, p.dv, vsum(p.sum_ost) AS sum_ost, "
                           "'' AS pri, '' AS bo_next, '' AS for_30406 FROM %1 p "
                           "GROUP BY p.gr, p.schd, p.schk, p.vidb, p.dv")
                .arg(QLatin1String(kOffBalanceItems)));
        db.dropCursor(QLatin1String(kOffBalanceItems));
        return made;
    }
    // The item of the directory that has its additional row, one per code.
    const QString totals = QStringLiteral(
        "SELECT p.gr, p.schd, p.schk, p.vidb, p.dv, "
        "CASE WHEN rtrim(p.sch) = '019' AND i.kod IS NOT NULL AND coalesce(i.datpost, '') <> '' "
        "THEN substr(i.datpost, 1, 4) ELSE '          ' END AS pri, "
        "CASE WHEN rtrim(p.sch) IN ('005', '022') THEN "
        "CASE WHEN i.sch GLOB '105*' THEN 'М' ELSE 'О' END ELSE ' ' END AS bo_next, "
        "CASE WHEN p.gr = 1 AND ? THEN '-' ELSE ' ' END AS for_30406, "
        "vsum(p.sum_ost) AS sum_ost "
        "FROM %1 p LEFT JOIN (SELECT m.kod, min(m.sch) AS sch, max(d.datpost) AS datpost "
        "FROM materspr m JOIN materspr_dop d ON d.c_mat = m.c_tab GROUP BY m.kod) i "
        "ON i.kod = p.kodmat "
        "GROUP BY p.gr, p.schd, p.schk, p.vidb, p.dv, pri, bo_next, for_30406");
    const bool ok =
        db.createCursor(QLatin1String(kOffBalanceTotals),
                        totals.arg(QLatin1String(kOffBalanceItems)), {values.typeChange});
    db.dropCursor(QLatin1String(kOffBalanceItems));
    return ok;
}

bool buildPostings1718(shell::Session& session, const RunValues& values, const SourceSets& sets) {
    db::Database& db = session.database();
    // An income code has a blank at position 6 ("XXX X XX ..."), a source code at 7.
    const QString sql =
        QStringLiteral(
            "SELECT d.counter, substr(rtrim(o.schd), 2) AS schd, '            ' AS schk, o.vidb, "
            "f.first AS dv, o.sumop, o.statadm, "
            "CASE WHEN trim(coalesce(o.andopd, '')) = '' THEN o.razdel ELSE '    ' END AS rasdr, "
            "CASE WHEN trim(coalesce(o.andopd, '')) = '' THEN o.stat ELSE '   ' END AS st, "
            "CASE WHEN trim(coalesce(o.andopd, '')) = '' THEN o.cstat ELSE f.cstat END AS cst, "
            "CASE WHEN trim(coalesce(o.andopd, '')) = '' THEN o.vrash ELSE '   ' END AS cstv, "
            "CASE WHEN rtrim(o.kodandopd) <> '' AND substr(o.kodandopd, 6, 1) = ' ' "
            "THEN o.kodandopd ELSE f.code END AS rasdd, "
            "CASE WHEN rtrim(o.kodandopd) <> '' AND substr(o.kodandopd, 7, 1) = ' ' "
            "THEN o.kodandopd ELSE f.code END AS ist "
            "FROM (SELECT ? AS first, ? AS cstat, ? AS code) f, %1 d "
            "JOIN %2 o ON o.counter = d.counter "
            "WHERE d.datdok >= ? AND d.datdok < ? AND d.koddok <> '90' "
            "AND (o.schd GLOB '017*' OR o.schd GLOB '018*')")
            .arg(sets.s_documents, sets.s_operab);
    db::Args args{values.firstDay, QString(values.sizeCstat, u' '), QString(27, u' '),
                  values.periodFrom(), values.periodBefore()};
    const db::SqlCondition kinds = values.kindIn(QStringLiteral("o.vidb"));
    const db::SqlCondition orgs = values.orgIn(QStringLiteral("d.c_org"));
    const QString full =
        sql + QStringLiteral(" AND ") + kinds.sql + QStringLiteral(" AND ") + orgs.sql;
    args.insert(args.end(), kinds.args.begin(), kinds.args.end());
    args.insert(args.end(), orgs.args.begin(), orgs.args.end());
    if (!db.createCursor(QLatin1String(kPostings1718), full, args)) {
        return false;
    }
    const bool ok = db.createCursor(
        QLatin1String(kTotals1718),
        QStringLiteral("SELECT schd, schk, vidb, dv, rasdr, st, cst, cstv, rasdd, ist, "
                       "vsum(sumop) AS sumop FROM %1 "
                       "GROUP BY schd, schk, vidb, dv, rasdr, st, cst, cstv, rasdd, ist")
            .arg(QLatin1String(kPostings1718)));
    db.dropCursor(QLatin1String(kPostings1718));
    return ok;
}

int transferCodeLength(int year, ExchangeVariant variant) {
    if (const int fixed = switches(variant).transferCode) {
        return fixed;
    }
    return year >= 2021 ? 50 : 37;
}

bool buildTransferCodes(shell::Session& session, const RunValues& values) {
    const int length = transferCodeLength(values.year, values.variant);
    // One classifier row per operation, its name blank-filled to 253 characters.
    return session.database().createCursor(
        QLatin1String(kTransferCodes),
        u"SELECT o.counter, o.id, substr(o.dkd, 1, f.len) AS dkd, o.rasdd, "
        u"substr(coalesce(min(t.im), '') || f.blanks, 1, 253) AS im "
        u"FROM (SELECT ? AS len, ? AS yr, ? AS blanks) f, operab_dop o "
        u"JOIN tsp17 t ON t.fl_year = f.yr AND length(rtrim(t.dkd)) <= f.len "
        u"AND rtrim(t.dkd) = rtrim(substr(o.dkd, 1, f.len)) "
        u"GROUP BY o.counter, o.id",
        {length, values.year, QString(253, u' ')});
}

}  // namespace vorn::reporting
