/*
 * Gathers postings and stored balances into sums per analytic item, and per document unless the
 * statement is collapsed, then turns them into sorted lines with a total. Period postings give
 * turnovers; stored balances and the signed postings up to the period's start give the opening.
 * All three sources must build the same item key, or one item would split into several lines.
 * Amounts stay gross in the maps and are netted when a line is made. Empty lines are dropped
 * before the total is formed, and the sort key alone puts documents, groups, items and the total
 * in their places.
 */
#include "ledger/statement_analytic.h"
#include "ledger/journal_code.h"

#include "ledger/period_balance.h"
#include "ledger/statement_account.h"
#include "ledger/statement_period.h"
#include "platform/db/functions.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// Opening debit and credit (od, ok) and turnover debit and credit (td, tk) of one key, kept gross
// so that sums of several groups can be added before netting.
struct Sums {
    Money od;
    Money ok;
    Money td;
    Money tk;
    void add(const Sums& o) {
        od += o.od;
        ok += o.ok;
        td += o.td;
        tk += o.tk;
    }
};

// An item, with its group when the statement is split by groups.
using ItemKey = std::tuple<QString, QString, QString>;
// A document line: date, kind code, number, budget kind and the item.
using DocKey = std::tuple<QDate, QString, QString, QString, ItemKey>;

// The side of a posting that the statement reads it on: the debit when its debit account is
// in the scope, else the credit.
struct Side {
    QString kind;
    QString code;
    QString group;
};
// The credit branch is taken without a test of its own: it relies on the queries having chosen
// just postings that touch the scope. Codes are trimmed on the right here because they become
// parts of map keys.
Side sideOf(const AccountScope& scope, const db::Row& r) {
    const QString schd = rtrim(r["schd"].text());
    if (scope.contains(schd)) {
        return {rtrim(r["kspad"].text()), rtrim(r["kodad"].text()), group(schd)};
    }
    return {rtrim(r["kspak"].text()), rtrim(r["kodak"].text()), group(rtrim(r["schk"].text()))};
}

// Unlike sideOf, this looks at both accounts. A posting of 100.00 inside the scope on both sides
// gives 100.00 to td and to tk, all under its debit item, so that item's balance doesn't move.
Sums turnovers(const AccountScope& scope, const db::Row& r) {
    const Money sum = r["sumop"].money();
    Sums s;
    s.td = scope.contains(rtrim(r["schd"].text())) ? sum : Money{};
    s.tk = scope.contains(rtrim(r["schk"].text())) ? sum : Money{};
    return s;
}

// An empty item sets no condition, whatever the kind. A stored balance has one kind and item,
// while a posting may carry the pair on either side, hence the pair is bound twice.
db::SqlCondition itemCondition(const AnalyticChoice& c, bool balances) {
    const QString item = c.item.trimmed();
    if (item.isEmpty()) {
        return {};
    }
    const QString kind = c.kind.trimmed();
    if (balances) {
        return {QStringLiteral("b.an = ? AND b.kodan = ?"), {kind, item}};
    }
    return {QStringLiteral("((o.kspad = ? AND o.kodad = ?) OR (o.kspak = ? AND o.kodak = ?))"),
            {kind, item, kind, item}};
}

// The period's dates are not included; analyticPeriodQuery appends them.
db::SqlCondition postingWhere(const AnalyticChoice& c, const AccountScope& scope) {
    db::SqlCondition w = postingChoice(c.base);
    w.append(scope.touchedBy());
    w.append(itemCondition(c, false));
    return w;
}

const char* const kPostingFields = "o.schd, o.schk, o.sumop, o.kspad, o.kodad, o.kspak, o.kodak";

// The postings that carry the stored balances to the period's start, and those balances. The
// months the database keeps hold every column the postings are read and chosen by, but not the
// correspondent analytics; the postings of a span before the balance date are read as they
// stand.
OpeningQuery openingQuery(const AnalyticChoice& c, const AccountScope& scope,
                          const OpeningSpan& span) {
    OpeningQuery q;
    q.postings = QStringLiteral("SELECT ") + QLatin1String(kPostingFields) +
                 QStringLiteral(" FROM operab o");
    q.postingsWhere = scope.touchedBy();
    q.postingsWhere.append(postingChoice(c.base));
    q.dateColumn = QStringLiteral("o.doc_datdok");
    // This must come before the months copy postingsWhere below, or they would be read for all
    // items while the postings are read for one.
    q.postingsWhere.append(itemCondition(c, false));
    if (c.base.koran.isEmpty() && span.sign > 0) {
        // The result has the same column names as the postings, with the sum under sumop, so a
        // month's row passes through sideOf and turnovers like a single posting. Grouping by all
        // six account and item columns keeps apart what those two functions tell apart.
        q.months = QStringLiteral(
            "SELECT o.schd, o.schk, sum(o.kop) / 100.0 AS sumop, o.kspad, o.kodad, o.kspak, "
            "o.kodak FROM operab_months o");
        q.monthsWhere = q.postingsWhere;
        q.monthsTail =
            QStringLiteral(" GROUP BY o.schd, o.schk, o.kspad, o.kodad, o.kspak, o.kodak");
        q.monthColumn = QStringLiteral("o.month");
    }
    // The rows are read unsummed, as each must still be filed under its own item and account
    // group.
    q.balances = QStringLiteral("SELECT b.sch, b.an, b.kodan, b.sumd, b.sumk FROM ostatb b");
    q.balancesWhere =
        db::SqlCondition::join(balanceChoice(c.base), scope.condition(QStringLiteral("b.sch")));
    q.balancesWhere.append(itemCondition(c, true));
    return q;
}

