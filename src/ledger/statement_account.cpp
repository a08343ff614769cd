/*
 * Builds the account statement in one pass. accountOpening adds the stored balances and the signed
 * postings between the balance date and the period's start; accountStatement puts that opening
 * ahead of the listed postings, sums their turnovers as they arrive and derives the closing rows
 * from both. The account scope decides which amount column a posting fills.
 * accountStatementQueries uses the same condition builders but takes no database: it composes the
 * statements with their arguments, so a change to a shared condition reaches the statement and
 * this list alike.
 */
#include "ledger/statement_account.h"
#include "ledger/journal_code.h"

#include "ledger/statement_period.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

// Whether the months the database keeps hold what the opening reads: each side's account,
// the organisation, the budget kind and the month, but not the correspondent analytics; and
// the postings of a span before the balance date are read as they stand.
bool monthsHold(const StatementChoice& choice, const OpeningSpan& span) {
    return choice.koran.isEmpty() && span.sign > 0;
}

// The opening as the shared rule reads it: each side's postings from that side's account
// index alone, which holds their organisation and date (a posting with both sides in the scope
// counts on both), the whole months from the turnovers kept by month where those hold the
// choice; the stored rows through the organisation and date.
OpeningQuery openingQuery(const StatementChoice& choice, const AccountScope& scope,
                          const OpeningSpan& span) {
    // The two sides differ just in the account column they test; the choice's conditions follow
    // the scope's, and the arguments keep that order.
    auto side = [&](const char* column) {
        db::SqlCondition w = scope.condition(QString::fromUtf8(column));
        w.append(postingChoice(choice));
        return w;
    };
    OpeningQuery q;
    // Each side fills its own sum and gives NULL for the other, so the results carry the same
    // column names and accountOpening reads them in one loop.
    q.postings = QStringLiteral("SELECT vsum(o.sumop) AS sumd, NULL AS sumk FROM operab o");
    q.postingsWhere = side("o.schd");
    q.morePostings = QStringLiteral("SELECT NULL AS sumd, vsum(o.sumop) AS sumk FROM operab o");
    q.morePostingsWhere = side("o.schk");
    q.dateColumn = QStringLiteral("o.doc_datdok");
    if (monthsHold(choice, span)) {
        // The months hold hundredths, so a sum of 12345 reads as 123.45. The table takes the alias
        // o as operab does, which lets the postings' conditions serve here unchanged.
        q.months =
            QStringLiteral("SELECT sum(o.kop) / 100.0 AS sumd, NULL AS sumk FROM operab_months o");
        q.monthsWhere = q.postingsWhere;
        q.moreMonths =
            QStringLiteral("SELECT NULL AS sumd, sum(o.kop) / 100.0 AS sumk FROM operab_months o");
        q.moreMonthsWhere = q.morePostingsWhere;
        q.monthColumn = QStringLiteral("o.month");
    }
    q.balances = QStringLiteral("SELECT vsum(b.sumd) AS sumd, vsum(b.sumk) AS sumk FROM ostatb b");
    q.balancesWhere =
        db::SqlCondition::join(balanceChoice(choice), scope.condition(QStringLiteral("b.sch")));
    return q;
}

// The period's postings on each side of the scope.
std::vector<db::SqlCondition> periodSides(const StatementChoice& choice,
                                          const AccountScope& scope) {
    // The choice and the dates go to each side's condition separately, because the debits and the
    // credits are listed by a query each.
    std::vector<db::SqlCondition> out = scope.sides();
    for (db::SqlCondition& side : out) {
        side.append(postingChoice(choice));
        side.append(postingPeriod(choice));
    }
    return out;
}

