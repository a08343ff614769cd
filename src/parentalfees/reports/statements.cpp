#include "parentalfees/reports/statements.h"

#include "parentalfees/reports/report_rows.h"

#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn::parentalfees::reports {

namespace {

QString templateOf(const char* name) {
    return QStringLiteral("templates\\") + workbookFile(QString::fromUtf8(name));
}

// The group's name through the tariff in force on the start; empty without one.
QString groupByTariff(db::Database& db, long long group, const QDate& start) {
    const auto r = rowsOf(db.query(
        u"SELECT g.Name FROM RP_Grup g WHERE g.ID = ? AND EXISTS (SELECT 1 FROM RP_Tarif t "
        u"WHERE t.ID_Grup = g.ID AND t.Date <> '' AND t.Date <= ?)",
        {group, start}));
    return r.empty() ? QString() : r[0][0].text().trimmed();
}

QString wholeText(double x) {
    return QString::number(std::llround(x));
}

}  // namespace

OrderPrint debtStatementPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_ВедЗадолженности.XLT");
    p.texts[10] = v.cNameGlBuh;
    p.texts[11] = v.cNameRuk;
    const auto t = rowsOf(db.query(
        u"SELECT g.Name, t.Summa, trim(coalesce(t.Tip, '')) FROM RP_Tarif t "
        u"JOIN RP_Grup g ON g.ID = t.ID_Grup WHERE t.ID_Grup = ? AND t.Date <> '' "
        u"AND t.Date <= ? ORDER BY t.Date DESC, t.ID DESC LIMIT 1",
        {v.group, v.dDate}));
    if (!t.empty()) {
        const QString tip = t[0][2].text();
        const QString kind = tip == QStringLiteral("ч")   ? QStringLiteral(" (Часовая)")
                             : tip == QStringLiteral("м") ? QStringLiteral(" (Месячная)")
                                                          : QStringLiteral(" (Дневная)");
        p.texts[1] = (t[0][0].text().trimmed() + u' ' + wholeText(t[0][1].real()) + kind).trimmed();
    }
    p.kinds = QStringLiteral("CKMMCMM");
    struct Line {
        QString name;
        OrderRow row;
        double days = 0, hours = 0;
    };
    std::vector<Line> lines;
    const auto children = rowsOf(db.query(
        u"SELECT d.ID, d.NameF, d.NameN, d.NameO, coalesce(u.DateFn, '') FROM RP_Uchet u "
        u"JOIN RP_Deti d ON d.ID = u.ID_Deti WHERE u.ID_Grup = ?1 AND u.DateSt <> '' "
        u"AND u.DateSt <= ?2 AND u.ID = (SELECT u2.ID FROM RP_Uchet u2 WHERE u2.ID_Grup = ?1 "
        u"AND u2.ID_Deti = u.ID_Deti AND u2.DateSt <> '' AND u2.DateSt <= ?2 "
        u"ORDER BY u2.DateSt DESC, u2.ID DESC LIMIT 1)",
        {v.group, v.dDateFn}));
    for (const auto& c : children) {
        const long long k = c[0].integer();
        const Money a =
            sumOf(db,
                  u"SELECT coalesce(vsum(Summa), 0) FROM RP_ViplateList WHERE ID_Viplate = 0 "
                  u"AND ID_Deti = ? AND ID_Nachisl = ?",
                  {k, v.group});
        const auto paid = [&](const QDate& from, const QDate& to) {
            return sumOf(
                db,
                u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_ViplateList l JOIN RP_Viplate b "
                u"ON b.ID = l.ID_Viplate WHERE l.ID_Viplate <> 0 AND l.ID_Deti = ? "
                u"AND b.ID_Grup = ? AND l.Data <> '' AND l.Data >= ? AND l.Data <= ?",
                {k, v.group, from, to});
        };
        const QDate before = v.dDate.addDays(-1);
        const QDate dawn(1, 1, 1);
        const Money b = paid(dawn, before);
        const Money d = paid(v.dDate, v.dDateFn);
        const Money cBefore =
            sumOf(db,
                  u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_NachislList l JOIN RP_Nachisl n ON "
                  u"n.ID = l.ID_Nachisl "
                  u"WHERE l.ID_Dety = ? AND n.ID_Grup = ? AND n.Date <> '' AND n.Date < ?",
                  {k, v.group, v.dDate});
        const auto e = rowsOf(
            db.query(u"SELECT coalesce(vsum(l.Summa), 0), coalesce(vsum6(l.Kof), 0), total(l.Day), "
                     u"total(l.Clock) "
                     u"FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl "
                     u"WHERE l.ID_Dety = ? AND n.ID_Grup = ? AND n.Date >= ? AND n.Date <= ?",
                     {k, v.group, v.dDate, v.dDateFn}));
        const Money eSum = e.empty() ? Money() : e[0][0].money();
        const Money f = sumOf(db,
                              u"SELECT coalesce(vsum(Summa), 0) FROM RP_Transfer WHERE ID_Deti = ? "
                              u"AND ID_GrupIn = ? "
                              u"AND DateIn <> '' AND DateIn <= ?",
                              {k, v.group, v.dDateFn}) -
                        sumOf(db,
                              u"SELECT coalesce(vsum(Summa), 0) FROM RP_Transfer WHERE ID_Deti = ? "
                              u"AND ID_GrupOut = ? "
                              u"AND DateOut <> '' AND DateOut <= ?",
                              {k, v.group, v.dDateFn});
        const Money balance = cBefore - b - a - d - f;
        const Money debit = balance > Money() ? balance : Money();
        const Money credit = balance < Money() ? -balance : Money();
        const Money toPay = debit - credit + eSum;
        const QString end = c[4].text().trimmed();
        if (!(end.isEmpty() || c[4].date() >= v.dDate || !toPay.isZero())) {
            continue;
        }
        Line l;
        l.name = fullNameOf(c, 1);
        l.days = e.empty() ? 0 : e[0][2].real();
        l.hours = e.empty() ? 0 : e[0][3].real();
        l.row.cells = {l.name,
                       e.empty() ? 0.0 : e[0][1].real(),
                       debit,
                       credit,
                       wholeText(l.days) + QStringLiteral(" / ") + wholeText(l.hours),
                       eSum,
                       toPay};
        l.row.formatLine = toPay > Money() ? 1 : 0;
        lines.push_back(std::move(l));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& x, const Line& y) { return byName(x.name, y.name); });
    double days = 0, hours = 0;
    for (Line& l : lines) {
        days += l.days;
        hours += l.hours;
        p.rows.push_back(std::move(l.row));
    }
    p.texts[2] = wholeText(days) + QStringLiteral(" / ") + wholeText(hours);
    return p;
}

