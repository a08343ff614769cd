#include "parentalfees/reports/town_order.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"

#include <cmath>
#include <map>

namespace vorn::parentalfees::reports {

namespace {

db::Rows rowsOf(std::optional<db::Rows> rows) {
    return rows ? std::move(*rows) : db::Rows{};
}

QString fullName(const db::Row& r, int from) {
    QStringList parts;
    for (int i = from; i < from + 3; ++i) {
        parts << r[i].text().trimmed();
    }
    return parts.join(u' ').left(200);
}

// The side of a balance: debit above zero, credit below, eight blanks at zero.
QString side(Money balance) {
    if (balance > Money()) {
        return QStringLiteral("Дебет   ");
    }
    if (balance < Money()) {
        return QStringLiteral("Кредит  ");
    }
    return QString(8, u' ');
}

Money absolute(Money m) {
    return m < Money() ? -m : m;
}

struct Sums {
    Money opening, accrued, paid, closing;
    int lines = 0;
    void add(const Sums& o) {
        opening += o.opening;
        accrued += o.accrued;
        paid += o.paid;
        closing += o.closing;
        lines += o.lines;
    }
};

// A total or count line: the net balance stands on the total line when it is a debit and on
// the count line when it is a credit.
OrderRow totalLine(const QString& fio, const Sums& s, bool count, int kind) {
    auto part = [count](Money balance) -> std::pair<QString, Money> {
        if (!count && balance > Money()) {
            return {QStringLiteral("Дебет   "), balance};
        }
        if (count && balance < Money()) {
            return {QStringLiteral("Кредит  "), -balance};
        }
        return {QString(), Money()};
    };
    const auto [c1, n4] = part(s.opening);
    const auto [c8, n8] = part(s.closing);
    OrderRow r;
    r.cells = {QString(), fio, 0.0, QString(), c1, n4, QString(), QString(), QString(), QString(),
               count ? Money() : s.accrued, QString(), QString(), count ? Money() : s.paid, c8,
               n8};
    r.formatLine = kind;
    return r;
}

}  // namespace

QStringList townColumnNames() {
    return {"sch", "fio", "kof", "lgot", "c1", "N4", "c2", "c3", "c4",
            "c5",  "N5",  "c6",  "c7",   "N7", "c8", "N8"};
}

QString benefitText(double kof) {
    if (std::abs(kof - 1.0) < 1e-9) {
        return QStringLiteral("100 %");
    }
    if (std::abs(kof) < 1e-9) {
        return QStringLiteral("0 %");
    }
    // The coefficient has four decimals: the share in hundredths of a percent, exact.
    const long long share = 10000 - std::llround(kof * 10000.0);
    const long long whole = share >= 0 ? (share + 50) / 100 : -((-share + 50) / 100);
    return QString::number(whole) + QStringLiteral(" %");
}

QString townGroupHeading(db::Database& db, shell::cls_Org& oorg, long long group,
                         const QDate& start) {
    const auto g = rowsOf(db.query(u"SELECT g.Name, coalesce(r.Name, '') FROM RP_Grup g "
                                   u"LEFT JOIN RP_GrafRab r ON r.ID = g.ID_GrafRab WHERE g.ID = ?",
                                   {group}));
    QString name, schedule;
    if (!g.empty()) {
        name = g[0][0].text().trimmed();
        schedule = g[0][1].text().trimmed();
    }
    QString norm, days;
    const auto t = rowsOf(
        db.query(u"SELECT Summa, Tip FROM RP_Tarif WHERE ID_Grup = ? AND Date <> '' AND Date <= ? "
                 u"ORDER BY Date DESC, ID DESC LIMIT 1",
                 {group, start}));
    if (!t.empty()) {
        norm = t[0][0].money().toString(u',');
        const QString tip = t[0][1].text().trimmed();
        norm += tip == QStringLiteral("ч")   ? QStringLiteral(" (Часовая)")
                : tip == QStringLiteral("м") ? QStringLiteral(" (Месячная)")
                                             : QStringLiteral(" (Дневная)");
        days = QString::number(std::llround(oorg.Get_Month_HD(QStringLiteral("д"), start, group)));
    }
    return QStringLiteral("Группа %1, График: %2, Норма: %3, Дни/часы - %4 /, Валюта - RUB")
        .arg(name, schedule, norm, days);
}

std::vector<OrderRow> townOrderRows(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                    const QDate& start, const QDate& end) {
    const QString cursor = oorg.GetCurName(QStringLiteral("tmpTown"));
    oorg.GetBalans(cursor, start, end);
    // One row per group and child; the benefit of the latest stay begun by the period end,
    // when it covers the whole period; the latest payment of the period.
    const auto rows = rowsOf(db.query(
        QStringLiteral(
            "SELECT b.ID_Grup, d.Sch, d.NameF, d.NameN, d.NameO, "
            "vround(b.NachBal + b.StNach - b.StVipl + b.StPer, 2), b.DayAll, "
            "vround(b.FnNach - b.StNach, 2), vround(b.FnVipl - b.StVipl, 2), "
            "vround(b.NachBal + b.FnNach - b.FnVipl + b.FnPer, 2), "
            "(SELECT CASE WHEN u.DateSt <= ?1 AND (coalesce(u.DateFn, '') = '' OR u.DateFn >= ?2) "
            "   THEN (SELECT l.Kof FROM RP_Lgot l WHERE l.ID = u.ID_Lgota) END "
            " FROM RP_Uchet u WHERE u.ID_Grup = b.ID_Grup AND u.ID_Deti = b.ID_Dety "
            "   AND u.DateSt <> '' AND u.DateSt <= ?2 ORDER BY u.DateSt DESC, u.ID DESC LIMIT 1), "
            "(SELECT max(l.Data) FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID = l.ID_Viplate "
            " WHERE v.ID_Grup = b.ID_Grup AND l.ID_Deti = b.ID_Dety AND l.ID_Viplate <> 0 "
            "   AND l.Data >= ?1 AND l.Data <= ?2) "
            "FROM (SELECT * FROM %1 GROUP BY ID_Grup, ID_Dety) b "
            "JOIN RP_Deti d ON d.ID = b.ID_Dety JOIN RP_Grup g ON g.ID = b.ID_Grup "
            "WHERE g.ID_Org = ?3 ORDER BY b.ID_Grup, d.Sch, d.NameF, d.NameN, d.NameO, d.ID")
            .arg(db::Database::quoteName(cursor)),
        {start, end, kodorg}));
    std::vector<OrderRow> out;
    Sums grand;
    long long group = -1;
    Sums sums;
    auto closeGroup = [&] {
        if (group >= 0) {
            out.push_back(totalLine(QStringLiteral("Итого за группу"), sums, false, kGroupTotal));
            out.push_back(totalLine(QStringLiteral("Количество человек - ") +
                                        QString::number(sums.lines),
                                    sums, true, kGroupCount));
            grand.add(sums);
        }
    };
    for (const auto& r : rows) {
        if (r[0].integer() != group) {
            closeGroup();
            group = r[0].integer();
            sums = {};
            OrderRow h;
            h.cells = {townGroupHeading(db, oorg, group, start),
                       QString(),
                       0.0,
                       QString(),
                       QString(),
                       Money(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       Money(),
                       QString(),
                       QString(),
                       Money(),
                       QString(),
                       Money()};
            h.formatLine = kGroupHeading;
            out.push_back(std::move(h));
        }
        const Money opening = r[5].money(), accrued = r[7].money(), paid = r[8].money(),
                    closing = r[9].money();
        const double kof = r[10].isNull() ? 1.0 : r[10].real();
        const bool hasAccrual = accrued != Money();
        const bool hasPayment = paid != Money();
        const QDate paidOn = QDate::fromString(r[11].text(), Qt::ISODate);
        OrderRow line;
        line.cells = {
            r[1].text(),
            fullName(r, 2),
            kof,
            benefitText(kof),
            side(opening),
            absolute(opening),
            hasAccrual ? QStringLiteral("%1 /").arg(std::llround(r[6].real()), 10)
                       : QString(12, u' '),
            hasAccrual ? QStringLiteral("%1").arg(start.month(), 2) : QString(2, u' '),
            hasAccrual ? QString::number(start.year()) : QString(4, u' '),
            hasAccrual ? QStringLiteral("Расход") : QString(6, u' '),
            accrued,
            hasPayment && paidOn.isValid() ? paidOn.toString(QStringLiteral("dd.MM.yyyy"))
                                           : QString(10, u' '),
            hasPayment ? QStringLiteral("Приход") : QString(6, u' '),
            paid,
            side(closing),
            absolute(closing)};
        line.formatLine = kChildLine;
        out.push_back(std::move(line));
        sums.add({opening, accrued, paid, closing, 1});
    }
    closeGroup();
    if (!out.empty()) {
        out.push_back(totalLine(QStringLiteral("ВСЕГО"), grand, false, kGrandTotal));
        out.push_back(totalLine(QStringLiteral("Количество человек - ") +
                                    QString::number(grand.lines),
                                grand, true, kGrandCount));
    }
    oorg.lUseInMask(QStringLiteral("tmpTown*"));
    return out;
}

Quarter quarterOf(const QDate& date) {
    Quarter q;
    q.firstMonth = (date.month() - 1) / 3 * 3 + 1;
    // The quarter of the month chosen, in its own year: the fourth quarter is made in January
    // of the next working year, as the quarterly reports beside it are.
    q.first = QDate(date.year(), q.firstMonth, 1);
    q.last = q.first.addMonths(3).addDays(-1);
    return q;
}

std::vector<OrderRow> compensationRows(db::Database& db, int kodorg, const Quarter& q) {
    const QDate m2 = q.first.addMonths(1), m3 = q.first.addMonths(2);
    const auto rows = rowsOf(db.query(
        u"SELECT d.NameF, d.NameN, d.NameO, "
        u"vsum(CASE WHEN l.Data < ?3 THEN l.Summa ELSE 0 END), "
        u"vsum(CASE WHEN l.Data >= ?3 AND l.Data < ?4 THEN l.Summa ELSE 0 END), "
        u"vsum(CASE WHEN l.Data >= ?4 THEN l.Summa ELSE 0 END), vsum(l.Summa) "
        u"FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID = l.ID_Viplate "
        u"JOIN RP_Grup g ON g.ID = v.ID_Grup JOIN RP_Deti d ON d.ID = l.ID_Deti "
        u"WHERE l.ID_Viplate <> 0 AND l.Data >= ?1 AND l.Data <= ?2 AND g.ID_Org = ?5 "
        u"GROUP BY v.ID_Grup, l.ID_Deti ORDER BY d.NameF, d.NameN, d.NameO, l.ID_Deti, v.ID_Grup",
        {q.first, q.last, m2, m3, kodorg}));
    std::vector<OrderRow> out;
    for (const auto& r : rows) {
        OrderRow row;
        row.cells = {fullName(r, 0), r[3].money(), r[4].money(), r[5].money(), r[6].money()};
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace vorn::parentalfees::reports
