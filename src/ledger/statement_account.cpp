#include "ledger/statement_account.h"
#include "ledger/journal_code.h"

#include "ledger/statement_period.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

// The opening as the shared rule reads it: the postings through each side's account index,
// the document by its key; the stored rows through the organisation and date.
OpeningQuery openingQuery(const StatementChoice& choice, const AccountScope& scope) {
    const db::SqlCondition d = scope.condition(QStringLiteral("o.schd"));
    const db::SqlCondition k = scope.condition(QStringLiteral("o.schk"));
    OpeningQuery q;
    q.postings = QStringLiteral(
                     "SELECT vsum(CASE WHEN %1 THEN o.sumop END) AS sumd, "
                     "vsum(CASE WHEN %2 THEN o.sumop END) AS sumk FROM operab o CROSS JOIN "
                     "documents d")
                     .arg(d.sql, k.sql);
    q.postingsArgs = d.args;
    q.postingsArgs.insert(q.postingsArgs.end(), k.args.begin(), k.args.end());
    q.postingsWhere =
        db::SqlCondition::join(scope.touchedBy(), {QStringLiteral("d.counter = o.counter"), {}});
    q.postingsWhere.append(postingChoice(choice));
    q.balances = QStringLiteral("SELECT vsum(b.sumd) AS sumd, vsum(b.sumk) AS sumk FROM ostatb b");
    q.balancesWhere =
        db::SqlCondition::join(balanceChoice(choice), scope.condition(QStringLiteral("b.sch")));
    return q;
}

db::SqlCondition periodQuery(const StatementChoice& choice, const AccountScope& scope) {
    db::SqlCondition where = postingChoice(choice);
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    where.append(scope.touchedBy());
    return {
        QStringLiteral("SELECT d.datdok, (SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok "
                       "LIMIT 1) AS viddok, d.numdok, o.vidb, o.schd, o.schk, o.sumop, o.podrazd, "
                       "o.razdel, o.stat, o.cstat, o.vrash, d.soder FROM documents d CROSS JOIN "
                       "operab o WHERE o.counter = d.counter AND ") +
            where.sql + QStringLiteral(" ORDER BY o.id"),
        where.args};
}

// The statement openingSources runs, as it runs it.
db::SqlCondition composed(const QString& statement, const db::Args& own,
                          const db::SqlCondition& where) {
    db::SqlCondition out{statement + QStringLiteral(" WHERE ") + where.sql, own};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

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
    const auto sources =
        openingSources(db, openingSpan(balanceDate, choice.from), openingQuery(choice, scope));
    if (!sources) {
        return std::nullopt;
    }
    Money od;
    Money ok;
    for (const db::Row& r : sources->stored) {
        od += r["sumd"].money();
        ok += r["sumk"].money();
    }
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
    const db::SqlCondition q = periodQuery(choice, scope);
    const auto rows = db.query(q.sql, q.args);
    if (!rows) {
        return std::nullopt;
    }
    const QString exact = rtrim(scope.code());
    std::vector<std::pair<std::string, AccountStatementRow>> keyed;
    keyed.reserve(rows->size());
    Money td;
    Money tk;
    for (const db::Row& r : *rows) {
        AccountStatementRow p;
        p.datdok = r["datdok"].date();
        p.viddok = rtrim(r["viddok"].text());
        p.numdok = rtrim(r["numdok"].text());
        p.vidb = rtrim(r["vidb"].text());
        const QString schd = rtrim(r["schd"].text());
        const QString schk = rtrim(r["schk"].text());
        const Money sum = r["sumop"].money();
        p.sumd = scope.contains(schd) ? sum : Money{};
        p.sumk = scope.contains(schk) ? sum : Money{};
        td += p.sumd;
        tk += p.sumk;
        p.schd = schd == exact ? QString() : schd;
        p.schk = schk == exact ? QString() : schk;
        p.podrazd = rtrim(r["podrazd"].text());
        p.razdel = rtrim(r["razdel"].text());
        p.stat = rtrim(r["stat"].text());
        p.cstat = rtrim(r["cstat"].text());
        p.vrash = rtrim(r["vrash"].text());
        p.soder = r["soder"].text();
        std::string key = postingOrderKey(p.datdok, p.viddok, p.numdok, schd, schk, p.podrazd,
                                          p.razdel, p.stat, p.cstat, p.vrash);
        keyed.emplace_back(std::move(key), std::move(p));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto [od, ok] = *opening;
    AccountStatement out;
    out.ostnd = od;
    out.ostnk = ok;
    out.obord = td;
    out.obork = tk;
    out.rows.reserve(keyed.size() + 6);
    out.rows.push_back(summary(1, "ост. нач.", od, ok));
    const Netted opened = net(od - ok);
    out.rows.push_back(summary(2, "сальдо н.", opened.debit, opened.credit));
    int n = 0;
    for (auto& k : keyed) {
        k.second.counter = ++n;
        out.rows.push_back(std::move(k.second));
    }
    out.rows.push_back(summary(4, "обороты", td, tk));
    out.rows.push_back(summary(5, "ост. кон.", od + td, ok + tk));
    const Netted closed = net((od + td) - (ok + tk));
    out.rows.push_back(summary(6, "сальдо к.", closed.debit, closed.credit));
    return out;
}

std::vector<std::pair<QString, db::SqlCondition>> accountStatementQueries(
    const StatementChoice& choice, const QString& entered, const QDate& balanceDate) {
    const AccountScope scope(entered);
    const OpeningQuery q = openingQuery(choice, scope);
    const OpeningSpan span = openingSpan(balanceDate, choice.from);
    return {
        {QStringLiteral("period"), periodQuery(choice, scope)},
        {QStringLiteral("opening postings"),
         composed(q.postings, q.postingsArgs,
                  db::SqlCondition::join(q.postingsWhere,
                                         {QStringLiteral("d.datdok >= ? AND d.datdok < ?"),
                                          {span.from, span.before}}))},
        {QStringLiteral("opening balances"),
         composed(q.balances, q.balancesArgs,
                  db::SqlCondition::join(q.balancesWhere,
                                         {QStringLiteral("b.data = ?"), {balanceDate}}))},
    };
}

}  // namespace vorn::ledger
