/*
 * Builds a statement of movement for the accounts under a debit mask and a credit mask.
 * maskMovement gathers the opening balances, the postings before the period and the period's
 * postings of each side, then adds subtotals, turnover and closing balance as rows told apart by
 * `grPos`. Switches indexed by MovementField decide which fields the rows are grouped by, in the
 * SQL and in the reading of its results alike. The statement also keeps each side's condition,
 * which movementDrillDown narrows by a chosen row to list postings.
 */
#include "ledger/mask_movement.h"

#include "ledger/drill_list.h"
#include "ledger/journal_code.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

// `org` and `own` are column prefixes, as postings and balances name the organisation differently:
// "o.doc_" gives o.doc_c_org and "b." gives b.c_org. An unset condition adds nothing, but the
// budget kinds are appended in every case; movementInputMessage is what reports an empty list.
db::SqlCondition statementFilter(const ColumnCondition& organisation, const QStringList& kinds,
                                 const std::array<ColumnCondition, 3>& koran,
                                 const ColumnCondition& means, const QString& org,
                                 const QString& own) {
    db::SqlCondition w;
    if (organisation) {
        w.append(organisation(org + QStringLiteral("c_org")));
    }
    db::Args values;
    for (const QString& k : kinds) {
        values.push_back(k);
    }
    w.append(db::SqlCondition::in(own + QStringLiteral("vidb"), values));
    const std::array<const char*, 3> columns{"koran", "koran2", "koran3"};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (koran[i]) {
            w.append(koran[i](own + QString::fromUtf8(columns[i])));
        }
    }
    if (means) {
        w.append(means(QStringLiteral("coalesce(%1id_means, 0)").arg(own)));
    }
    return w;
}

namespace {

// The first letter of `posting` carries meaning: movementPeriodQuery joins the documents when a
// switched column starts with 'd', so document columns must keep that prefix and no other entry
// may begin with the letter.
struct FieldColumn {
    const char* posting;
    const char* balance;  // nullptr: the stored balances have no such column in the statement
};

// In the order of MovementField.
constexpr std::array<FieldColumn, kMovementFields> kColumns{{
    {"o.razdel", "b.razdel"}, {"o.podrazd", "b.podrazd"},
    {"o.stat", "b.stat"},     {"o.cstat", "b.cstat"},
    {"o.vrash", "b.vrash"},   {"o.schd", nullptr},
    {"o.schk", nullptr},      {"o.vidb", nullptr},
    {"d.datdok", nullptr},    {"d.koddok", nullptr},
    {"d.numdok", nullptr},    {"d.soder", nullptr},
    {"d.rsch", nullptr},      {"o.koran", nullptr},
    {"o.koran2", nullptr},    {"o.koran3", nullptr},
    {"o.statan", nullptr},    {"o.statan2", nullptr},
    {"o.statan3", nullptr},   {"coalesce(o.id_means, 0)", nullptr},
}};

// The fields the opening balances can be split by. openingQuery builds SQL from `balance` for
// those switched on, so a field added here needs a column there.
constexpr std::array kClassification{MovementField::Razdel, MovementField::Podrazd,
                                     MovementField::Stat, MovementField::Cstat,
                                     MovementField::Vrash};
constexpr std::array kDocument{MovementField::Datdok, MovementField::Koddok, MovementField::Numdok};

// Past every character in the collation's order: the upper end of the codes that begin with a
// text.
const QString kPastEvery = QString::fromUcs4(U"\U0010FFFF", 1);

QString shortDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

QString alias(int field) {
    return QStringLiteral("f%1").arg(field);
}

// The filter both the postings and the stored balances pass: the organisation (of the document
// for a posting, as the posting holds it), the budget kinds, the three analytics and the type
// of means.
db::SqlCondition filterOver(const MovementChoice& choice, const QString& org, const QString& own) {
    return statementFilter(choice.organisation, choice.kinds, choice.koran, choice.means, org, own);
}

// With the document "d" joined, or over the postings alone, which their account indexes give
// with the organisation and date.
db::SqlCondition postingFilter(const MovementChoice& choice, bool withDocument) {
    db::SqlCondition w;
    if (withDocument) {
        w.append({QStringLiteral("d.counter = o.counter"), {}});
    }
    w.append(filterOver(choice, QStringLiteral("o.doc_"), QStringLiteral("o.")));
    return w;
}

const QString& mask(const MovementChoice& choice, bool debit) {
    return debit ? choice.debitMask : choice.creditMask;
}

// The common filter plus the side's account under its mask. A posting with both accounts under
// their masks meets both sides, and so counts once as debit and once as credit.
db::SqlCondition sideOf(const MovementChoice& choice, bool debit, bool withDocument) {
    db::SqlCondition w = postingFilter(choice, withDocument);
    w.append(maskCondition(debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk"),
                           mask(choice, debit)));
    return w;
}

db::SqlCondition movementPeriod(const MovementChoice& choice) {
    return {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {choice.from, choice.to}};
}

// Merges rows that agree on kind, administrator and field values. The index stores positions
// because the vector may move its rows as it grows; for the same reason the reference from at()
// holds only until the next call. Sorting `rows` makes the positions wrong, so it must come after
// the last at().
struct Grouped {
    std::vector<MovementRow> rows;
    std::map<QStringList, std::size_t> index;

