#include "parentalfees/reports/balance_lists.h"

#include "parentalfees/reports/report_rows.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"

#include <map>
#include <vector>

namespace vorn::parentalfees::reports {

namespace {

QString templateOf(const char* name) {
    return QStringLiteral("templates\\") + workbookFile(QString::fromUtf8(name));
}

// The organisation codes of the consolidation's comma list; what is not a number is left out.
db::Args orgCodes(const QString& list) {
    db::Args out;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long long code = part.trimmed().toLongLong(&ok);
        if (ok) {
            out.push_back(code);
        }
    }
    return out;
}

QString inList(const db::Args& codes) {
    return codes.empty() ? QStringLiteral("NULL") : db::placeholders(int(codes.size()));
}

struct Listed {
    QString name;
    Money closing;
};

// The listed children of each of the groups with their closing balances, by name within a
// group: on record in the group at the period end (the latest stay begun by then), and listed
// while on record or, once gone, with a balance or movement left in the period. All the
// groups' sums are read in one statement, each figure an exact sum per group and child.
std::map<long long, std::vector<Listed>> closingBalances(db::Database& db,
                                                        const std::vector<long long>& groups,
                                                        const QDate& start, const QDate& end) {
    std::map<long long, std::vector<Listed>> out;
    if (groups.empty()) {
        return out;
    }
    // ?1 the period start, ?2 its end, ?3 on the groups.
    db::Args args{start, end};
    QStringList marks;
    for (long long g : groups) {
        args.push_back(g);
        marks << QStringLiteral("?%1").arg(args.size());
    }
    const QString in = marks.join(u',');
    const auto rows = rowsOf(db.query(
        QStringLiteral(
            "WITH kids AS (SELECT u.ID_Grup AS g, d.ID AS k, d.NameF, d.NameN, d.NameO, "
            "coalesce(u.DateFn, '') AS fn FROM RP_Uchet u JOIN RP_Deti d ON d.ID = u.ID_Deti "
            "WHERE u.ID_Grup IN (%1) AND u.DateSt <> '' AND u.DateSt <= ?2 AND u.ID = "
            "(SELECT u2.ID FROM RP_Uchet u2 WHERE +u2.ID_Grup = u.ID_Grup AND u2.ID_Deti = "
            "u.ID_Deti AND u2.DateSt <> '' AND u2.DateSt <= ?2 ORDER BY u2.DateSt DESC, "
            "u2.ID DESC LIMIT 1)), "
            // (each stay seeks the few stays of its child, not the many of its group)
            // Opening balances, stored with the sign turned and the group in ID_Nachisl.
            "o AS (SELECT ID_Nachisl AS g, ID_Deti AS k, vsum(Summa) AS s FROM RP_ViplateList "
            "WHERE ID_Viplate = 0 AND ID_Nachisl IN (%1) GROUP BY 1, 2), "
            // Payments by their own date, counted to the group of their batch.
            "p AS (SELECT b.ID_Grup AS g, l.ID_Deti AS k, "
            "vsum(CASE WHEN l.Data < ?1 THEN l.Summa END) AS s0, "
            "vsum(CASE WHEN l.Data >= ?1 AND l.Data <= ?2 THEN l.Summa END) AS sp, "
            "vsum(CASE WHEN l.Data <= ?2 THEN l.Summa END) AS s1 "
            "FROM RP_Viplate b JOIN RP_ViplateList l ON l.ID_Viplate = b.ID "
            "WHERE b.ID_Grup IN (%1) AND b.ID <> 0 AND l.Data <> '' GROUP BY 1, 2), "
            // Accruals by the accrual's date.
            "a AS (SELECT n.ID_Grup AS g, l.ID_Dety AS k, "
            "vsum(CASE WHEN n.Date < ?1 THEN l.Summa END) AS s0, "
            "vsum(CASE WHEN n.Date >= ?1 AND n.Date <= ?2 THEN l.Summa END) AS sp, "
            "vsum(CASE WHEN n.Date <= ?2 THEN l.Summa END) AS s1 "
            "FROM RP_Nachisl n JOIN RP_NachislList l ON l.ID_Nachisl = n.ID "
            "WHERE n.ID_Grup IN (%1) AND n.Date <> '' GROUP BY 1, 2), "
            // Transfers: brought into the group before the date, taken out of it by the date.
            "t AS (SELECT g, k, vsum(CASE WHEN w = 0 AND d < ?1 THEN s "
            "WHEN w = 1 AND d <= ?1 THEN -s END) AS s0, vsum(CASE WHEN w = 0 AND d < ?2 "
            "THEN s WHEN w = 1 AND d <= ?2 THEN -s END) AS s1 FROM ("
            "SELECT ID_GrupIn AS g, ID_Deti AS k, DateIn AS d, Summa AS s, 0 AS w "
            "FROM RP_Transfer WHERE ID_GrupIn IN (%1) AND DateIn <> '' UNION ALL "
            "SELECT ID_GrupOut, ID_Deti, DateOut, Summa, 1 FROM RP_Transfer "
            "WHERE ID_GrupOut IN (%1) AND DateOut <> '') GROUP BY g, k) "
            "SELECT kids.g, kids.k, kids.NameF, kids.NameN, kids.NameO, kids.fn, o.s, "
            "p.s0, p.sp, p.s1, a.s0, a.sp, a.s1, t.s0, t.s1 FROM kids "
            "LEFT JOIN o ON o.g = kids.g AND o.k = kids.k "
            "LEFT JOIN p ON p.g = kids.g AND p.k = kids.k "
            "LEFT JOIN a ON a.g = kids.g AND a.k = kids.k "
            "LEFT JOIN t ON t.g = kids.g AND t.k = kids.k "
            "ORDER BY kids.NameF, kids.NameN, kids.NameO, kids.k")
            .arg(in),
        args));
    for (const auto& r : rows) {
        const Money o = r[6].money();
        const Money s0 = o + r[7].money() - r[10].money() + r[13].money();
        const Money accrued = r[11].money();
        const Money paid = r[8].money();
        const Money s1 = o + r[9].money() - r[12].money() + r[14].money();
        const QString left = r[5].text().trimmed();
        const bool listed = left.isEmpty() || r[5].date() >= start || !s0.isZero() ||
                            !accrued.isZero() || !paid.isZero() || !s1.isZero();
        if (listed) {
            out[r[0].integer()].push_back({fullNameOf(r, 2), -s1});
        }
    }
    return out;
}

}  // namespace

