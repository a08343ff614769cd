#include "ledger/contract_turnover.h"

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"

#include <map>

namespace vorn::ledger {

namespace {

// The settlement accounts as a condition over an account column.
QString settlementOf(const QString& column) {
    return QStringLiteral("substr(%1, 1, 3) IN ('206', '302')").arg(column);
}

const QString kPostings = QStringLiteral(
    "SELECT d.c_dogovor AS c_dogovor, o.schd AS schd, o.schk AS schk, o.sumop AS sumop "
    "FROM operab o CROSS JOIN documents d");

// The postings of the contracts' settlements, through their documents.
db::SqlCondition postingsOf(const StatementChoice& choice) {
    db::SqlCondition w{
        QStringLiteral("d.counter = o.counter AND coalesce(d.c_dogovor, 0) <> 0 "
                       "AND (%1 OR %2)")
            .arg(settlementOf(QStringLiteral("o.schd")), settlementOf(QStringLiteral("o.schk"))),
        {}};
    w.append(documentChoice(choice));
    return w;
}

struct Sums {
    Money opening;
    Money obligations;
    Money payments;
};

// A posting's side under its contract: +1 an obligation, -1 a payment, 0 neither.
int sideOf(const db::Row& r) {
    const bool debit = contractSettlementAccount(r["schd"].text());
    const bool credit = contractSettlementAccount(r["schk"].text());
    return debit == credit ? 0 : (credit ? 1 : -1);
}

}  // namespace

bool contractSettlementAccount(const QString& sch) {
    return begins(sch, "206") || begins(sch, "302");
}

std::optional<std::vector<ContractTurnoverLine>> contractTurnover(db::Database& db,
                                                                  const StatementChoice& choice,
                                                                  const QDate& balanceDate) {
    std::map<std::int64_t, Sums> sums;
    OpeningQuery q;
    q.postings = kPostings;
    q.postingsWhere = postingsOf(choice);
    q.balances = QStringLiteral(
        "SELECT b.c_dogovor AS c_dogovor, vsum(b.sumd) AS sumd, vsum(b.sumk) AS sumk "
        "FROM ostatb b");
    q.balancesWhere = balanceChoice(choice);
    q.balancesWhere.append({QStringLiteral("coalesce(b.c_dogovor, 0) <> 0 AND ") +
                                settlementOf(QStringLiteral("b.sch")),
                            {}});
    q.balancesTail = QStringLiteral(" GROUP BY b.c_dogovor");
    const auto sources = openingSources(db, openingSpan(balanceDate, choice.from), q);
    if (!sources) {
        return std::nullopt;
    }
    for (const db::Row& r : sources->stored) {
        sums[r["c_dogovor"].integer()].opening += r["sumk"].money() - r["sumd"].money();
    }
    for (const db::Row& r : sources->postings) {
        sums[r["c_dogovor"].integer()].opening +=
            r["sumop"].money() * (sideOf(r) * sources->postingSign);
    }
    db::SqlCondition w = postingsOf(choice);
    w.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    const auto period = db.query(kPostings + QStringLiteral(" WHERE ") + w.sql, w.args);
    if (!period) {
        return std::nullopt;
    }
    for (const db::Row& r : *period) {
        const int side = sideOf(r);
        if (side != 0) {
            Sums& s = sums[r["c_dogovor"].integer()];
            (side > 0 ? s.obligations : s.payments) += r["sumop"].money();
        }
    }

    db::Args orgs;
    for (const int o : choice.organisations) {
        orgs.emplace_back(o);
    }
    const db::SqlCondition mine = db::SqlCondition::in(QStringLiteral("t.c_org"), orgs);
    const auto contracts = db.query(
        QStringLiteral(
            "SELECT t.c_tab, t.ob_name, t.ob_soder, t.ob_date, t.ob_num, t.ob_regnum, "
            "p.numreestr AS numreestr, t.ob_sum, t.ob_date_begin, t.ob_date_end, "
            "(SELECT e.kod FROM table_enumerate2 e WHERE e.gr = '001' AND e.id = t.ob_vid "
            "LIMIT 1) AS kind, "
            "(SELECT e.im FROM table_enumerate e WHERE e.c_tab = t.ob_c_gr LIMIT 1) AS grp "
            // A contract's first further row, the further rows gone through once for all the
            // contracts rather than once for each.
            "FROM table_dogovors t LEFT JOIN (SELECT c_dogovor, min(rowid) AS first FROM "
            "table_dogovors_dop GROUP BY c_dogovor) f ON f.c_dogovor = t.c_tab "
            "LEFT JOIN table_dogovors_dop p ON p.rowid = f.first WHERE ") +
            mine.sql + QStringLiteral(" ORDER BY t.ob_date, t.ob_num, t.c_tab"),
        mine.args);
    if (!contracts) {
        return std::nullopt;
    }
    std::vector<ContractTurnoverLine> out;
    for (const db::Row& r : *contracts) {
        ContractTurnoverLine l;
        l.contract = r["c_tab"].integer();
        l.name = rtrim(r["ob_name"].text());
        l.content = rtrim(r["ob_soder"].text());
        l.date = r["ob_date"].date();
        l.number = rtrim(r["ob_num"].text());
        l.regnum = rtrim(r["ob_regnum"].text());
        l.registry = rtrim(r["numreestr"].text());
        l.sum = r["ob_sum"].money();
        l.begin = r["ob_date_begin"].date();
        l.end = r["ob_date_end"].date();
        l.kind = rtrim(r["kind"].text());
        l.group = rtrim(r["grp"].text());
        if (const auto it = sums.find(l.contract); it != sums.end()) {
            l.opening = it->second.opening;
            l.obligations = it->second.obligations;
            l.payments = it->second.payments;
        }
        l.closing = l.opening + l.obligations - l.payments;
        out.push_back(l);
    }
    return out;
}

db::SqlCondition contractPostings(const StatementChoice& choice, std::int64_t contract,
                                  bool obligations) {
    const QString on =
        settlementOf(obligations ? QStringLiteral("o.schk") : QStringLiteral("o.schd"));
    const QString off =
        settlementOf(obligations ? QStringLiteral("o.schd") : QStringLiteral("o.schk"));
    db::SqlCondition w{
        QStringLiteral("d.counter = o.counter AND d.c_dogovor = ? AND %1 AND NOT %2").arg(on, off),
        {contract}};
    w.append(documentChoice(choice));
    w.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {choice.from, choice.to}});
    return w;
}

}  // namespace vorn::ledger
