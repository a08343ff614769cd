/*
 * Builds the settlement card: for each group of budget kind, account and full code the opening
 * balance, the period's debits and credits side by side and the closing balance, then a summary
 * over all groups. Stored balances and the postings that carry them to the period start are added
 * up in a map of groups as debit minus credit, and the period's postings join the same map.
 * Walking it in key order makes the rows and collects the totals and posting pointers the summary
 * needs.
 */
#include "ledger/settlement_card.h"

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// Each label is six characters long, the width of the print's side columns; the blank after
// "Дебет" pads it to the length of "Кредит".
const QString kDebitSide = QStringLiteral("Дебет ");
const QString kCreditSide = QStringLiteral("Кредит");
const QString kTotal = QStringLiteral("Итого:");

// A stored field as its fixed width shows it: cut or padded with blanks.
QString fixed(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

CodeFields fieldsOf(const db::Row& r, const QString& sch) {
    CodeFields f;
    f.statadm = r["statadm"].text();
    f.razdel = r["razdel"].text();
    f.cstat = r["cstat"].text();
    f.vrash = r["vrash"].text();
    f.vidb = rtrim(r["vidb"].text());
    f.sch = sch;
    return f;
}

// With cstatSize 10, statadm 001, razdel 0702, cstat 0110000000 and vrash 244 give
// "001.07020110000000244"; short fields are padded so that each part keeps its place.
QString budgetPart(const CodeFields& f, int cstatSize) {
    return fixed(f.statadm, 3) + u'.' + fixed(f.razdel, 4) + fixed(f.cstat, cstatSize) +
           fixed(f.vrash, 3);
}

QString sideOf(Money n) {
    return n > Money() ? kDebitSide : n < Money() ? kCreditSide : QString();
}
Money absolute(Money n) {
    return n < Money() ? -n : n;
}

struct Posting {
    QDate date;
    QString numdok;
    std::size_t index = 0;
    QString text;
    QString code;  // the corresponding code the summary sums by
    Money sum;
};

struct Group {
    bool opened = false;  // an opening row counted, even one netting to zero
    Money opening;        // debit minus credit
    std::vector<Posting> debits;
    std::vector<Posting> credits;
};

// Budget kind, the account's first six characters, the full code.
using GroupKey = std::tuple<QString, QString, QString>;

// Kind and account are in the full code too, but after the budget part; putting them first makes
// the map, and so the card, sort by kind and account before it.
GroupKey keyOf(const CodeFields& f, int cstatSize) {
    return {f.vidb, f.sch.left(6), cardFullCode(f, cstatSize)};
}

const QString kPostingColumns = QStringLiteral(
    "SELECT o.schd AS schd, o.schk AS schk, o.kspad AS kspad, o.kodad AS kodad, "
    "o.kspak AS kspak, o.kodak AS kodak, o.sumop AS sumop, o.vidb AS vidb, "
    "o.statadm AS statadm, o.razdel AS razdel, o.cstat AS cstat, o.vrash AS vrash");

// The heading stands on the first row only: A 10, B 5 and A 7 give the heading with A 17, a blank
// with B 5, and the total 22. With no postings the heading still gets a row, with a zero sum.
std::vector<CardSummaryRow> sumsBy(const QString& heading, const std::vector<const Posting*>& ps) {
    std::map<QString, Money> byCode;
    Money total;
    for (const Posting* p : ps) {
        byCode[p->code] += p->sum;
        total += p->sum;
    }
    std::vector<CardSummaryRow> out;
    if (byCode.empty()) {
        out.push_back({heading, QString(), Money(), 0});
    }
    for (const auto& [code, sum] : byCode) {
        out.push_back({out.empty() ? heading : QString(), code, sum, 0});
    }
    out.push_back({QString(), kTotal, total, 6});
    return out;
}

}  // namespace

// The account is cut before its blanks are removed, so "302 11 730" becomes "302 11" and then
// "30211"; the other order would let in a digit of the next part.
QString cardFullCode(const CodeFields& f, int cstatSize) {
    return budgetPart(f, cstatSize) + u'.' + f.vidb + u'.' + QString(f.sch.left(6)).remove(u' ') +
           QStringLiteral("000") + QString(20, u' ');
}

