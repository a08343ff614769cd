#include "parentalfees/reports/quarterly.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace vorn::parentalfees::reports {

namespace {

db::Rows rowsOf(std::optional<db::Rows> rows) {
    return rows ? std::move(*rows) : db::Rows{};
}

// The sort of step: by parent, child and coefficient, or another order of them.
void sortRows(std::vector<QuarterRow>& rows, int sort, bool byGroup) {
    auto key = [sort](const QuarterRow& r) {
        switch (sort) {
            case 2: return std::make_tuple(r.nameDety, r.nameRod, r.kof, 0);
            case 3: return std::make_tuple(QString(), r.nameRod, r.kof, 0);
            default: return std::make_tuple(r.nameRod, r.nameDety, r.kof, 0);
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QuarterRow& a, const QuarterRow& b) {
        if (byGroup && a.group != b.group) {
            return a.group < b.group;
        }
        if (byGroup && a.kind != b.kind) {
            return a.kind == kQuarterGroupHeading;
        }
        if (sort == 3 || sort == 4) {
            if (a.kof != b.kof) {
                return a.kof < b.kof;
            }
            if (sort == 4 && a.kind != b.kind) {
                return a.kind < b.kind;
            }
            return std::tie(a.nameRod, a.nameDety) < std::tie(b.nameRod, b.nameDety);
        }
        return key(a) < key(b);
    });
}

}  // namespace

Period quarterPeriod(const QDate& start, const std::optional<QDate>& end) {
    if (end && end->isValid()) {
        return {start, *end};
    }
    const int first = (start.month() - 1) / 3 * 3 + 1;
    const QDate q(start.year(), first, 1);
    return {q, q.addMonths(3).addDays(-1)};
}

std::optional<Money> quarterTariff(db::Database& db, long long group, bool dayPrice) {
    const auto t = rowsOf(db.query(u"SELECT Summa, Tip FROM RP_Tarif WHERE ID_Grup = ? "
                                   u"ORDER BY Date DESC, ID DESC LIMIT 1",
                                   {group}));
    if (t.empty()) {
        return std::nullopt;
    }
    const Money sum = t[0][0].money();
    const QString tip = t[0][1].text().trimmed();
    if (tip == QStringLiteral("м")) {
        // Divided as figures: in doubles 1002.30 / 20 falls below its half kopeck.
        return dayPrice ? *divide<2>(sum, Fixed<0>::fromWhole(kTariffDays)) : sum;
    }
    if (tip == QStringLiteral("д")) {
        return dayPrice ? sum : sum * kTariffDays;
    }
    return dayPrice ? sum * kTariffHours : sum * (kTariffDays * kTariffHours);
}

namespace {

// The text cut after the blank in front of the rightmost marker that the end of the text, a
// blank, a point or a comma follows.
QString cutAt(const QString& text, const QString& marker) {
    const QString lower = text.toLower();
    for (qsizetype at = lower.lastIndexOf(marker); at >= 0;
         at = at == 0 ? -1 : lower.lastIndexOf(marker, at - 1)) {
        const qsizetype after = at + marker.size();
        if (after == lower.size() || QStringLiteral(" .,").contains(lower[after])) {
            return text.left(at + 1);
        }
    }
    return text;
}

}  // namespace

QString parentName(const QString& nameRod) {
    return cutAt(cutAt(nameRod, QStringLiteral(" род пл")), QStringLiteral(" род.пл.")).left(60);
}