OrderPrint rosterPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_СписочныйСостав.XLT");
    p.texts[1] = groupByTariff(db, v.group, v.dDate);
    p.kinds = QStringLiteral("CCK");
    p.formatLines = false;
    const auto rows = rowsOf(db.query(
        u"SELECT d.NameF, d.NameN, d.NameO, l.Name, l.Kof FROM RP_Uchet u "
        u"JOIN RP_Deti d ON d.ID = u.ID_Deti JOIN RP_Lgot l ON l.ID = u.ID_Lgota "
        u"WHERE u.ID_Grup = ?1 AND u.DateSt <> '' AND u.DateSt <= ?2 "
        u"AND (coalesce(u.DateFn, '') = '' OR u.DateFn >= ?3) "
        u"AND u.ID = (SELECT u2.ID FROM RP_Uchet u2 WHERE u2.ID_Grup = ?1 "
        u"AND u2.ID_Deti = u.ID_Deti AND u2.DateSt <> '' AND u2.DateSt <= ?3 "
        u"ORDER BY u2.DateSt DESC, u2.ID DESC LIMIT 1) "
        u"ORDER BY d.NameF, d.NameN, d.NameO, d.ID",
        {v.group, v.dDate, v.dDateFn}));
    for (const auto& r : rows) {
        OrderRow row;
        row.cells = {fullNameOf(r, 0), r[3].text().trimmed(), r[4].real()};
        p.rows.push_back(std::move(row));
    }
    return p;
}