    MovementRow& at(const MovementRow& key) {
        QStringList k{QString::number(key.grPos), key.statadm};
        for (const QString& f : key.fields) {
            k << f;
        }
        const auto [it, fresh] = index.try_emplace(k, rows.size());
        if (fresh) {
            rows.push_back(key);
        }
        return rows[it->second];
    }
};

}  // namespace

// Sums one side's postings of the period by administrator and each switched field. A field that is
// off is missing from both the select and the grouping, so postings differing only in it merge;
// with all off, one row per administrator remains.
db::SqlCondition movementPeriodQuery(const MovementChoice& choice, const MovementSwitches& switches,
                                     bool debit) {
    QStringList select{QStringLiteral("o.statadm AS statadm")};
    QStringList group{QStringLiteral("o.statadm")};
    for (int f = 0; f < kMovementFields; ++f) {
        if (switches[f]) {
            const QString column = QString::fromUtf8(kColumns[f].posting);
            select << column + QStringLiteral(" AS ") + alias(f);
            group << column;
        }
    }
    if (switches[int(MovementField::Koddok)]) {
        select << QStringLiteral(
            "(SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) AS viddok");
    }
    if (switches[int(MovementField::IdMeans)]) {
        select << QStringLiteral(
            "(SELECT e.kod FROM table_enumerate e WHERE e.gr = '010' AND e.c_tab = o.id_means "
            "LIMIT 1) AS meanstype");
    }
    select << QStringLiteral("vsum(o.sumop) AS s");
    // The documents are read only for a field of theirs; the period is the postings' own.
    bool withDocument = false;
    for (int f = 0; f < kMovementFields; ++f) {
        withDocument = withDocument || (switches[f] && kColumns[f].posting[0] == 'd');
    }
    // The accounts under the mask are few, and the period is a small part of each one's
    // postings. So the accounts come first, each found by one step in the side's index (each
    // account of the range once, as the collation tells them apart), and then each account's
    // postings of the period by organisation, kind and date; the side's condition is kept
    // whole, which keeps the rows exactly those under the mask.
    const QString side = debit ? QStringLiteral("schd") : QStringLiteral("schk");
    // The fixed part of the mask: "302 11 000" gives "302 11". It must be the same head that
    // maskCondition uses, or the walk over the accounts would miss some that the condition admits.
    const QString head = mask(choice, debit)
                             .leftJustified(10, QLatin1Char(' '), true)
                             .left(maskLength(mask(choice, debit)));
    db::SqlCondition where = sideOf(choice, debit, withDocument);
    where.append(movementPeriod(choice));
    // The recursive part starts at the smallest account of the range and steps to the next greater
    // one until min() finds none and gives NULL. That last row joins nothing, as equality with
    // NULL is never true. CROSS JOIN makes SQLite keep the written table order, which puts the
    // accounts first. The condition's text is joined on after arg(), so a percent sign in it is
    // not taken for a marker.
    db::SqlCondition q{
        QStringLiteral("WITH RECURSIVE a(sch) AS (SELECT min(x.%1) FROM operab x WHERE x.%1 >= ? "
                       "AND x.%1 < ? UNION ALL SELECT (SELECT min(x.%1) FROM operab x WHERE x.%1 "
                       "> a.sch AND x.%1 < ?) FROM a WHERE a.sch IS NOT NULL) SELECT ")
                .arg(side) +
            select.join(QStringLiteral(", ")) +
            (withDocument ? QStringLiteral(" FROM a CROSS JOIN operab o CROSS JOIN documents d")
                          : QStringLiteral(" FROM a CROSS JOIN operab o")) +
            QStringLiteral(" WHERE o.%1 = a.sch AND ").arg(side) + where.sql +
            QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", ")),
        {head, head + kPastEvery, head + kPastEvery}};
    // Arguments bind by position, so the three bounds of the recursive part go before those of the
    // condition.
    q.args.insert(q.args.end(), where.args.begin(), where.args.end());
    return q;
}

