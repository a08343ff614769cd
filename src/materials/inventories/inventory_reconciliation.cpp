#include "materials/inventories/inventory_reconciliation.h"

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