// The name of an item in the organisation's reference; " зп - " and its kind's name for the
// salary item "зп".
class ItemNames {
public:
    ItemNames(db::Database& db, int organisation) : db_(db), org_(organisation) {}
    QString operator()(const QString& kind, const QString& code) {
        const auto key = std::pair{kind, code};
        // Blank results are kept too, so a pair with no name, or whose query failed, is asked for
        // once and shows an empty name without failing the statement.
        const auto it = names_.find(key);
        if (it != names_.end()) {
            return it->second;
        }
        QString name;
        // The salary item takes its name from the kind's own entry, so the code is not part of the
        // query. In both queries the lowest c_tab wins where several entries match.
        if (code.trimmed() == QStringLiteral("зп")) {
            const auto v = db_.scalar(
                u"SELECT im FROM spanalb WHERE c_org = ? AND kod = ? ORDER BY c_tab LIMIT 1",
                {org_, kind});
            if (v && !v->isNull()) {
                name = QStringLiteral(" зп - ") + rtrim(v->text());
            }
        } else {
            const auto v = db_.scalar(
                u"SELECT an.im FROM spanalb sp JOIN analb an ON an.c_an = sp.c_tab WHERE "
                u"sp.c_org = ? AND sp.kod = ? AND an.kodan = ? ORDER BY an.c_tab LIMIT 1",
                {org_, kind, code});
            if (v && !v->isNull()) {
                name = rtrim(v->text());
            }
        }
        names_.emplace(key, name);
        return name;
    }

private:
    db::Database& db_;
    int org_;
    std::map<std::pair<QString, QString>, QString> names_;
};

// Opening and closing are netted, turnovers are not. With od 100.00, ok 30.00, td 20.00 and tk
// 120.00 the opening is 70.00 and the closing -30.00, a credit balance.
void netLine(AnalyticRow& r, const Sums& s) {
    const Netted opening = net(s.od - s.ok);
    const Netted closing = net(s.od + s.td - s.ok - s.tk);
    r.ostnd = opening.debit;
    r.ostnk = opening.credit;
    r.sumd = s.td;
    r.sumk = s.tk;
    r.ostkd = closing.debit;
    r.ostkk = closing.credit;
}

// Both turnovers are tested on their own, so a line with 50.00 on each side stays although it
// changes no balance.
bool allZero(const AnalyticRow& r) {
    return r.ostnd - r.ostnk == Money{} && r.sumd == Money{} && r.sumk == Money{} &&
           r.ostkd - r.ostkk == Money{};
}

// The fields are appended from the most to the least significant. The numbers used here have one
// digit, so they sort as text just as they would by value. The item goes by its name, not its
// code; a group's documents (id 2) precede its own line (id 4), and an item's line over its groups
// (pos 2) follows them.
std::string orderKey(const AnalyticRow& r, const AnalyticChoice& c) {
    std::string key;
    db::appendSortKey(QString::number(r.it).toStdString(), key);
    db::appendSortKey(r.im.toStdString(), key);
    if (c.byGroup) {
        db::appendSortKey(QString::number(r.pos).toStdString(), key);
        db::appendSortKey(r.vidr.toStdString(), key);
    }
    if (!c.collapsed) {
        db::appendSortKey(QString::number(r.id).toStdString(), key);
        // The ISO form, year first, sorts as text in date order.
        db::appendSortKey(r.datdok.isValid() ? r.datdok.toString(Qt::ISODate).toStdString() : "",
                          key);
        db::appendSortKey(r.viddok.toStdString(), key);
        db::appendSortKey(r.numdok.toStdString(), key);
    }
    return key;
}

}  // namespace

// A single budget kind stands before the account; otherwise a "0" takes its place and the kinds
// are listed in brackets.
QString analyticStatementTitle(const QString& singleKind, const QString& entered,
                               const QString& kindsText) {
    const QString head = QStringLiteral("Аналитическая справка по счету   ");
    if (!singleKind.isEmpty()) {
        return head + singleKind + QLatin1Char(' ') + entered;
    }
    return head + QStringLiteral("0 ") + entered + QStringLiteral(" (Бюджеты: ") + kindsText +
           QLatin1Char(')');
}