namespace {

// The period's postings of one side, summed over the switched fields.
bool collectPeriod(db::Database& db, const MovementChoice& choice, const MovementSwitches& switches,
                   bool debit, Grouped& into) {
    const db::SqlCondition q = movementPeriodQuery(choice, switches, debit);
    const auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return false;
    }
    for (const db::Row& r : *rows) {
        MovementRow key;
        key.grPos = 3;
        key.statadm = r["statadm"].text();
        for (int f = 0; f < kMovementFields; ++f) {
            if (!switches[f]) {
                continue;
            }
            const db::Value& v = r[alias(f)];
            if (f == int(MovementField::Datdok)) {
                key.datdok = v.date();
                // Written year first, so that byKeys, which compares fields as text, puts the rows
                // in date order.
                key.fields[f] = key.datdok.toString(Qt::ISODate);
            } else if (f == int(MovementField::IdMeans)) {
                key.idMeans = int(v.integer());
                key.fields[f] = QString::number(key.idMeans);
            } else {
                key.fields[f] = v.text();
            }
        }
        if (switches[int(MovementField::Koddok)]) {
            key.viddok = r["viddok"].text();
        }
        if (switches[int(MovementField::IdMeans)]) {
            key.meanstype = r["meanstype"].text();
        }
        // Both sides are collected into the same Grouped, so a debit group and a credit group with
        // equal fields share one row, each adding to its own sum.
        MovementRow& row = into.at(key);
        (debit ? row.sumd : row.sumk) += r["s"].money();
    }
    return true;
}

// Describes the opening: one total of postings per side, and the stored balances by
// classification. The posting conditions hold no dates; `dateColumn` names the column for them.
// `n` is needed because a total without GROUP BY gives one row even when nothing matched.
OpeningQuery openingQuery(const MovementChoice& choice, const MovementSwitches& switches) {
    OpeningQuery q;
    q.postings =
        QStringLiteral("SELECT vsum(o.sumop) AS sumd, NULL AS sumk, count(*) AS n FROM operab o");
    q.postingsWhere = sideOf(choice, true, false);
    q.morePostings =
        QStringLiteral("SELECT NULL AS sumd, vsum(o.sumop) AS sumk, count(*) AS n FROM operab o");
    q.morePostingsWhere = sideOf(choice, false, false);
    q.dateColumn = QStringLiteral("o.doc_datdok");

    // Each stored row gives its debit balance to the debit side when its account is under the
    // debit mask, its credit balance to the credit side under the credit mask.
    const db::SqlCondition d = maskCondition(QStringLiteral("b.sch"), choice.debitMask);
    const db::SqlCondition k = maskCondition(QStringLiteral("b.sch"), choice.creditMask);
    QStringList select{QStringLiteral("b.statadm AS statadm")};
    for (MovementField f : kClassification) {
        if (switches[int(f)]) {
            select << QString::fromUtf8(kColumns[int(f)].balance) + QStringLiteral(" AS ") +
                          alias(int(f));
        }
    }
    // With debit mask "302 00 000" and credit mask "205 00 000", a balance on 302 11 730 keeps its
    // debit and shows 0 as credit.
    select << QStringLiteral("CASE WHEN %1 THEN b.sumd ELSE 0 END AS sumd").arg(d.sql)
           << QStringLiteral("CASE WHEN %1 THEN b.sumk ELSE 0 END AS sumk").arg(k.sql);
    q.balances = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM ostatb b");
    // The masks' arguments are needed twice, here for the CASE expressions and again for the WHERE
    // below, both times debit first.
    q.balancesArgs = d.args;
    q.balancesArgs.insert(q.balancesArgs.end(), k.args.begin(), k.args.end());
    q.balancesWhere = filterOver(choice, QStringLiteral("b."), QStringLiteral("b."));
    db::SqlCondition either{
        QStringLiteral("(") + d.sql + QStringLiteral(") OR (") + k.sql + QStringLiteral(")"),
        d.args};
    either.args.insert(either.args.end(), k.args.begin(), k.args.end());
    q.balancesWhere.append(either);
    return q;
}

