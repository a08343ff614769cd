#include "materials/inventories/inventory_reconciliation.h"

#include "ledger/period_balance.h"
#include "platform/db/database.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::inventories {

namespace {

// The place of a line in the sheet: kind, its part (0 the kind's header, 1 its accounts, 2
// its total), account, label, line rank, text. The grand total comes after all.
using Order = std::tuple<QString, int, QString, QString, int, QString>;

struct Sums {
    Money o1, d, k, ok;
    Sums& operator+=(const Sums& s) {
        o1 += s.o1;
        d += s.d;
        k += s.k;
        ok += s.ok;
        return *this;
    }
};

// The lines of one side by their match key (kind, account, label, format line).
using Key = std::tuple<QString, QString, QString, int>;
struct SideLine {
    Order order;
    QString vidb;
    QString text;
    Sums sums;
};

void add(std::map<Key, SideLine>& side, const QString& vidb, const QString& sch,
         const QString& label, const Sums& s) {
    auto put = [&](const Key& key, const Order& order, const QString& kindCol, const QString& text,
                   const Sums& sums) {
        auto [at, fresh] = side.try_emplace(key, SideLine{order, kindCol, text, {}});
        at->second.sums += sums;
    };
    put({vidb, {}, {}, 1}, {vidb, 0, {}, {}, 0, {}}, vidb, {}, {});
    put({vidb, sch, {}, 6}, {vidb, 1, sch, {}, 0, {}}, {}, {}, {});
    put({vidb, sch, {}, 5}, {vidb, 1, sch, {}, 1, sch + QStringLiteral(" 000")}, {},
        sch + QStringLiteral(" 000"), s);
    const QString text = label + u'.' + sch;
    put({vidb, sch, label, 0}, {vidb, 1, sch, label, 2, text}, {}, text, s);
    const QString total = QStringLiteral("Итого по ВБ ") + vidb;
    put({vidb, {}, {}, 4}, {vidb, 2, {}, {}, 0, total}, {}, total, s);
}

}  // namespace

QString ledgerLabel(const QString& statadm, const QString& razdel, const QString& cstat,
                    const QString& vrash, const QString& vidb, int cstatSize) {
    auto fit = [](const QString& v, int n) { return v.left(n).leftJustified(n, u' '); };
    return fit(statadm.trimmed(), 3) + u'.' + fit(razdel.trimmed(), 4) +
           fit(cstat.trimmed(), cstatSize) + fit(vrash.trimmed(), 3) + u'.' + vidb.trimmed();
}

namespace {

// An inventory account's side of a posting, over the columns named.
QString inventorySide(const QString& column) {
    return QStringLiteral("(%1 LIKE '105%' OR substr(%1, 1, 6) = '108 56')").arg(column);
}

// The postings of the organisation and kinds on an inventory account whose pair belongs to a
// journal of the year (over "o", the postings or their months).
db::SqlCondition countedPostings(const LedgerScope& s) {
    db::SqlCondition w{
        QStringLiteral("o.doc_c_org = ? AND (") + inventorySide(QStringLiteral("o.schd")) +
            QStringLiteral(" OR ") + inventorySide(QStringLiteral("o.schk")) +
            QStringLiteral(") AND EXISTS (SELECT 1 FROM korschb k WHERE k.fl_year = ? "
                           "AND k.schd = o.schd AND k.schk = o.schk AND "
                           "trim(coalesce(k.zur, '')) <> '' AND "
                           "substr(ltrim(k.zur), 1, 1) NOT IN ('з', 'З'))"),
        {s.kodOrg, s.year}};
    QStringList marks;
    for (const QString& k : s.kinds) {
        marks << QStringLiteral("?");
        w.args.push_back(k);
    }
    w.sql += QStringLiteral(" AND o.vidb IN (") + marks.join(u',') + u')';
    return w;
}

constexpr const char* kPostingColumns =
    "o.schd, o.schk, o.vidb, o.statadm, o.razdel, o.cstat, o.vrash";

}  // namespace