std::optional<OrderPrint> timesheetPrint(db::Database& db, shell::cls_Org& oorg,
                                         const PrintValues& v) {
    const int days = v.dDateFn.day();
    if (days < 28 || days > 31) {
        return std::nullopt;
    }
    OrderPrint p;
    p.templateName =
        QStringLiteral("templates\\") +
        workbookFile(QStringLiteral("РП_Табель посещаемости%1.XLT").arg(days));
    p.kinds = QStringLiteral("IC");
    p.formatLines = false;
    p.texts[1] = oorg.GetCur_organfull();
    p.texts[6] = oorg.GetCur_okpo();
    p.texts[7] = oorg.GetCur_rukfio();
    const auto g = rowsOf(db.query(
        u"SELECT g.Name, coalesce(r.Name, ''), coalesce(g.vospit, ''), coalesce(r.Prazd, 0), "
        u"r.D_PN, r.D_VT, r.D_SR, r.D_CHT, r.D_PT, r.D_SB, r.D_VS FROM RP_Grup g "
        u"LEFT JOIN RP_GrafRab r ON r.ID = g.ID_GrafRab WHERE g.ID = ? AND EXISTS (SELECT 1 "
        u"FROM RP_Tarif t WHERE t.ID_Grup = g.ID AND t.Date <> '' AND t.Date <= ?)",
        {v.group, v.dDate}));
    const bool found = !g.empty();
    if (found) {
        p.texts[2] = g[0][0].text().trimmed();
        p.texts[3] = g[0][1].text().trimmed();
        p.texts[8] = g[0][2].text().trimmed();
    }
    static const char* const kWeekdays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    const int first = v.dDate.dayOfWeek();  // Monday 1 to Sunday 7
    p.texts[5] = QString::fromUtf8(kWeekdays[first - 1]);
    std::vector<bool> working(days + 1, true);
    QStringList marks;
    int count = 0;
    for (int d = 1; d <= days; ++d) {
        const int weekday = (first - 1 + d - 1) % 7;
        working[d] = !found || g[0][4 + weekday].real() > 0;
        if (working[d]) {
            ++count;
        } else {
            marks << QString::number(d + 3);
        }
    }
    if (found && g[0][3].logical()) {
        const QString month = QStringLiteral("%1").arg(v.dDate.month(), 2, 10, QLatin1Char('0'));
        for (const auto& h : rowsOf(db.query(
                 u"SELECT Date FROM RP_Prazd WHERE coalesce(Work, 0) <= 0 AND Date <> '' "
                 u"AND substr(Date, 6, 2) = ?",
                 {month}))) {
            const int d = h[0].date().day();
            if (d >= 1 && d <= days && working[d]) {
                working[d] = false;  // a holiday named twice counts once
                marks << QString::number(d + 3);
                --count;
            }
        }
    }
    p.marks = marks.join(u' ');
    p.texts[4] = QString::number(count);
    const auto rows = rowsOf(db.query(
        u"SELECT d.NameF, d.NameN, d.NameO FROM RP_Deti d WHERE EXISTS (SELECT 1 FROM RP_Uchet u "
        u"WHERE u.ID_Deti = d.ID AND u.ID_Grup = ? AND u.DateSt <> '' AND u.DateSt <= ? "
        u"AND (coalesce(u.DateFn, '') = '' OR u.DateFn >= ?)) "
        u"ORDER BY d.NameF, d.NameN, d.NameO, d.ID",
        {v.group, v.dDate, v.dDateFn}));
    long long n = 0;
    for (const auto& r : rows) {
        OrderRow row;
        row.cells = {++n, fullNameOf(r, 0)};
        p.rows.push_back(std::move(row));
    }
    return p;
}