// `grPos` tells which summary it is: 1 the opening, 2 the movement before the period, 4 the
// turnover, 5 the closing balance. Detail rows use 0 for the opening and 3 for the period, and
// section subtotals share the 3.
MovementRow summary(int grPos, const QString& text) {
    MovementRow r;
    r.grPos = grPos;
    r.grItog = 2;
    r.field(MovementField::Soder) = text;
    return r;
}

// The sort of the detail rows: the kind, the administrator, then the document and the
// classification parts in the scheme's order; rows equal on these follow the remaining
// grouping fields, so that one choice always gives one order.
std::vector<int> sortOrder(MovementScheme scheme) {
    std::vector<int> order;
    const auto add = [&](auto fields) {
        for (MovementField f : fields) {
            order.push_back(int(f));
        }
    };
    if (scheme == MovementScheme::Free) {
        add(kClassification);
        add(kDocument);
    } else {
        add(kDocument);
        add(kClassification);
    }
    // Switched-off fields are empty in the rows being sorted, so they compare equal and never
    // decide the order; listing them all costs nothing in correctness.
    for (int f = 0; f < kMovementFields; ++f) {
        if (std::find(order.begin(), order.end(), f) == order.end()) {
            order.push_back(f);
        }
    }
    return order;
}

QString sectionGroup(const MovementRow& r) {
    return r.field(MovementField::Razdel).left(2);
}

}  // namespace

// Counts the leading characters that an account must share with the mask, zeros at the end being
// open: "302 00 000" or a bare "302" gives 3, "302 11 000" gives 6, "302 11 700" gives 8 and "302
// 11 730" gives 10. The widest case is tested first, since "302 00 000" would pass the later tests
// too.
int maskLength(const QString& mask) {
    const QString m = mask.leftJustified(10, QLatin1Char(' '), true);
    const QString tail = m.mid(4, 6);
    if (tail == QLatin1String("00 000") || tail.trimmed().isEmpty()) {
        return 3;
    }
    if (m.mid(7, 3) == QLatin1String("000")) {
        return 6;
    }
    if (m.mid(8, 2) == QLatin1String("00")) {
        return 8;
    }
    return 10;
}

db::SqlCondition maskCondition(const QString& column, const QString& mask) {
    const int n = maskLength(mask);
    return prefixCondition(column, mask.leftJustified(10, QLatin1Char(' '), true).left(n));
}

db::SqlCondition prefixCondition(const QString& column, const QString& head) {
    // The range finds the accounts in the column's index. The same range compared byte for byte
    // keeps the test exact where the collation would pass over blanks: within it every account
    // begins with the head, and past it only an account that begins with the head and then the
    // last character there is needs its first characters compared.
    const QString past = head + kPastEvery;
    // The arguments follow the markers: the range in the column's collation, the same range in
    // bytes, then the head for substr. For the head "302 11", account 302 11 730 lies within both
    // ranges and 302 12 000 is past their upper end.
    return {QStringLiteral("(%1 >= ? AND %1 < ? AND %1 >= ? COLLATE BINARY AND (%1 < ? COLLATE "
                           "BINARY OR substr(%1, 1, %2) = ?))")
                .arg(column)
                .arg(head.size()),
            {head, past, head, past, head}};
}