OrderPrint personalAccountsPrint(db::Database& db, shell::cls_Org& oorg, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_Список детей с лиц. счетами.XLT");
    p.texts[1] = oorg.GetCur_organfull();
    p.kinds = QStringLiteral("CCC");
    p.formatLines = false;
    const db::Args codes = orgCodes(v.str_org);
    const auto rows = rowsOf(db.query(
        QStringLiteral("SELECT trim(Sch), NameF, NameN, NameO, coalesce(NameRod, '') FROM RP_Deti "
                       "WHERE coalesce(Ignore_KB, 0) = 0 AND trim(coalesce(Sch, '')) <> '' "
                       "AND ID_Org IN (%1) ORDER BY trim(Sch), trim(NameF), trim(NameN), "
                       "trim(NameO), ID")
            .arg(inList(codes)),
        codes));
    for (const auto& r : rows) {
        OrderRow row;
        row.cells = {r[0].text(), fullNameOf(r, 1), r[4].text().trimmed()};
        p.rows.push_back(std::move(row));
    }
    return p;
}

OrderPrint groupBalancesPrint(db::Database& db, shell::cls_Org& oorg, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_Список детей по группе (конечное сальдо).XLT");
    p.kinds = QStringLiteral("ICMCCC");
    p.formatLines = false;
    const auto name = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {v.group});
    const QString group = name ? name->text().trimmed() : QString();
    long long n = 0;
    const auto balances = closingBalances(db, {v.group}, v.dDate, v.dDateFn);
    const auto listed = balances.find(v.group);
    for (const Listed& l : listed == balances.end() ? std::vector<Listed>{} : listed->second) {
        OrderRow row;
        row.cells = {++n, l.name, l.closing, group, oorg.GetCur_organfull(), oorg.GetCur_inn()};
        p.rows.push_back(std::move(row));
    }
    return p;
}