// An invalid date prints as blanks between dots, so the line keeps its shape.
QString analyticStatementPeriod(const QDate& from, const QDate& to) {
    auto text = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QStringLiteral("  .  .  ");
    };
    return QStringLiteral("за период с: ") + text(from) + QStringLiteral(" по: ") + text(to);
}

db::SqlCondition analyticPeriodQuery(const AnalyticChoice& c) {
    const AccountScope scope(c.entered);
    db::SqlCondition where = postingWhere(c, scope);
    where.append(postingPeriod(c.base));
    // The join condition sits in the WHERE, so a posting without a matching document is left out.
    // The text before the condition has no placeholders, which lets its arguments be passed on as
    // they are.
    return {QStringLiteral("SELECT d.datdok, d.koddok, d.numdok, o.vidb, ") +
                QLatin1String(kPostingFields) +
                QStringLiteral(" FROM operab o CROSS JOIN documents d WHERE d.counter = o.counter "
                               "AND ") +
                where.sql + QStringLiteral(" ORDER BY o.id"),
            where.args};
}

std::vector<std::pair<QString, db::SqlCondition>> analyticOpeningQueries(const AnalyticChoice& c,
                                                                         const QDate& balanceDate) {
    const AccountScope scope(c.entered);
    const OpeningSpan span = openingSpan(balanceDate, c.base.from);
    const OpeningQuery q = openingQuery(c, scope, span);
    // The tail has to follow the dates, as it may hold a GROUP BY. The span includes its first day
    // but not span.before.
    auto over = [&](const QString& head, const db::SqlCondition& where, const QString& column,
                    const QString& tail) {
        const db::SqlCondition w = db::SqlCondition::join(
            where, {QStringLiteral("%1 >= ? AND %1 < ?").arg(column), {span.from, span.before}});
        return db::SqlCondition{head + QStringLiteral(" WHERE ") + w.sql + tail, w.args};
    };
    std::vector<std::pair<QString, db::SqlCondition>> out{
        {QStringLiteral("opening postings"),
         over(q.postings, q.postingsWhere, q.dateColumn, q.postingsTail)}};
    if (!q.months.isEmpty()) {
        out.push_back({QStringLiteral("opening months"),
                       over(q.months, q.monthsWhere, q.monthColumn, q.monthsTail)});
    }
    return out;
}