// Free switches nothing on here, because maskMovement then takes the switches from the choice
// itself.
MovementSwitches schemeSwitches(MovementScheme scheme) {
    MovementSwitches s{};
    switch (scheme) {
        case MovementScheme::BySections:
            for (MovementField f : kClassification) {
                s[int(f)] = true;
            }
            break;
        case MovementScheme::ByDocuments:
            s.fill(true);
            break;
        case MovementScheme::Free:
            break;
    }
    return s;
}

// Joins the document whatever the switches say, because movementDrillDown adds conditions on d.
// columns to the saved result.
db::SqlCondition movementSide(const MovementChoice& choice, bool debit) {
    db::SqlCondition w = sideOf(choice, debit, true);
    w.append(movementPeriod(choice));
    return w;
}

// Gives the message to show, or nothing when there is a budget kind and both dates are valid.
// maskMovement does not repeat these tests, so they belong before it.
std::optional<QString> movementInputMessage(const MovementChoice& choice) {
    if (choice.kinds.isEmpty()) {
        return QStringLiteral(
            "Список видов бюджета пуст: не выбран ни один вид бюджета. Ведомость не построена.");
    }
    if (!choice.from.isValid() || !choice.to.isValid()) {
        return QStringLiteral("Не задан период: укажите обе даты. Ведомость не построена.");
    }
    return std::nullopt;
}

