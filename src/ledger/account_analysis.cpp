#include "ledger/account_analysis.h"

#include "ledger/journal_code.h"
#include "ledger/statement_account.h"

namespace vorn::ledger {

namespace {

// The scope's side and the choice over the postings alone, which the side's account index
// gives with the organisation and date.
db::SqlCondition sideOf(const StatementChoice& choice, const AccountScope& scope, bool debit) {
    db::SqlCondition w =
        scope.condition(debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk"));
    w.append(postingChoice(choice));
    w.append(postingPeriod(choice));
    return w;
}

bool readSide(db::Database& db, const StatementChoice& choice, const AccountScope& scope,
              bool debit, int year, std::vector<AnalysisLine>& into, Money& total) {
    const db::SqlCondition w = sideOf(choice, scope, debit);
    const QString other = debit ? QStringLiteral("o.schk") : QStringLiteral("o.schd");
    const auto rows = db.query(
        QStringLiteral("SELECT %1 AS kor, vsum(o.sumop) AS s, (SELECT c.imsch FROM schetab c "
                       "WHERE c.fl_year = ? AND c.sch = %1 LIMIT 1) AS im FROM operab o WHERE ")
                .arg(other) +
            w.sql + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(other),
        [&] {
            db::Args a{year};
            a.insert(a.end(), w.args.begin(), w.args.end());
            return a;
        }());
    if (!rows) {
        return false;
    }
    for (const db::Row& r : *rows) {
        AnalysisLine l;
        l.account = rtrim(r["kor"].text());
        l.name = rtrim(r["im"].text());
        l.sum = r["s"].money();
        total += l.sum;
        into.push_back(std::move(l));
    }
    return true;
}

}  // namespace

std::optional<AccountAnalysis> accountAnalysis(db::Database& db, const StatementChoice& choice,
                                               const QString& entered, const QDate& balanceDate,
                                               int year) {
    const AccountScope scope(entered);
    const auto opening = accountOpening(db, choice, scope, balanceDate);
    if (!opening) {
        return std::nullopt;
    }
    AccountAnalysis out;
    const Netted opened = net(opening->first - opening->second);
    out.openingDebit = opened.debit;
    out.openingCredit = opened.credit;
    if (!readSide(db, choice, scope, true, year, out.debits, out.debitTurnover) ||
        !readSide(db, choice, scope, false, year, out.credits, out.creditTurnover)) {
        return std::nullopt;
    }
    const Netted closed =
        net(opening->first - opening->second + out.debitTurnover - out.creditTurnover);
    out.closingDebit = closed.debit;
    out.closingCredit = closed.credit;
    return out;
}

std::vector<AnalysisRow> analysisRows(const AccountAnalysis& a) {
    using K = AnalysisRow::Kind;
    std::vector<AnalysisRow> out;
    out.push_back({K::Balance,
                   0,
                   {},
                   QStringLiteral("Сальдо на начало периода"),
                   a.openingDebit,
                   a.openingCredit});
    out.push_back(
        {K::Heading, 0, {}, QStringLiteral("Обороты по дебету с кредита счетов"), {}, {}});
    for (const AnalysisLine& l : a.debits) {
        out.push_back({K::Correspondent, 1, l.account, l.name, l.sum, {}});
    }
    out.push_back({K::Total, 1, {}, QStringLiteral("Итого оборот по дебету"), a.debitTurnover, {}});
    out.push_back({K::Heading, 0, {}, QStringLiteral("Обороты по кредиту в дебет счетов"), {}, {}});
    for (const AnalysisLine& l : a.credits) {
        out.push_back({K::Correspondent, 2, l.account, l.name, {}, l.sum});
    }
    out.push_back(
        {K::Total, 0, {}, QStringLiteral("Итого оборот по кредиту"), {}, a.creditTurnover});
    out.push_back({K::Balance,
                   0,
                   {},
                   QStringLiteral("Сальдо на конец периода"),
                   a.closingDebit,
                   a.closingCredit});
    return out;
}

db::SqlCondition analysisPostings(const StatementChoice& choice, const QString& entered, bool debit,
                                  const QString& correspondent) {
    const AccountScope scope(entered);
    db::SqlCondition w{QStringLiteral("d.counter = o.counter"), {}};
    w.append(sideOf(choice, scope, debit));
    w.append({QStringLiteral("rtrim(%1) = ?")
                  .arg(debit ? QStringLiteral("o.schk") : QStringLiteral("o.schd")),
              {rtrim(correspondent)}});
    return w;
}

}  // namespace vorn::ledger
