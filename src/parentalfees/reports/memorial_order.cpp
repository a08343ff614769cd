#include "parentalfees/reports/memorial_order.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"

#include <map>

namespace vorn::parentalfees::reports {

namespace {

// Per pair of group and child: the opening balance row, then each figure summed before the
// opening boundary and up to the closing one, and the period's movements. Payments and
// accruals count by their dates up to and including a boundary's day at the closing boundary
// and before it at the opening one; a transfer out of the group (DateIn) counts before either
// boundary's day, a transfer into it (DateOut) on or before it.
constexpr char16_t kBalances[] = uR"(
WITH pairs AS (
  SELECT ID_Grup AS g, ID_Deti AS c FROM RP_Uchet
  WHERE DateSt <> '' AND DateSt <= ?2 AND (?3 IS NULL OR ID_Grup = ?3)
  GROUP BY ID_Grup, ID_Deti),
ob AS (
  SELECT ID_Nachisl AS g, ID_Deti AS c, vsum(Summa) AS s FROM RP_ViplateList
  WHERE ID_Viplate = 0 GROUP BY ID_Nachisl, ID_Deti),
pay AS (
  SELECT v.ID_Grup AS g, l.ID_Deti AS c,
    vsum(CASE WHEN l.Data < ?1 THEN l.Summa ELSE 0 END) AS s0,
    vsum(CASE WHEN l.Data <= ?2 THEN l.Summa ELSE 0 END) AS s1,
    vsum(CASE WHEN l.Data >= ?1 AND l.Data <= ?2 THEN l.Summa ELSE 0 END) AS sm
  FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID = l.ID_Viplate
  WHERE l.ID_Viplate <> 0 AND l.Data <> '' GROUP BY v.ID_Grup, l.ID_Deti),
acc AS (
  SELECT n.ID_Grup AS g, l.ID_Dety AS c,
    vsum(CASE WHEN n.Date < ?1 THEN l.Summa ELSE 0 END) AS s0,
    vsum(CASE WHEN n.Date <= ?2 THEN l.Summa ELSE 0 END) AS s1,
    vsum(CASE WHEN n.Date >= ?1 AND n.Date <= ?2 THEN l.Summa ELSE 0 END) AS sm,
    sum(CASE WHEN n.Date >= ?1 AND n.Date <= ?2 THEN l.Day ELSE 0 END) AS dm
  FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl
  WHERE n.Date <> '' GROUP BY n.ID_Grup, l.ID_Dety),
tin AS (
  SELECT ID_GrupIn AS g, ID_Deti AS c,
    vsum(CASE WHEN DateIn < ?1 THEN Summa ELSE 0 END) AS s0,
    vsum(CASE WHEN DateIn < ?2 THEN Summa ELSE 0 END) AS s1
  FROM RP_Transfer WHERE DateIn <> '' GROUP BY ID_GrupIn, ID_Deti),
tout AS (
  SELECT ID_GrupOut AS g, ID_Deti AS c,
    vsum(CASE WHEN DateOut <= ?1 THEN Summa ELSE 0 END) AS s0,
    vsum(CASE WHEN DateOut <= ?2 THEN Summa ELSE 0 END) AS s1
  FROM RP_Transfer WHERE DateOut <> '' GROUP BY ID_GrupOut, ID_Deti)
SELECT p.g, p.c,
  (SELECT coalesce(u.DateFn, '') FROM RP_Uchet u WHERE u.ID_Grup = p.g AND u.ID_Deti = p.c
     AND u.DateSt <> '' AND u.DateSt <= ?2 ORDER BY u.DateSt DESC, u.ID DESC LIMIT 1),
  coalesce(ob.s, 0),
  coalesce(pay.s0, 0), coalesce(pay.s1, 0), coalesce(pay.sm, 0),
  coalesce(acc.s0, 0), coalesce(acc.s1, 0), coalesce(acc.sm, 0), coalesce(acc.dm, 0),
  coalesce(tin.s0, 0), coalesce(tin.s1, 0), coalesce(tout.s0, 0), coalesce(tout.s1, 0)
FROM pairs p
LEFT JOIN ob ON ob.g = p.g AND ob.c = p.c
LEFT JOIN pay ON pay.g = p.g AND pay.c = p.c
LEFT JOIN acc ON acc.g = p.g AND acc.c = p.c
LEFT JOIN tin ON tin.g = p.g AND tin.c = p.c
LEFT JOIN tout ON tout.g = p.g AND tout.c = p.c
ORDER BY p.g, p.c)";

db::Rows rowsOf(std::optional<db::Rows> rows) {
    return rows ? std::move(*rows) : db::Rows{};
}

Money wholeRoubles(Money m) {
    const std::int64_t u = m.units();
    const std::int64_t half = u >= 0 ? 50 : -50;
    return Money::fromWhole((u + half) / 100);
}

}  // namespace