OrderPrint paymentsAcceptedPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_ВедомостьОплаты.XLT");
    if (auto name = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {v.group})) {
        p.texts[1] = name->text().trimmed();
    }
    p.kinds = QStringLiteral("ICCMC");
    p.formatLines = false;
    const auto rows = rowsOf(db.query(
        u"SELECT d.NameF, d.NameN, d.NameO, l.Data, l.Summa, trim(coalesce(l.Tip, '')) "
        u"FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID = l.ID_Viplate "
        u"JOIN RP_Deti d ON d.ID = l.ID_Deti WHERE l.ID_Viplate <> 0 AND b.ID_Grup = ? "
        u"AND b.Data = ? ORDER BY d.NameF, d.NameN, d.NameO, l.Data, l.ID",
        {v.group, v.dDate}));
    long long n = 0;
    for (const auto& r : rows) {
        const QString tip = r[5].text();
        OrderRow row;
        const QDate date = r[3].date();
        row.cells = {++n, fullNameOf(r, 0),
                     date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                     r[4].money(),
                     tip == QStringLiteral("в")   ? QStringLiteral("Возврат родительской платы")
                     : tip == QStringLiteral("с") ? QStringLiteral("Списание по бюджету.")
                                                  : QString()};
        p.rows.push_back(std::move(row));
    }
    return p;
}

OrderPrint childTurnoverPrint(db::Database& db, const PrintValues& v) {
    OrderPrint p;
    p.templateName = templateOf("РП_Оборотная ведомость.XLT");
    p.kinds = QStringLiteral("ICMMMC");
    p.formatLines = false;
    const shell::CExportTableToExcel dates(db);
    p.texts[1] = dates.GetDateStr(QStringLiteral("c d0 MM2 YY"), v.dDate) +
                 dates.GetDateStr(QStringLiteral("   до d0 MM2 YY"), v.dDateFn);
    const QString blank(38, u'_');
    const auto child = rowsOf(db.query(u"SELECT NameF, NameN, NameO FROM RP_Deti WHERE ID = ?",
                                       {v.child}));
    const auto group = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {v.group});
    p.texts[2] = QStringLiteral("ФИО ребёнка: ") + (child.empty() ? blank : fullNameOf(child[0], 0)) +
                 u'\n' + QStringLiteral("Группа: ") + (group ? group->text().trimmed() : blank);
    // Every movement counts, identical ones too: date, accrued, paid.
    const auto moves = rowsOf(db.query(
        u"SELECT b.Data, 0, l.Summa FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID = l.ID_Viplate "
        u"WHERE l.ID_Viplate <> 0 AND l.ID_Deti = ?1 AND b.ID_Grup = ?2 "
        u"UNION ALL SELECT coalesce(Data, ''), 0, Summa FROM RP_ViplateList "
        u"WHERE ID_Viplate = 0 AND ID_Deti = ?1 AND ID_Nachisl = ?2 "
        u"UNION ALL SELECT n.Date, l.Summa, 0 FROM RP_NachislList l JOIN RP_Nachisl n "
        u"ON n.ID = l.ID_Nachisl WHERE l.ID_Dety = ?1 AND n.ID_Grup = ?2 "
        u"UNION ALL SELECT coalesce(DateIn, ''), 0, Summa FROM RP_Transfer "
        u"WHERE ID_Deti = ?1 AND ID_GrupIn = ?2 "
        u"UNION ALL SELECT coalesce(DateOut, ''), 0, -Summa FROM RP_Transfer "
        u"WHERE ID_Deti = ?1 AND ID_GrupOut = ?2",
        {v.child, v.group}));
    struct Sums {
        Money accrued, paid;
        bool any = false;
    };
    Sums opening;
    std::map<QDate, Sums> months;
    for (const auto& m : moves) {
        const QDate d = m[0].date();
        Sums& s = !d.isValid() || d < v.dDate ? opening : months[QDate(d.year(), d.month(), 1)];
        s.accrued += m[1].money();
        s.paid += m[2].money();
        s.any = true;
    }
    long long n = 0;
    Money balance;
    if (opening.any) {
        balance = opening.accrued - opening.paid;
        OrderRow row;
        row.cells = {++n, QString(), Money(), Money(), balance,
                     QStringLiteral("Остаток на начало периода")};
        p.rows.push_back(std::move(row));
    }
    for (const auto& [month, s] : months) {
        if (month > v.dDateFn) {
            continue;
        }
        balance += s.accrued - s.paid;
        OrderRow row;
        row.cells = {++n, month.toString(QStringLiteral("dd.MM.yyyy")), s.accrued, s.paid, balance,
                     QString()};
        p.rows.push_back(std::move(row));
    }
    return p;
}

}  // namespace vorn::parentalfees::reports
