#include "ledger/offbalance.h"

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"

#include <map>

namespace vorn::ledger {

namespace {

db::Args valuesOf(const QStringList& codes) {
    db::Args out;
    for (const QString& c : codes) {
        out.push_back(c);
    }
    return out;
}

// A side of the accounts over the postings alone, through that side's account index.
db::SqlCondition sideOf(const StatementChoice& choice, const QStringList& accounts, bool debit) {
    db::SqlCondition w = db::SqlCondition::in(
        debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk"), valuesOf(accounts));
    w.append(postingChoice(choice));
    return w;
}

// Each side's sums by account and item.
QString sideSelect(bool debit) {
    return debit ? QStringLiteral(
                       "SELECT o.schd AS sch, o.kodad AS item, vsum(o.sumop) AS sumd, "
                       "NULL AS sumk FROM operab o")
                 : QStringLiteral(
                       "SELECT o.schk AS sch, o.kodak AS item, NULL AS sumd, "
                       "vsum(o.sumop) AS sumk FROM operab o");
}

QString sideGroup(bool debit) {
    return debit ? QStringLiteral(" GROUP BY o.schd, o.kodad")
                 : QStringLiteral(" GROUP BY o.schk, o.kodak");
}

struct Sums {
    Money opening;
    Money receipt;
    Money disbursement;
};
using Key = std::pair<QString, QString>;  // account, item

void add(std::map<Key, Sums>& into, const db::Row& r, Money Sums::*debit, Money Sums::*credit,
         int sign) {
    Sums& s = into[{rtrim(r["sch"].text()), rtrim(r["item"].text())}];
    s.*debit += r["sumd"].money() * sign;
    if (credit) {
        s.*credit += r["sumk"].money() * sign;
    } else {
        s.*debit -= r["sumk"].money() * sign;
    }
}

}  // namespace

std::optional<QStringList> offBalanceAccounts(db::Database& db, int year) {
    const auto rows = db.query(
        u"SELECT DISTINCT rtrim(sch) AS sch FROM schetab WHERE fl_year = ? AND length(rtrim(sch)) "
        u"= 3 "
        u"ORDER BY 1",
        {year});
    if (!rows) {
        return std::nullopt;
    }
    QStringList out;
    for (const db::Row& r : *rows) {
        out << r["sch"].text();
    }
    return out;
}

std::optional<std::vector<OffBalanceLine>> offBalance(db::Database& db,
                                                      const StatementChoice& choice,
                                                      const QDate& balanceDate, int year,
                                                      int kodorg) {
    const auto accounts = offBalanceAccounts(db, year);
    if (!accounts) {
        return std::nullopt;
    }
    std::vector<OffBalanceLine> out;
    if (accounts->isEmpty()) {
        return out;
    }
    std::map<Key, Sums> sums;

    OpeningQuery q;
    q.postings = sideSelect(true);
    q.postingsWhere = sideOf(choice, *accounts, true);
    q.postingsTail = sideGroup(true);
    q.morePostings = sideSelect(false);
    q.morePostingsWhere = sideOf(choice, *accounts, false);
    q.morePostingsTail = sideGroup(false);
    q.dateColumn = QStringLiteral("o.doc_datdok");
    q.balances = QStringLiteral(
        "SELECT b.sch AS sch, b.kodan AS item, vsum(b.sumd) AS sumd, "
        "vsum(b.sumk) AS sumk FROM ostatb b");
    q.balancesWhere = balanceChoice(choice);
    q.balancesWhere.append(db::SqlCondition::in(QStringLiteral("b.sch"), valuesOf(*accounts)));
    q.balancesTail = QStringLiteral(" GROUP BY b.sch, b.kodan");
    const auto sources = openingSources(db, openingSpan(balanceDate, choice.from), q);
    if (!sources) {
        return std::nullopt;
    }
    for (const db::Row& r : sources->stored) {
        add(sums, r, &Sums::opening, nullptr, 1);
    }
    for (const db::Row& r : sources->postings) {
        add(sums, r, &Sums::opening, nullptr, sources->postingSign);
    }
    for (const bool debit : {true, false}) {
        db::SqlCondition w = sideOf(choice, *accounts, debit);
        w.append(postingPeriod(choice));
        const auto rows = db.query(
            sideSelect(debit) + QStringLiteral(" WHERE ") + w.sql + sideGroup(debit), w.args);
        if (!rows) {
            return std::nullopt;
        }
        for (const db::Row& r : *rows) {
            add(sums, r, &Sums::receipt, &Sums::disbursement, 1);
        }
    }

    // The names: the accounts' of the year's chart, the items' of the organisation's book of
    // the account's analytic kind.
    const auto nameOf = [&](const QString& account, const QString& item) -> QString {
        const auto v =
            item.isEmpty()
                ? db.scalar(u"SELECT imsch FROM schetab WHERE fl_year = ? AND sch = ? LIMIT 1",
                            {year, account})
                : db.scalar(
                      u"SELECT a.im FROM schetab c JOIN spanalb k ON k.c_org = ? AND "
                      u"k.kod = c.an JOIN analb a ON a.c_an = k.c_tab AND a.kodan = ? "
                      u"WHERE c.fl_year = ? AND c.sch = ? LIMIT 1",
                      {kodorg, item, year, account});
        return v && !v->isNull() ? rtrim(v->text()) : QString();
    };
    std::size_t totalAt = 0;
    for (const auto& [key, s] : sums) {
        if (s.opening.isZero() && s.receipt.isZero() && s.disbursement.isZero()) {
            continue;
        }
        if (out.empty() || out[totalAt].account != key.first) {
            totalAt = out.size();
            out.push_back({true, key.first, {}, nameOf(key.first, {}), {}, {}, {}, {}});
        }
        const Money closing = s.opening + s.receipt - s.disbursement;
        // What no item holds counts on the account's line alone.
        if (!key.second.isEmpty()) {
            out.push_back({false, key.first, key.second, nameOf(key.first, key.second), s.opening,
                           s.receipt, s.disbursement, closing});
        }
        OffBalanceLine& total = out[totalAt];
        total.opening += s.opening;
        total.receipt += s.receipt;
        total.disbursement += s.disbursement;
        total.closing += closing;
    }
    return out;
}

db::SqlCondition offBalancePostings(const StatementChoice& choice, const OffBalanceLine& line,
                                    bool receipt) {
    db::SqlCondition w{QStringLiteral("d.counter = o.counter"), {}};
    w.append(sideOf(choice, {line.account}, receipt));
    w.append(postingPeriod(choice));
    if (!line.total) {
        w.append({QStringLiteral("rtrim(%1) = ?")
                      .arg(receipt ? QStringLiteral("o.kodad") : QStringLiteral("o.kodak")),
                  {line.item}});
    }
    return w;
}

}  // namespace vorn::ledger