std::optional<OrderPrint> allGroupsBalancesPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName =
        templateOf("РП_Список детей по всем группам, выбранных организаций (конечное сальдо).XLT");
    p.kinds = QStringLiteral("CCCCM");
    p.names = {"nameorg", "inn", "namegr", "fio", "ost_kon"};
    p.formatLines = false;
    const db::Args codes = orgCodes(v.str_org);
    const auto groups = rowsOf(db.query(
        QStringLiteral("SELECT g.ID, g.Name, coalesce(k.organfull, ''), coalesce(k.inn, ''), "
                       "coalesce(k.kpp, '') FROM RP_Grup g LEFT JOIN konfigb k "
                       "ON k.c_tab = g.ID_Org WHERE g.ID_Org IN (%1) ORDER BY g.ID_Org, g.ID, "
                       "g.Name")
            .arg(inList(codes)),
        codes));
    if (groups.empty()) {
        return std::nullopt;
    }
    std::vector<long long> keys;
    for (const auto& g : groups) {
        keys.push_back(g[0].integer());
    }
    auto balances = closingBalances(db, keys, v.dDate, v.dDateFn);
    for (const auto& g : groups) {
        const QString inn = g[3].text().trimmed() + QStringLiteral(" / ") + g[4].text();
        for (const Listed& l : balances[g[0].integer()]) {
            OrderRow row;
            row.cells = {g[2].text(), inn, g[1].text().trimmed(), l.name, l.closing};
            p.rows.push_back(std::move(row));
        }
    }
    return p;
}

OrderPrint siteExportPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_Начисления на группу (для выгрузки на сайт).XLT");
    p.kinds = QString(27, u'C');
    p.formatLines = false;
    const shell::CExportTableToExcel engine(db);
    const QString purpose = QStringLiteral("Родительская плата за ") +
                            engine.GetDateStr(QStringLiteral("MM1 YY г."), v.dDateFn);
    const auto rows = rowsOf(db.query(
        u"SELECT d.NameF, d.NameN, d.NameO, coalesce(d.INN, ''), coalesce(vsum(l.Summa), 0) "
        u"FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl "
        u"JOIN RP_Deti d ON d.ID = l.ID_Dety WHERE n.ID_Grup = ? AND n.Date >= ? "
        u"AND n.Date <= ? GROUP BY d.ID ORDER BY d.NameF, d.NameN, d.NameO, d.ID",
        {v.group, v.dDate, v.dDateFn}));
    for (const auto& r : rows) {
        std::vector<db::Value> c(27, db::Value(QString()));
        c[0] = QStringLiteral("1");
        c[5] = QStringLiteral("0");
        c[6] = QStringLiteral("0");
        c[7] = engine.cSetNumToStr(shell::XValue(r[4].money().toStored()), shell::XValue(2),
                                   shell::XValue(QStringLiteral(".")), shell::XValue(QString()));
        c[10] = purpose;
        c[11] = QStringLiteral("1");
        c[12] = r[0].text().trimmed();
        c[13] = r[1].text().trimmed();
        c[14] = r[2].text().trimmed();
        c[19] = QStringLiteral("21");
        c[20] = r[3].text().trimmed();
        c[22] = QStringLiteral("643");
        c[26] = QStringLiteral("00");
        OrderRow row;
        row.cells = std::move(c);
        p.rows.push_back(std::move(row));
    }
    return p;
}

}  // namespace vorn::parentalfees::reports