std::optional<std::vector<LedgerAggregate>> ledgerAggregates(db::Database& db,
                                                             const LedgerScope& s) {
    std::map<std::tuple<QString, QString, QString>, LedgerAggregate> by;
    auto at = [&](const QString& vidb, const QString& account, const QString& statadm,
                  const QString& razdel, const QString& cstat,
                  const QString& vrash) -> LedgerAggregate& {
        const QString sch = account.left(6);
        const QString label = ledgerLabel(statadm, razdel, cstat, vrash, vidb, s.cstatSize);
        auto [it, fresh] = by.try_emplace({vidb.trimmed(), sch, label});
        it->second.vidb = vidb.trimmed();
        it->second.sch = sch;
        it->second.label = label;
        return it->second;
    };
    if (s.kinds.isEmpty()) {
        return std::vector<LedgerAggregate>{};
    }
    const QString columns = QString::fromLatin1(kPostingColumns);
    ledger::OpeningQuery q;
    q.postings = QStringLiteral("SELECT o.sumop, ") + columns + QStringLiteral(" FROM operab o");
    q.postingsWhere = countedPostings(s);
    q.dateColumn = QStringLiteral("o.doc_datdok");
    q.months = QStringLiteral("SELECT o.kop / 100.0 AS sumop, ") + columns +
               QStringLiteral(" FROM operab_months o");
    q.monthsWhere = countedPostings(s);
    q.monthColumn = QStringLiteral("o.month");
    // A posting moves the debit side's balance up and the credit side's down.
    auto post = [&](const db::Rows& rows, int sign, bool opening) {
        for (auto r : rows) {
            const Money sum = r[0].money();
            const QString schd = r[1].text(), schk = r[2].text(), vidb = r[3].text();
            if (isReconciledAccount(schd)) {
                LedgerAggregate& a =
                    at(vidb, schd, r[4].text(), r[5].text(), r[6].text(), r[7].text());
                (opening ? a.opening : a.debit) += sign > 0 ? sum : -sum;
            }
            if (isReconciledAccount(schk)) {
                LedgerAggregate& a =
                    at(vidb, schk, r[4].text(), r[5].text(), r[6].text(), r[7].text());
                if (opening) {
                    a.opening -= sign > 0 ? sum : -sum;
                } else {
                    a.credit += sum;
                }
            }
        }
    };

    // The balance at the year's first day.
    const QDate first(s.year, 1, 1);
    ledger::OpeningQuery open = q;
    open.balances = QStringLiteral(
        "SELECT b.sumd, b.sumk, b.sch, b.vidb, b.statadm, b.razdel, b.cstat, b.vrash FROM "
        "ostatb b");
    {
        db::SqlCondition w{QStringLiteral("b.c_org = ? AND ") +
                               inventorySide(QStringLiteral("b.sch")) +
                               QStringLiteral(" AND (b.sumd <> 0 OR b.sumk <> 0)"),
                           {s.kodOrg}};
        QStringList marks;
        for (const QString& k : s.kinds) {
            marks << QStringLiteral("?");
            w.args.push_back(k);
        }
        w.sql += QStringLiteral(" AND b.vidb IN (") + marks.join(u',') + u')';
        open.balancesWhere = w;
    }
    const auto opening =
        ledger::openingSources(db, ledger::openingSpan(s.balanceDate, first), open);
    if (!opening) {
        return std::nullopt;
    }
    for (auto r : opening->stored) {
        LedgerAggregate& a =
            at(r[3].text(), r[2].text(), r[4].text(), r[5].text(), r[6].text(), r[7].text());
        a.opening += r[0].money() - r[1].money();
    }
    post(opening->postings, opening->postingSign, true);

    // The turnovers from the year's first day to the period's end.
    if (s.periodEnd >= first) {
        const auto turns =
            ledger::openingSources(db, ledger::openingSpan(first, s.periodEnd.addDays(1)), q);
        if (!turns) {
            return std::nullopt;
        }
        post(turns->postings, 1, false);
    }
    std::vector<LedgerAggregate> out;
    out.reserve(by.size());
    for (auto& [k, a] : by) {
        out.push_back(a);
    }
    return out;
}

bool isReconciledAccount(const QString& account) {
    return account.startsWith(u"105") || account.left(6) == u"108 56";
}

bool isCountedJournal(const QString& zur) {
    const QString z = zur.trimmed();
    return !z.isEmpty() && !z.startsWith(u'з') && !z.startsWith(u'З');
}