std::vector<PairBalance> memorialBalances(db::Database& db, const QDate& start, const QDate& end,
                                          std::optional<long long> group) {
    std::vector<PairBalance> out;
    db::Args args{start, end, db::Value()};
    if (group) {
        args[2] = *group;
    }
    for (const auto& r : rowsOf(db.query(kBalances, args))) {
        PairBalance b;
        b.group = r[0].integer();
        b.child = r[1].integer();
        b.lastEnd = r[2].text().trimmed();
        const Money o = r[3].money();
        const Money p0 = r[4].money(), p1 = r[5].money();
        const Money a0 = r[7].money(), a1 = r[8].money();
        const Money tin0 = r[11].money(), tin1 = r[12].money();
        const Money tout0 = r[13].money(), tout1 = r[14].money();
        b.opening = Settlement::of(o + p0 - a0 + tin0 - tout0);
        b.closing = Settlement::of(o + p1 - a1 + tin1 - tout1);
        b.paid = r[6].money();
        b.accrued = r[9].money();
        b.days = r[10].real();
        out.push_back(b);
    }
    return out;
}

QString tariffText(db::Database& db, long long group, const QDate& date) {
    const auto rows = rowsOf(db.query(
        u"SELECT Summa, Tip FROM RP_Tarif WHERE ID_Grup = ? AND Date <> '' AND Date <= ? "
        u"ORDER BY Date DESC, ID DESC LIMIT 1",
        {group, date}));
    if (rows.empty()) {
        return {};
    }
    const QString amount = QString::number(wholeRoubles(rows[0][0].money()).units() / 100);
    const QString tip = rows[0][1].text().trimmed();
    if (tip == QStringLiteral("ч")) {
        return amount + QStringLiteral(" (Часовая) ");
    }
    if (tip == QStringLiteral("м")) {
        return amount + QStringLiteral(" (Месячная)");
    }
    return amount + QStringLiteral(" (Дневная) ");
}