// Returns nothing when a read fails. The rows are appended in their final order: opening details,
// opening total, movement before the period, period rows, turnover, closing. The closing balance
// and the differences are computed from the finished rows, so those steps must stay last.
std::optional<MovementStatement> maskMovement(db::Database& db, const MovementChoice& choice) {
    MovementStatement out;
    out.switches =
        choice.scheme == MovementScheme::Free ? choice.switches : schemeSwitches(choice.scheme);
    const MovementSwitches& on = out.switches;
    const bool withText = on[int(MovementField::Soder)];
    out.saveWhere1 = movementSide(choice, true);
    out.saveWhere2 = movementSide(choice, false);

    const auto sources =
        openingSources(db, openingSpan(choice.balanceDate, choice.from), openingQuery(choice, on));
    if (!sources) {
        return std::nullopt;
    }

    Grouped opening;
    for (const db::Row& r : sources->stored) {
        const Money d = r["sumd"].money();
        const Money k = r["sumk"].money();
        // The CASE columns can leave a row with nothing: one under the debit mask alone that has
        // only a credit balance arrives as 0 and 0.
        if (d.isZero() && k.isZero()) {
            continue;
        }
        MovementRow key;
        key.grPos = 0;
        key.statadm = r["statadm"].text();
        for (MovementField f : kClassification) {
            if (on[int(f)]) {
                key.field(f) = r[alias(int(f))].text();
            }
        }
        if (withText) {
            key.field(MovementField::Soder) = QStringLiteral("ост. 1.01");
        }
        MovementRow& row = opening.at(key);
        row.sumd += d;
        row.sumk += k;
    }

    std::optional<MovementRow> before;
    for (const db::Row& r : sources->postings) {
        // The count separates a total over no postings from postings that cancel out to 0; the
        // latter still create the row.
        if (r["n"].integer() == 0) {
            continue;
        }
        if (!before) {
            before =
                summary(2, withText ? QStringLiteral("до ") + shortDate(choice.from) : QString());
        }
        // The sign comes with the opening sources, so the same sums can be added to the stored
        // balances or taken off them.
        before->sumd += r["sumd"].money() * sources->postingSign;
        before->sumk += r["sumk"].money() * sources->postingSign;
    }

    Grouped period;
    if (!collectPeriod(db, choice, on, true, period) ||
        !collectPeriod(db, choice, on, false, period)) {
        return std::nullopt;
    }

    // A choice that finds nothing gives a statement without rows, not a frame of zero totals; its
    // switches and conditions stay set.
    if (opening.rows.empty() && !before && period.rows.empty()) {
        return out;
    }

    const std::vector<int> order = sortOrder(choice.scheme);
    const auto byKeys = [&](const MovementRow& a, const MovementRow& b) {
        if (a.statadm != b.statadm) {
            return a.statadm < b.statadm;
        }
        for (int f : order) {
            if (a.fields[f] != b.fields[f]) {
                return a.fields[f] < b.fields[f];
            }
        }
        return false;
    };

    std::vector<MovementRow>& rows = out.rows;
    std::stable_sort(opening.rows.begin(), opening.rows.end(), byKeys);
    MovementRow opened = summary(1, QStringLiteral("на начало года"));
    for (const MovementRow& r : opening.rows) {
        rows.push_back(r);
        opened.sumd += r.sumd;
        opened.sumk += r.sumk;
    }
    // With opening details present the caption follows the Soder switch; without them it stays.
    // The next row works the same way, keeping its caption when there were no earlier postings.
    if (!opening.rows.empty() && !withText) {
        opened.field(MovementField::Soder).clear();
    }
    rows.push_back(opened);
    rows.push_back(before ? *before : summary(2, QStringLiteral("до ") + shortDate(choice.from)));

    MovementRow turnover = summary(4, withText ? QStringLiteral("обороты") : QString());
    for (const MovementRow& r : period.rows) {
        turnover.sumd += r.sumd;
        turnover.sumk += r.sumk;
    }
    if (choice.scheme == MovementScheme::BySections) {
        // Each section group of the period: its detail rows, then the subtotals of its sections,
        // then its own.
        struct Keyed {
            QString group;
            int sort;
            MovementRow row;
        };
        std::vector<Keyed> keyed;
        std::map<std::tuple<int, QString, QString>, std::size_t> totals;
        // Adds a row to its subtotal, created on first use. The key holds the level, so a section
        // 0100 and the group 0100 remain two totals. `totals` keeps positions because `keyed`
        // grows meanwhile, and they hold only until the sort below.
        const auto addTo = [&](int sort, const MovementRow& r, const QString& razdel) {
            const auto [it, fresh] = totals.try_emplace({sort, r.statadm, razdel}, keyed.size());
            if (fresh) {
                MovementRow t;
                t.grPos = 3;
                t.grItog = sort == 1 ? 3 : 4;
                t.statadm = r.statadm;
                t.field(MovementField::Razdel) = razdel;
                keyed.push_back({sectionGroup(r), sort, t});
            }
            keyed[it->second].row.sumd += r.sumd;
            keyed[it->second].row.sumk += r.sumk;
        };
        for (const MovementRow& r : period.rows) {
            keyed.push_back({sectionGroup(r), 0, r});
        }
        for (const MovementRow& r : period.rows) {
            addTo(1, r, r.field(MovementField::Razdel));
            addTo(2, r, sectionGroup(r) + QStringLiteral("00"));
        }
        // Within a group the details come first, then the section subtotals, then the group's own:
        // rows of 0113, subtotal 0113, subtotal 0100.
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            if (a.group != b.group) {
                return a.group < b.group;
            }
            if (a.sort != b.sort) {
                return a.sort < b.sort;
            }
            return byKeys(a.row, b.row);
        });
        for (Keyed& k : keyed) {
            rows.push_back(std::move(k.row));
        }
    } else {
        std::stable_sort(period.rows.begin(), period.rows.end(), byKeys);
        rows.insert(rows.end(), period.rows.begin(), period.rows.end());
    }
    if (!period.rows.empty()) {
        rows.push_back(turnover);
    }

    MovementRow closing = summary(5, QStringLiteral("остаток на ") + shortDate(choice.to));
    for (const MovementRow& r : rows) {
        // Opening details are already inside row 1, and the period's details and subtotals inside
        // row 4, so adding them would count them twice. An opening of 100 debit, an earlier
        // movement of 30 credit and a turnover of 50 debit and 20 credit close at 150 and 50, a
        // difference of 100.
        if (r.grPos == 1 || r.grPos == 2 || r.grPos == 4) {
            closing.sumd += r.sumd;
            closing.sumk += r.sumk;
        }
    }
    rows.push_back(closing);

    int counter = 0;
    for (MovementRow& r : rows) {
        r.razn = r.sumd - r.sumk;
        r.counter = ++counter;
    }
    return out;
}