std::optional<std::vector<AnalyticRow>> analyticStatement(db::Database& db, const AnalyticChoice& c,
                                                          const QDate& balanceDate) {
    const AccountScope scope(c.entered);
    // Without the split the group is left empty in every key, which merges an item's account
    // groups into one line.
    auto itemKey = [&](const QString& kind, const QString& code, const QString& grp) {
        return ItemKey{kind, code, c.byGroup ? grp : QString()};
    };
    std::map<ItemKey, Sums> items;
    std::map<DocKey, Sums> docs;

    // a and b: the period's postings.
    const db::SqlCondition period = analyticPeriodQuery(c);
    const auto rows = db.query(period.sql, period.args);
    if (!rows) {
        return std::nullopt;
    }
    for (const db::Row& r : *rows) {
        const Side side = sideOf(scope, r);
        const Sums s = turnovers(scope, r);
        const ItemKey key = itemKey(side.kind, side.code, side.group);
        items[key].add(s);
        if (!c.collapsed) {
            // Postings that share date, kind, number, budget kind and item add up to one document
            // line; a document touching two items gets two.
            docs[DocKey{r["datdok"].date(), rtrim(r["koddok"].text()), rtrim(r["numdok"].text()),
                        rtrim(r["vidb"].text()), key}]
                .add(s);
        }
    }

    // c and d: the stored balances and the postings that carry them to the period's start.
    const OpeningSpan span = openingSpan(balanceDate, c.base.from);
    const auto sources = openingSources(db, span, openingQuery(c, scope, span));
    if (!sources) {
        return std::nullopt;
    }
    for (const db::Row& r : sources->stored) {
        Sums s;
        s.od = r["sumd"].money();
        s.ok = r["sumk"].money();
        items[itemKey(rtrim(r["an"].text()), rtrim(r["kodan"].text()),
                      group(rtrim(r["sch"].text())))]
            .add(s);
    }
    // What were turnovers before the period become its opening: they go to od and ok, and td and
    // tk stay zero. A sign of -1 takes them back out of the stored balance.
    for (const db::Row& r : sources->postings) {
        const Side side = sideOf(scope, r);
        const Sums t = turnovers(scope, r);
        Sums s;
        s.od = t.td * sources->postingSign;
        s.ok = t.tk * sources->postingSign;
        items[itemKey(side.kind, side.code, side.group)].add(s);
    }

    // Item names come from the first chosen organisation, also when several are chosen, and from
    // number 0 when none is.
    ItemNames names(db, c.base.organisations.empty() ? 0 : c.base.organisations.front());
    DocumentKindNames kindName(db);

    std::vector<AnalyticRow> lines;
    auto itemLine = [&](const ItemKey& key, const Sums& s, int pos) {
        AnalyticRow r;
        r.it = 1;
        r.id = 4;
        r.pos = pos;
        r.an1 = std::get<0>(key);
        r.an = std::get<1>(key);
        r.im = names(r.an1, r.an);
        r.vidr = std::get<2>(key);
        netLine(r, s);
        return r;
    };
    for (const auto& [key, s] : items) {
        lines.push_back(itemLine(key, s, 1));
    }
    std::vector<AnalyticRow> totals;  // of each item over its groups
    if (c.byGroup) {
        std::map<std::pair<QString, QString>, Sums> overGroups;
        // The groups are added gross and netted once: a group with 100.00 debit and one with 30.00
        // credit give an item line of 70.00 debit.
        for (const auto& [key, s] : items) {
            overGroups[{std::get<0>(key), std::get<1>(key)}].add(s);
        }
        for (const auto& [item, s] : overGroups) {
            AnalyticRow r = itemLine(ItemKey{item.first, item.second, QString()}, s, 2);
            if (c.collapsed) {
                r.vidr = QStringLiteral("Ит");
            }
            lines.push_back(r);
        }
    }
    for (const auto& [key, s] : docs) {
        AnalyticRow r;
        r.it = 1;
        r.id = 2;
        r.pos = 1;
        r.datdok = std::get<0>(key);
        r.viddok = kindName(std::get<1>(key));
        r.numdok = std::get<2>(key);
        r.vidb = std::get<3>(key);
        const ItemKey& item = std::get<4>(key);
        r.an1 = std::get<0>(item);
        r.an = std::get<1>(item);
        r.im = names(r.an1, r.an);
        r.vidr = std::get<2>(item);
        // A document line carries its turnovers; split by groups, also what they leave, as a
        // balance of their own.
        r.sumd = s.td;
        r.sumk = s.tk;
        // The balance shown is that of the document alone, with no opening in it: turnovers of
        // 80.00 and 50.00 leave 30.00.
        if (c.byGroup) {
            const Netted closing = net(s.td - s.tk);
            r.ostkd = closing.debit;
            r.ostkk = closing.credit;
        }
        lines.push_back(r);
    }
    // This has to precede the total, which decides by the lines that remain whether it is blank or
    // shown at all.
    if (!c.withEmpty) {
        lines.erase(std::remove_if(lines.begin(), lines.end(), allZero), lines.end());
    }

    // The total of the item-level lines, each netted column summed as it stands.
    AnalyticRow total;
    total.it = 2;
    total.id = 4;
    total.pos = c.collapsed ? 1 : 2;
    total.im = QStringLiteral("Итого");
    bool any = false;
    bool anyItemLine = false;
    for (const AnalyticRow& r : lines) {
        if (r.id != 4) {
            continue;
        }
        anyItemLine = true;
        // Split by groups, just the lines over the groups (pos 2) count, since adding the group
        // lines would double each amount. Items closing at 100.00 debit and 40.00 credit total
        // 100.00 and 40.00, not 60.00.
        if (r.pos != (c.byGroup ? 2 : 1)) {
            continue;
        }
        any = true;
        total.ostnd += r.ostnd;
        total.ostnk += r.ostnk;
        total.sumd += r.sumd;
        total.sumk += r.sumk;
        total.ostkd += r.ostkd;
        total.ostkk += r.ostkk;
    }
    // A collapsed statement ends with a total in any case, marked blank when nothing was added. A
    // full one gets it if any item or group line remains, even when group openings of 50.00 debit
    // and 50.00 credit cancelled out and their item line was dropped.
    if (c.collapsed) {
        total.blank = !any;
        lines.push_back(total);
    } else if (anyItemLine) {
        lines.push_back(total);
    }

    std::vector<std::pair<std::string, AnalyticRow>> keyed;
    keyed.reserve(lines.size());
    for (AnalyticRow& r : lines) {
        // The key is read from r before the pair's constructor moves the row, as std::move by
        // itself moves nothing.
        keyed.emplace_back(orderKey(r, c), std::move(r));
    }
    // Lines with equal keys, such as two collapsed items of the same name, keep the order they
    // were added in, which for items is that of the map.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AnalyticRow> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) {
        out.push_back(std::move(k.second));
    }
    return out;
}

}  // namespace vorn::ledger