std::vector<ReconLine> reconciliationLines(const std::vector<ReconRow>& statement,
                                           const std::vector<LedgerAggregate>& ledger) {
    std::map<Key, SideLine> st;
    std::map<Key, SideLine> lg;
    Sums stAll;
    Sums lgAll;
    for (const ReconRow& r : statement) {
        const Sums s{r.summ_o1, r.summ_d, r.summ_k, r.summ_ok};
        add(st, r.vidb, r.sch, r.label, s);
        stAll += s;
    }
    for (const LedgerAggregate& a : ledger) {
        const Sums s{a.opening, a.debit, a.credit, a.closing()};
        add(lg, a.vidb, a.sch, a.label, s);
        lgAll += s;
    }
    std::map<Key, std::pair<const SideLine*, const SideLine*>> both;
    for (const auto& [k, l] : st) {
        both[k].first = &l;
    }
    for (const auto& [k, l] : lg) {
        both[k].second = &l;
    }
    std::vector<std::pair<Order, ReconLine>> lines;
    for (const auto& [k, p] : both) {
        const SideLine& any = p.first ? *p.first : *p.second;
        ReconLine l;
        l.vidb = any.vidb;
        l.text = any.text;
        l.formatline = std::get<3>(k);
        if (p.first) {
            l.st_o1 = p.first->sums.o1;
            l.st_d = p.first->sums.d;
            l.st_k = p.first->sums.k;
            l.st_ok = p.first->sums.ok;
        }
        if (p.second) {
            l.lg_o1 = p.second->sums.o1;
            l.lg_d = p.second->sums.d;
            l.lg_k = p.second->sums.k;
            l.lg_ok = p.second->sums.ok;
        }
        lines.emplace_back(any.order, l);
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ReconLine> out;
    out.reserve(lines.size() + 1);
    for (auto& [o, l] : lines) {
        out.push_back(std::move(l));
    }
    ReconLine grand;
    grand.text = QStringLiteral("ВСЕГО:");
    grand.formatline = 3;
    grand.st_o1 = stAll.o1;
    grand.st_d = stAll.d;
    grand.st_k = stAll.k;
    grand.st_ok = stAll.ok;
    grand.lg_o1 = lgAll.o1;
    grand.lg_d = lgAll.d;
    grand.lg_k = lgAll.k;
    grand.lg_ok = lgAll.ok;
    out.push_back(grand);
    return out;
}

std::vector<ReconItemLine> reconciliationItemLines(const QString& vidb,
                                                   const std::vector<ReconRow>& statement,
                                                   const std::vector<LedgerAggregate>& ledger) {
    Money kindClosing;
    std::map<QString, Money> accountClosing;
    std::map<std::pair<QString, QString>, Money> labelClosing;
    for (const LedgerAggregate& a : ledger) {
        if (a.vidb != vidb) {
            continue;
        }
        kindClosing += a.closing();
        accountClosing[a.sch] += a.closing();
        labelClosing[{a.sch, a.label}] += a.closing();
    }
    // Order within the kind: account (the kind's header first), label (the account's header
    // and line first), rank (label header, items, label total), text.
    using ItemOrder = std::tuple<int, QString, QString, int, QString, QString>;
    std::map<ItemOrder, ReconItemLine> lines;
    Money all;
    bool any = false;
    for (const ReconRow& r : statement) {
        if (r.vidb != vidb) {
            continue;
        }
        any = true;
        all += r.summ_ok;
        const QString text = r.label + u'.' + r.sch;
        auto put = [&](const ItemOrder& o, const ReconItemLine& l) {
            return &lines.try_emplace(o, l).first->second;
        };
        ReconItemLine* h = put({1, r.sch, {}, 0, {}, {}}, {{}, {}, {}, {}, {}, {}, 6});
        (void)h;
        ReconItemLine* acc =
            put({1, r.sch, {}, 1, {}, {}},
                {{}, r.sch + QStringLiteral(" 000"), {}, {}, Money(), accountClosing[r.sch], 5});
        *acc->sum += r.summ_ok;
        put({1, r.sch, r.label, 0, {}, {}}, {{}, text, {}, {}, {}, {}, 2});
        ReconItemLine* item = put({1, r.sch, r.label, 1, r.immat, r.kodmat},
                                  {{}, r.immat, r.kodmat, Quantity(), Money(), {}, 0});
        *item->kol += r.kolm_ok;
        *item->sum += r.summ_ok;
        ReconItemLine* tot =
            put({1, r.sch, r.label, 2, {}, {}}, {{},
                                                 QStringLiteral("Итого по счету") + u'\n' + text,
                                                 {},
                                                 {},
                                                 Money(),
                                                 labelClosing[{r.sch, r.label}],
                                                 4});
        *tot->sum += r.summ_ok;
    }
    std::vector<ReconItemLine> out;
    if (!any) {
        return out;
    }
    out.push_back({vidb, {}, {}, {}, {}, {}, 1});
    for (auto& [o, l] : lines) {
        out.push_back(std::move(l));
    }
    out.push_back({{}, QStringLiteral("ВСЕГО:"), {}, {}, all, kindClosing, 3});
    return out;
}

QStringList reconciliationKinds(const std::vector<ReconRow>& statement) {
    std::set<QString> kinds;
    for (const ReconRow& r : statement) {
        kinds.insert(r.vidb);
    }
    return QStringList(kinds.begin(), kinds.end());
}

QString reconciliationSheetName(const QString& vidb) {
    QString name = QStringLiteral("Сверка по ВБ ") + vidb;
    static const QString barred = QStringLiteral("!;:\\/&?[]%$#@*№");
    name.removeIf([](QChar c) { return barred.contains(c); });
    return name;
}

}  // namespace vorn::materials::inventories