std::vector<OrderRow> ordersByGroups(db::Database& db, int kodorg, const QDate& start,
                                     const QDate& end) {
    struct Sums {
        long long children = 0;
        Settlement opening, closing;
        Money accrued, paid;
    };
    std::map<long long, Sums> byGroup;
    for (const PairBalance& b : memorialBalances(db, start, end)) {
        Sums& s = byGroup[b.group];
        ++s.children;
        s.opening.debit += b.opening.debit;
        s.opening.credit += b.opening.credit;
        s.closing.debit += b.closing.debit;
        s.closing.credit += b.closing.credit;
        s.accrued += b.accrued;
        s.paid += b.paid;
    }
    std::vector<OrderRow> out;
    for (const auto& g : rowsOf(db.query(
             u"SELECT g.ID, g.Name, r.Name FROM RP_Grup g JOIN RP_GrafRab r ON r.ID = g.ID_GrafRab "
             u"WHERE g.ID_Org = ? ORDER BY g.Name, g.ID",
             {kodorg}))) {
        const auto it = byGroup.find(g[0].integer());
        if (it == byGroup.end()) {
            continue;
        }
        const Sums& s = it->second;
        OrderRow row;
        row.cells = {g[1].text().trimmed(),
                     g[2].text().trimmed(),
                     tariffText(db, g[0].integer(), start),
                     s.children,
                     s.opening.debit,
                     s.opening.credit,
                     s.opening.net(),
                     s.accrued,
                     s.paid,
                     s.closing.debit,
                     s.closing.credit,
                     s.closing.net()};
        row.formatLine = s.closing.net() > Money() ? 1 : 0;
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<OrderRow> ordersByChildren(db::Database& db, long long group, const QDate& start,
                                       const QDate& end, bool withDays) {
    std::map<long long, PairBalance> byChild;
    for (const PairBalance& b : memorialBalances(db, start, end, group)) {
        byChild[b.child] = b;
    }
    const QString from = start.toString(Qt::ISODate);
    std::vector<OrderRow> out;
    for (const auto& c : rowsOf(db.query(
             u"SELECT ID, NameF, NameN, NameO FROM RP_Deti WHERE ID IN "
             u"(SELECT ID_Deti FROM RP_Uchet WHERE ID_Grup = ?) ORDER BY NameF, NameN, NameO, ID",
             {group}))) {
        const auto it = byChild.find(c[0].integer());
        if (it == byChild.end()) {
            continue;
        }
        const PairBalance& b = it->second;
        const bool stays = b.lastEnd.isEmpty() || b.lastEnd >= from;
        const Money zero;
        const bool figures = b.opening.debit != zero || b.opening.credit != zero ||
                             b.accrued != zero || b.paid != zero || b.closing.debit != zero ||
                             b.closing.credit != zero;
        if (!stays && !figures) {
            continue;
        }
        QStringList name;
        for (int i = 1; i <= 3; ++i) {
            name << c[i].text().trimmed();
        }
        OrderRow row;
        row.cells.push_back(name.join(u' '));
        row.cells.push_back(b.opening.debit);
        row.cells.push_back(b.opening.credit);
        if (withDays) {
            row.cells.push_back(b.days);
        } else {
            row.cells.push_back(b.opening.net());
        }
        row.cells.push_back(b.accrued);
        row.cells.push_back(b.paid);
        row.cells.push_back(b.closing.debit);
        row.cells.push_back(b.closing.credit);
        if (!withDays) {
            row.cells.push_back(b.closing.net());
        }
        row.formatLine = b.closing.net() > Money() ? 1 : 0;
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<OrderRow> ordersByGroupsWithDays(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                             const QDate& start, const QDate& end) {
    const QString cursor = oorg.GetCurName(QStringLiteral("tmpText"));
    oorg.GetBalans(cursor, start, end, shell::ParentalFees::BalansGroup(true));
    std::vector<OrderRow> out;
    const auto rows = rowsOf(db.query(
        QStringLiteral("SELECT g.ID, g.Name, r.Name, b.KolDet, b.StSummaD, b.StSummaK, b.DayAll, "
                       "b.Nach, b.Vipl, b.FnSummaD, b.FnSummaK, b.FnSumma FROM %1 b "
                       "JOIN RP_Grup g ON g.ID = b.ID_Grup JOIN RP_GrafRab r ON r.ID = "
                       "g.ID_GrafRab WHERE g.ID_Org = ? ORDER BY g.Name, g.ID")
            .arg(db::Database::quoteName(cursor)),
        {kodorg}));
    for (const auto& g : rows) {
        OrderRow row;
        row.cells = {g[1].text().trimmed(), g[2].text().trimmed(),
                     tariffText(db, g[0].integer(), start), g[3].integer(), g[4].money(),
                     g[5].money(), g[6].real(), g[7].money(), g[8].money(), g[9].money(),
                     g[10].money()};
        row.formatLine = g[11].money() > Money() ? 1 : 0;
        out.push_back(std::move(row));
    }
    oorg.lUseInMask(QStringLiteral("tmpText*"));
    return out;
}

}  // namespace vorn::parentalfees::reports