// The column picks the saved condition of its side and the row narrows it. Only period rows and
// the turnover open a list; opening, earlier and closing rows give nothing, and neither does a
// position other than the two sums.
std::optional<db::SqlCondition> movementDrillDown(const MovementStatement& statement,
                                                  const MovementRow& row, int position,
                                                  const MovementSwitches& now,
                                                  const QString& enumerate) {
    using F = MovementField;
    if (position != kDebitPosition && position != kCreditPosition) {
        return std::nullopt;
    }
    if (row.grPos != 3 && row.grPos != 4) {
        return std::nullopt;
    }
    db::SqlCondition w = position == kDebitPosition ? statement.saveWhere1 : statement.saveWhere2;
    const QString razdel = rtrim(row.field(F::Razdel));
    // Tested before `grItog`, because the turnover row carries the summary value 2, which the last
    // branch refuses.
    if (row.grPos == 4) {
        // The period's turnover: every posting of the side.
    } else if (row.grItog == 3) {
        w.append({QStringLiteral("rtrim(o.razdel) = ?"), {razdel}});
    } else if (row.grItog == 4) {
        // A group subtotal holds a made-up section such as 0100, so only its first two characters,
        // 01, are compared.
        w.append({QStringLiteral("substr(o.razdel, 1, 2) = ?"), {razdel.left(2)}});
    } else if (row.grItog == 0) {
        // A field the row was not grouped by is empty and narrows nothing.
        for (const auto& [field, column] :
             {std::pair{F::Vidb, "o.vidb"}, std::pair{F::Razdel, "o.razdel"},
              std::pair{F::Podrazd, "o.podrazd"}, std::pair{F::Stat, "o.stat"},
              std::pair{F::Cstat, "o.cstat"}, std::pair{F::Vrash, "o.vrash"},
              std::pair{F::Schd, "o.schd"}, std::pair{F::Schk, "o.schk"},
              std::pair{F::Koddok, "d.koddok"}, std::pair{F::Numdok, "d.numdok"},
              std::pair{F::Rsch, "d.rsch"}}) {
            const QString value = rtrim(row.field(field));
            if (!value.isEmpty()) {
                w.append({QStringLiteral("rtrim(%1) = ?").arg(QLatin1String(column)), {value}});
            }
        }
        if (row.datdok.isValid()) {
            w.append({QStringLiteral("d.datdok = ?"), {row.datdok}});
        }
        // An analytic whose switch is on keeps its empty value: the row stands for the
        // postings without it.
        for (const auto& [field, column] :
             {std::pair{F::Koran, "o.koran"}, std::pair{F::Koran2, "o.koran2"},
              std::pair{F::Koran3, "o.koran3"}, std::pair{F::Statan, "o.statan"},
              std::pair{F::Statan2, "o.statan2"}, std::pair{F::Statan3, "o.statan3"}}) {
            // `now` should hold the switches the row was grouped by: a field that was off then is
            // empty as well, and with its switch on here it would narrow the list to postings
            // without that analytic.
            if (now[int(field)]) {
                w.append({QStringLiteral("rtrim(coalesce(%1, '')) = ?").arg(QLatin1String(column)),
                          {rtrim(row.field(field))}});
            }
        }
        // Compared through the same coalesce as in the grouping, so a row with 0 finds the
        // postings that have no type of means.
        if (now[int(F::IdMeans)]) {
            w.append({QStringLiteral("coalesce(o.id_means, 0) = ?"), {row.idMeans}});
        }
    } else {
        return std::nullopt;
    }
    return postingsDrillList(w, enumerate);
}

}  // namespace vorn::ledger