// The second dot falls after seven characters: kind 1 and account "302 11 730" make "1.30211730"
// and then "1.30211.730".
QString cardAccountPart(const QString& vidb, const QString& oppositeAccount) {
    const QString part = rtrim(vidb) + u'.' + QString(oppositeAccount).remove(u' ');
    return part.left(7) + u'.' + part.mid(7);
}

std::optional<SettlementCard> settlementCard(db::Database& db, const ActChoice& c, int cstatSize) {
    OpeningQuery q;
    q.postings = kPostingColumns + QStringLiteral(" FROM operab o CROSS JOIN documents d");
    q.postingsWhere = actPostingWhere(c);
    q.balances = QStringLiteral(
        "SELECT b.sch AS sch, b.sumd AS sumd, b.sumk AS sumk, b.vidb AS vidb, "
        "b.statadm AS statadm, b.razdel AS razdel, b.cstat AS cstat, b.vrash AS vrash "
        "FROM ostatb b");
    q.balancesWhere = actBalanceWhere(c);
    const auto sources = openingSources(db, openingSpan(c.balanceDate, c.from), q);
    if (!sources) {
        return std::nullopt;
    }

    std::map<GroupKey, Group> groups;
    for (const db::Row& r : sources->stored) {
        const QString sch = r["sch"].text();
        if (actBalanceAccount(c.account, sch)) {
            Group& g = groups[keyOf(fieldsOf(r, sch), cstatSize)];
            g.opened = true;
            g.opening += r["sumd"].money() - r["sumk"].money();
        }
    }
    for (const db::Row& r : sources->postings) {
        const ActSides sides = actPostingSides(c, r);
        // The sign decides which way a posting moves the opening: with -1 a debit posting of 100
        // lowers it by 100 instead of raising it.
        const Money sum = r["sumop"].money() * sources->postingSign;
        if (sides.debit) {
            Group& g = groups[keyOf(fieldsOf(r, r["schd"].text()), cstatSize)];
            g.opened = true;
            g.opening += sum;
        }
        // Not an else: a posting with both sides in the act counts once for each account.
        if (sides.credit) {
            Group& g = groups[keyOf(fieldsOf(r, r["schk"].text()), cstatSize)];
            g.opened = true;
            g.opening -= sum;
        }
    }

    db::SqlCondition where = actPostingWhere(c);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {c.from, c.to}});
    // The kind's name comes from a subquery with LIMIT 1, because a join to viddokb would repeat a
    // posting, and its sum, if a code stood there twice.
    const auto period = db.query(
        kPostingColumns +
            QStringLiteral(
                ", d.datdok AS datdok, d.koddok AS koddok, d.numdok AS numdok, d.soder AS soder, "
                "(SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) AS viddok "
                "FROM operab o CROSS JOIN documents d WHERE ") +
            where.sql,
        where.args);
    if (!period) {
        return std::nullopt;
    }
    for (const db::Row& r : *period) {
        const ActSides sides = actPostingSides(c, r);
        for (int side : {0, 1}) {
            if (side == 0 ? !sides.debit : !sides.credit) {
                continue;
            }
            // The own account decides the group; the opposite one goes into the text and the
            // summary code.
            const QString own = (side == 0 ? r["schd"] : r["schk"]).text();
            const QString opposite = (side == 0 ? r["schk"] : r["schd"]).text();
            const CodeFields f = fieldsOf(r, own);
            const QString budget = budgetPart(f, cstatSize);
            const QString account = cardAccountPart(f.vidb, opposite);
            // A kind missing from the book of kinds is named by its code, as in the act.
            const QString viddok = r["viddok"].isNull() ? r["koddok"].text() : r["viddok"].text();
            Posting p;
            p.date = r["datdok"].date();
            p.numdok = r["numdok"].text();
            p.index = r.index();
            p.text = QStringList{viddok + QStringLiteral(" № ") + p.numdok,
                                 p.date.toString(QStringLiteral("dd.MM.yyyy")), budget, account,
                                 r["soder"].text()}
                         .join(u'\n');
            p.code = budget + u'.' + account;
            p.sum = r["sumop"].money();
            Group& g = groups[keyOf(f, cstatSize)];
            (side == 0 ? g.debits : g.credits).push_back(std::move(p));
        }
    }

    SettlementCard card;
    Money openingNet;
    Money debitTotal;
    Money creditTotal;
    // These point into the groups' vectors, which must not be resized or sorted again once a
    // pointer is taken.
    std::vector<const Posting*> allDebits;
    std::vector<const Posting*> allCredits;
    // Numbers compare as text, so "10" comes before "9". The row index settles equal dates and
    // numbers, since std::sort doesn't keep their order.
    auto byDate = [](const Posting& a, const Posting& b) {
        return std::tie(a.date, a.numdok, a.index) < std::tie(b.date, b.numdok, b.index);
    };
    for (auto& [key, g] : groups) {
        std::sort(g.debits.begin(), g.debits.end(), byDate);
        std::sort(g.credits.begin(), g.credits.end(), byDate);
        const QString& fullCode = std::get<2>(key);
        card.rows.push_back(
            {QStringLiteral("Счет: ") + fullCode, {}, {}, {}, {}, {}, {}, {}, {}, 1});
        SettlementCardRow opening;
        opening.openingSide = sideOf(g.opening);
        opening.opening = absolute(g.opening);
        // The opening shares the first document row, except that a nonzero one gets a row to
        // itself when the group has no debits.
        const bool ownRow = g.debits.empty() && !g.opening.isZero();
        if (ownRow) {
            card.rows.push_back(opening);
        }
        Money debits;
        Money credits;
        // The longer side sets the row count, and pairing is by position alone: three debits and
        // one credit give three rows, the last two with no credit.
        for (std::size_t k = 0; k < std::max(g.debits.size(), g.credits.size()); ++k) {
            SettlementCardRow row = k == 0 && !ownRow ? opening : SettlementCardRow{};
            if (k < g.debits.size()) {
                row.debitText = g.debits[k].text;
                row.debit = g.debits[k].sum;
                debits += row.debit;
                allDebits.push_back(&g.debits[k]);
            }
            if (k < g.credits.size()) {
                row.creditText = g.credits[k].text;
                row.credit = g.credits[k].sum;
                credits += row.credit;
                allCredits.push_back(&g.credits[k]);
            }
            card.rows.push_back(row);
        }
        // Debit counts as positive: an opening of -50 with debits 30 and credits 10 closes at -30,
        // shown as 30 on the credit side.
        const Money closing = g.opening + debits - credits;
        SettlementCardRow total;
        total.openingSide = kTotal;
        total.debit = debits;
        total.credit = credits;
        total.closingSide = sideOf(closing);
        total.closing = absolute(closing);
        total.formatLine = 2;
        card.rows.push_back(total);
        openingNet += g.opening;
        debitTotal += debits;
        creditTotal += credits;
    }

    // Groups offset each other here: an opening of 100 debit in one and 40 credit in another
    // enters as 60, not as both amounts.
    const Netted open = net(openingNet);
    const Netted close = net(openingNet + debitTotal - creditTotal);
    auto& s = card.summary;
    s.push_back({{}, {}, {}, 4});
    s.push_back(
        {QStringLiteral("Остаток на начало периода:"), QStringLiteral("Дебет:"), open.debit, 0});
    s.push_back({{}, QStringLiteral("Кредит:"), open.credit, 3});
    s.push_back({{}, {}, {}, 0});
    // A posting that debits the own account credits the opposite one, so the debit list is headed
    // by the credit of the corresponding accounts; the credit list below is the reverse.
    for (auto& r : sumsBy(QStringLiteral("С кредита счетов:"), allDebits)) {
        s.push_back(r);
    }
    s.push_back({{}, {}, {}, 0});
    for (auto& r : sumsBy(QStringLiteral("С дебета счетов:"), allCredits)) {
        s.push_back(r);
    }
    s.push_back({{}, {}, {}, 0});
    s.push_back(
        {QStringLiteral("Остаток на конец периода:"), QStringLiteral("Дебет:"), close.debit, 0});
    s.push_back({{}, QStringLiteral("Кредит:"), close.credit, 3});
    s.push_back({{}, {}, {}, 5});
    return card;
}

}  // namespace vorn::ledger