std::vector<QuarterRow> quarterList(db::Database& db, shell::cls_Org& oorg, int kodorg,
                                    const Period& period, const QuarterOptions& o) {
    // Accruals of the period per group and child.
    std::map<std::pair<long long, long long>, std::pair<double, Money>> accruals;
    for (const auto& r : rowsOf(db.query(
             u"SELECT n.ID_Grup, l.ID_Dety, sum(l.Day), vsum(l.Summa) FROM RP_NachislList l "
             u"JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl WHERE n.Date >= ? AND n.Date <= ? "
             u"GROUP BY n.ID_Grup, l.ID_Dety",
             {period.start, period.end}))) {
        accruals[{r[0].integer(), r[1].integer()}] = {r[2].real(), r[3].money()};
    }
    // The payment lines of the period, of the organisation's groups and existing children.
    std::map<std::pair<long long, long long>, QuarterRow> byPair;
    // The shares and the compensation as figures at the four decimals of the coefficients:
    // in doubles 1 - 0.9 is 0.09999999999999998, and 100.15 of it fell below 10.015.
    using Share = Fixed<4>;
    std::map<std::pair<long long, long long>, std::pair<Share, int>> kofs;
    std::map<std::pair<long long, long long>, Fixed<6>> compensations;
    for (const auto& r : rowsOf(db.query(
             u"SELECT v.ID_Grup, l.ID_Deti, l.Summa, l.Data, d.NameRod, d.NameF, d.NameN, "
             u"d.NameO, d.Num_Strah FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID = "
             u"l.ID_Viplate JOIN RP_Grup g ON g.ID = v.ID_Grup JOIN RP_Deti d ON d.ID = "
             u"l.ID_Deti WHERE l.ID_Viplate <> 0 AND l.Data >= ? AND l.Data <= ? AND g.ID_Org = ? "
             u"ORDER BY v.ID_Grup, l.ID_Deti, l.Data, l.ID",
             {period.start, period.end, kodorg}))) {
        const std::pair<long long, long long> key{r[0].integer(), r[1].integer()};
        const QDate on = QDate::fromString(r[3].text(), Qt::ISODate);
        const Share share =
            Share::fromWhole(1) - Share::fromDouble(oorg.nGetRPLgot2Kof(on, key.second, key.first));
        QuarterRow& q = byPair[key];
        if (q.child == 0) {
            q.group = key.first;
            q.child = key.second;
            q.nameRod = parentName(r[4].text());
            q.nameDety = QStringList{r[5].text().trimmed(), r[6].text().trimmed(),
                                     r[7].text().trimmed()}
                             .join(u' ');
            q.numStrah = r[8].text().trimmed();
            const auto a = accruals.find(key);
            if (a != accruals.end()) {
                q.days = a->second.first;
                q.accrued = a->second.second;
            }
        }
        q.paid += r[2].money();
        compensations[key] += multiply<6>(r[2].money(), share);
        kofs[key].first += share;
        ++kofs[key].second;
        if (!q.dateMax.isValid() || on > q.dateMax) {
            q.dateMax = on;
        }
    }
    std::map<long long, std::optional<Money>> tariffs;
    std::vector<QuarterRow> list;
    for (auto& [key, q] : byPair) {
        q.kof = divide<2>(kofs[key].first, Fixed<0>::fromWhole(kofs[key].second))->toStored();
        q.compensation = compensations[key].to<2>();
        if (q.kof <= 0) {
            continue;
        }
        if (!tariffs.count(q.group)) {
            tariffs[q.group] = quarterTariff(db, q.group, o.dayPrice);
        }
        q.tariff = tariffs[q.group];
        list.push_back(q);
    }
    if (o.merge) {
        std::map<long long, std::vector<std::size_t>> rowsOfChild;
        for (std::size_t i = 0; i < list.size(); ++i) {
            rowsOfChild[list[i].child].push_back(i);
        }
        std::vector<QuarterRow> merged;
        for (const auto& [child, idx] : rowsOfChild) {
            // The row of the latest payment takes the totals; of several, the lowest group.
            std::size_t keep = idx.front();
            QuarterRow sum = list[keep];
            sum.days = 0;
            sum.accrued = sum.paid = sum.compensation = Money();
            for (std::size_t i : idx) {
                const QuarterRow& r = list[i];
                sum.days += r.days;
                sum.accrued += r.accrued;
                sum.paid += r.paid;
                sum.compensation += r.compensation;
                if (r.dateMax > list[keep].dateMax) {
                    keep = i;
                }
            }
            QuarterRow row = list[keep];
            row.days = sum.days;
            row.accrued = sum.accrued;
            row.paid = sum.paid;
            row.compensation = sum.compensation;
            row.kof = idx.size() == 1       ? row.kof
                      : sum.paid == Money() ? 0.0
                                            : divide<2>(sum.compensation, sum.paid)->toStored();
            merged.push_back(row);
        }
        list = std::move(merged);
    }
    if (o.hideFree) {
        std::erase_if(list, [](const QuarterRow& r) { return std::abs(r.kof - 1.0) < 1e-9; });
    }
    return list;
}