// The statement openingSources runs, as it runs it.
db::SqlCondition composed(const QString& statement, const db::Args& own,
                          const db::SqlCondition& where) {
    // The statement's own arguments come first, as its placeholders stand before those of the
    // WHERE; swapping them would bind values to the wrong conditions.
    db::SqlCondition out{statement + QStringLiteral(" WHERE ") + where.sql, own};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

// The label travels in numdok, the id tells which summary row it is, and the counter keeps its
// default of 1.
AccountStatementRow summary(int id, const char* label, Money d, Money k) {
    AccountStatementRow r;
    r.id = id;
    r.numdok = QString::fromUtf8(label);
    r.sumd = d;
    r.sumk = k;
    return r;
}

}  // namespace

QString accountStatementTitle(const QString& entered) {
    return QStringLiteral("Ведомость операций по счету  ") + entered;
}

std::optional<std::pair<Money, Money>> accountOpening(db::Database& db,
                                                      const StatementChoice& choice,
                                                      const AccountScope& scope,
                                                      const QDate& balanceDate) {
    const OpeningSpan span = openingSpan(balanceDate, choice.from);
    const auto sources = openingSources(db, span, openingQuery(choice, scope, span));
    if (!sources) {
        return std::nullopt;
    }
    Money od;
    Money ok;
    for (const db::Row& r : sources->stored) {
        od += r["sumd"].money();
        ok += r["sumk"].money();
    }
    // The sign turns the postings to the direction of the span: with a stored debit of 100.00 and
    // postings of 30.00, a sign of 1 gives 130.00 and a sign of -1 gives 70.00.
    for (const db::Row& r : sources->postings) {
        od += r["sumd"].money() * sources->postingSign;
        ok += r["sumk"].money() * sources->postingSign;
    }
    return std::pair{od, ok};
}

std::optional<AccountStatement> accountStatement(db::Database& db, const StatementChoice& choice,
                                                 const QString& entered, const QDate& balanceDate) {
    const AccountScope scope(entered);
    const auto opening = accountOpening(db, choice, scope, balanceDate);
    if (!opening) {
        return std::nullopt;
    }
    const QString exact = rtrim(scope.code());
    Money td;
    Money tk;
    const auto [od, ok] = *opening;
    AccountStatement out;
    out.ostnd = od;
    out.ostnk = ok;
    out.rows.push_back(summary(1, "ост. нач.", od, ok));
    // Row 1 and ostnd/ostnk keep both sides in full; row 2 shows just their difference. An opening
    // of 100.00 debit and 30.00 credit passes 70.00 to net.
    const Netted opened = net(od - ok);
    out.rows.push_back(summary(2, "сальдо н.", opened.debit, opened.credit));
    int n = 0;
    // A side's code and what it is to the scope, kept while the rows hold the same text: rows
    // next to each other mostly share their accounts.
    struct Code {
        QString text;
        bool in = false;
        bool exact = false;
    };
    const auto know = [&](Code& c, const QString& sch) {
        // This compares the strings' shared storage, not their text: equal text in separate
        // storage is merely looked up again. The copy kept in c.text holds that storage alive, so
        // it can't be reused for another code, even after the row's string is moved out. The null
        // test forces the first lookup.
        if (c.text.isNull() || !c.text.isSharedWith(sch)) {
            c.text = sch;
            c.in = scope.contains(sch);
            c.exact = sch == exact;
        }
        return c;
    };
    Code debit;
    Code credit;
    // The reserve covers the postings, the two opening rows already present and the three rows
    // added after them.
    const bool listed = listPostings(
        db, periodSides(choice, scope), journalRange(choice),
        [&](std::size_t rows) { out.rows.reserve(rows + 6); },
        [&](PeriodStatementRow& l) {
            // Both codes are looked up before any field is moved out of the row, since the
            // accounts are moved further down.
            const Code d = know(debit, l.schd);
            const Code k = know(credit, l.schk);
            AccountStatementRow& p = out.rows.emplace_back();
            p.counter = ++n;
            p.datdok = l.datdok;
            p.viddok = std::move(l.viddok);
            p.numdok = std::move(l.numdok);
            p.vidb = std::move(l.vidb);
            // A posting with both accounts in the scope shows its sum in both columns and adds to
            // both turnovers, leaving the net balance as it was.
            p.sumd = d.in ? l.sumop : Money{};
            p.sumk = k.in ? l.sumop : Money{};
            td += p.sumd;
            tk += p.sumk;
            if (!d.exact) {
                p.schd = std::move(l.schd);
            }
            if (!k.exact) {
                p.schk = std::move(l.schk);
            }
            p.podrazd = std::move(l.podrazd);
            p.razdel = std::move(l.razdel);
            p.stat = std::move(l.stat);
            p.cstat = std::move(l.cstat);
            p.vrash = std::move(l.vrash);
            p.soder = std::move(l.soder);
        });
    // A failed listing may have left some rows behind; the whole statement is dropped rather than
    // returned in part.
    if (!listed) {
        return std::nullopt;
    }
    out.obord = td;
    out.obork = tk;
    out.rows.push_back(summary(4, "обороты", td, tk));
    // Opening 100.00 and 30.00 with turnovers 50.00 and 20.00 close at 150.00 and 50.00 here, and
    // row 6 nets the difference of 100.00.
    out.rows.push_back(summary(5, "ост. кон.", od + td, ok + tk));
    const Netted closed = net((od + td) - (ok + tk));
    out.rows.push_back(summary(6, "сальдо к.", closed.debit, closed.credit));
    return out;
}

