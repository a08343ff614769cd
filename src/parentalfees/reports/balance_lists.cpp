#include "parentalfees/reports/balance_lists.h"

#include "parentalfees/reports/report_rows.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"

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

Money paidIn(db::Database& db, long long k, long long g, const QString& cond, const db::Args& a) {
    db::Args args{k, g};
    args.insert(args.end(), a.begin(), a.end());
    return sumOf(db,
                 QStringLiteral("SELECT total(l.Summa) FROM RP_ViplateList l JOIN RP_Viplate b "
                                "ON b.ID = l.ID_Viplate WHERE l.ID_Viplate <> 0 AND l.ID_Deti = ? "
                                "AND b.ID_Grup = ? AND l.Data <> '' AND ") +
                     cond,
                 args);
}

Money accruedIn(db::Database& db, long long k, long long g, const QString& cond,
                const db::Args& a) {
    db::Args args{k, g};
    args.insert(args.end(), a.begin(), a.end());
    return sumOf(db,
                 QStringLiteral("SELECT total(l.Summa) FROM RP_NachislList l JOIN RP_Nachisl n "
                                "ON n.ID = l.ID_Nachisl WHERE l.ID_Dety = ? AND n.ID_Grup = ? "
                                "AND n.Date <> '' AND ") +
                     cond,
                 args);
}

Money transfers(db::Database& db, long long k, long long g, const QDate& inBefore,
                const QDate& outBy) {
    return sumOf(db,
                 u"SELECT total(Summa) FROM RP_Transfer WHERE ID_Deti = ? AND ID_GrupIn = ? "
                 u"AND DateIn <> '' AND DateIn < ?",
                 {k, g, inBefore}) -
           sumOf(db,
                 u"SELECT total(Summa) FROM RP_Transfer WHERE ID_Deti = ? AND ID_GrupOut = ? "
                 u"AND DateOut <> '' AND DateOut <= ?",
                 {k, g, outBy});
}

// The listed children of one group with their closing balances, by name.
std::vector<Listed> closingBalances(db::Database& db, long long g, const QDate& start,
                                    const QDate& end) {
    std::vector<Listed> out;
    const auto children = rowsOf(db.query(
        u"SELECT d.ID, d.NameF, d.NameN, d.NameO, coalesce(u.DateFn, '') FROM RP_Uchet u "
        u"JOIN RP_Deti d ON d.ID = u.ID_Deti WHERE u.ID_Grup = ?1 AND u.DateSt <> '' "
        u"AND u.DateSt <= ?2 AND u.ID = (SELECT u2.ID FROM RP_Uchet u2 WHERE u2.ID_Grup = ?1 "
        u"AND u2.ID_Deti = u.ID_Deti AND u2.DateSt <> '' AND u2.DateSt <= ?2 "
        u"ORDER BY u2.DateSt DESC, u2.ID DESC LIMIT 1) ORDER BY d.NameF, d.NameN, d.NameO, d.ID",
        {g, end}));
    for (const auto& c : children) {
        const long long k = c[0].integer();
        const Money o = sumOf(db,
                              u"SELECT total(Summa) FROM RP_ViplateList WHERE ID_Viplate = 0 "
                              u"AND ID_Deti = ? AND ID_Nachisl = ?",
                              {k, g});
        const Money s0 = o + paidIn(db, k, g, QStringLiteral("l.Data < ?"), {start}) -
                         accruedIn(db, k, g, QStringLiteral("n.Date < ?"), {start}) +
                         transfers(db, k, g, start, start);
        const Money accrued =
            accruedIn(db, k, g, QStringLiteral("n.Date >= ? AND n.Date <= ?"), {start, end});
        const Money paid =
            paidIn(db, k, g, QStringLiteral("l.Data >= ? AND l.Data <= ?"), {start, end});
        const Money s1 = o + paidIn(db, k, g, QStringLiteral("l.Data <= ?"), {end}) -
                         accruedIn(db, k, g, QStringLiteral("n.Date <= ?"), {end}) +
                         transfers(db, k, g, end, end);
        const QString left = c[4].text().trimmed();
        const bool listed = left.isEmpty() || c[4].date() >= start || !s0.isZero() ||
                            !accrued.isZero() || !paid.isZero() || !s1.isZero();
        if (listed) {
            out.push_back({fullNameOf(c, 1), -s1});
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
    for (const Listed& l : closingBalances(db, v.group, v.dDate, v.dDateFn)) {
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
    for (const auto& g : groups) {
        const QString inn = g[3].text().trimmed() + QStringLiteral(" / ") + g[4].text();
        for (const Listed& l : closingBalances(db, g[0].integer(), v.dDate, v.dDateFn)) {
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
        u"SELECT d.NameF, d.NameN, d.NameO, coalesce(d.INN, ''), total(l.Summa) "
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
                                   shell::XValue(QStringLiteral(".")),
                                   shell::XValue(QString()));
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