QuarterPrint quarterRows(db::Database& db, const std::vector<QuarterRow>& all,
                         const QuarterOptions& o) {
    // The selected-group report takes its rows and totals from that group alone.
    std::vector<QuarterRow> list;
    for (const QuarterRow& r : all) {
        if (o.variant != QuarterOptions::Variant::Selected || r.group == o.group) {
            list.push_back(r);
        }
    }
    QuarterPrint p;
    for (const QuarterRow& r : list) {
        p.days += r.days;
        p.accrued += r.accrued;
        p.paid += r.paid;
        p.compensation += r.compensation;
    }
    std::vector<QuarterRow> rows;
    if (o.sort == 4) {
        rows = list;
        std::map<double, QuarterRow> totals;
        for (const QuarterRow& r : list) {
            QuarterRow& t = totals[r.kof];
            t.kind = kQuarterTotal;
            t.kof = r.kof;
            t.nameRod = QStringLiteral("Льгота %1 %").arg(std::llround(r.kof * 100.0));
            t.tariff = Money();
            t.days += r.days;
            t.accrued += r.accrued;
            t.paid += r.paid;
            t.compensation += r.compensation;
        }
        for (const auto& [kof, t] : totals) {
            rows.push_back(t);
        }
        sortRows(rows, 4, false);
    } else if (o.variant == QuarterOptions::Variant::All) {
        std::map<long long, std::vector<QuarterRow>> byChild;
        for (const QuarterRow& r : list) {
            byChild[r.child].push_back(r);
        }
        for (const auto& [child, rs] : byChild) {
            QuarterRow c = rs.front();
            double kof = 0;
            Money tariff;
            int tariffs = 0;
            c.days = 0;
            c.accrued = c.paid = c.compensation = Money();
            for (const QuarterRow& r : rs) {
                kof += r.kof;
                if (r.tariff) {
                    tariff += *r.tariff;
                    ++tariffs;
                }
                c.days += r.days;
                c.accrued += r.accrued;
                c.paid += r.paid;
                c.compensation += r.compensation;
            }
            c.kof = kof / double(rs.size());
            // Averaged as figures: in doubles 1500.01 and 1500.02 came to 1500.01.
            c.tariff = divide<2>(tariff, Fixed<0>::fromWhole(tariffs));
            rows.push_back(c);
        }
        sortRows(rows, o.sort, false);
    } else if (o.variant == QuarterOptions::Variant::Grouped) {
        rows = list;
        std::set<long long> groups;
        for (const QuarterRow& r : list) {
            groups.insert(r.group);
        }
        for (long long g : groups) {
            QuarterRow h;
            h.group = g;
            h.kind = kQuarterGroupHeading;
            h.tariff = Money();
            const auto name = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {g});
            h.nameRod = QStringLiteral("Группа - ") + (name ? name->text().trimmed() : QString()) +
                        u':';
            rows.push_back(h);
        }
        sortRows(rows, o.sort == 4 ? 1 : o.sort, true);
    } else {
        rows = list;
        sortRows(rows, o.sort, false);
    }
    p.rows = std::move(rows);
    return p;
}

}  // namespace vorn::parentalfees::reports