std::vector<std::pair<QString, db::SqlCondition>> accountStatementQueries(
    const StatementChoice& choice, const QString& entered, const QDate& balanceDate) {
    const AccountScope scope(entered);
    const OpeningSpan span = openingSpan(balanceDate, choice.from);
    const OpeningQuery q = openingQuery(choice, scope, span);
    // The span includes its first day and excludes span.before. The months further down take the
    // same two bounds on their own column.
    const db::SqlCondition days{QStringLiteral("%1 >= ? AND %1 < ?").arg(q.dateColumn),
                                {span.from, span.before}};
    // The names below are tied to positions in this list, so a change in the order
    // postingListQueries returns must be matched here.
    const std::vector<db::SqlCondition> listing =
        postingListQueries(periodSides(choice, scope), journalRange(choice));
    std::vector<std::pair<QString, db::SqlCondition>> out{
        {QStringLiteral("period debits"), listing.at(0)},
        {QStringLiteral("period credits"), listing.at(1)},
        {QStringLiteral("period documents"), listing.at(2)},
        {QStringLiteral("period documents counted"), listing.at(3)},
        {QStringLiteral("period documents in range"), listing.at(4)},
        {QStringLiteral("opening debits"),
         composed(q.postings, q.postingsArgs, db::SqlCondition::join(q.postingsWhere, days))},
        {QStringLiteral("opening credits"),
         composed(q.morePostings, q.morePostingsArgs,
                  db::SqlCondition::join(q.morePostingsWhere, days))},
        {QStringLiteral("opening balances"),
         composed(q.balances, q.balancesArgs,
                  db::SqlCondition::join(q.balancesWhere,
                                         {QStringLiteral("b.data = ?"), {balanceDate}}))},
    };
    // The months are empty when monthsHold refused them, and then no month statements are listed.
    if (!q.months.isEmpty()) {
        const db::SqlCondition months{QStringLiteral("%1 >= ? AND %1 < ?").arg(q.monthColumn),
                                      {span.from, span.before}};
        out.push_back(
            {QStringLiteral("opening debit months"),
             composed(q.months, q.monthsArgs, db::SqlCondition::join(q.monthsWhere, months))});
        out.push_back({QStringLiteral("opening credit months"),
                       composed(q.moreMonths, q.moreMonthsArgs,
                                db::SqlCondition::join(q.moreMonthsWhere, months))});
    }
    return out;
}

}  // namespace vorn::ledger
