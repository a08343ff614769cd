#include "ledger/cash_movement.h"

#include "ledger/journal_code.h"

#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// The cash accounts through the side's account index.
db::SqlCondition cashSide(const QString& column) {
    return {column + QStringLiteral(" >= '201' AND ") + column + QStringLiteral(" < '202'"), {}};
}

db::SqlCondition sideOf(const StatementChoice& choice, bool debit) {
    db::SqlCondition w = cashSide(debit ? QStringLiteral("o.schd") : QStringLiteral("o.schk"));
    w.append(postingChoice(choice));
    w.append(postingPeriod(choice));
    return w;
}

db::Args valuesOf(const QStringList& codes) {
    db::Args out;
    for (const QString& c : codes) {
        out.push_back(c);
    }
    return out;
}

using Key = std::tuple<QString, QString, QString, QString, QString>;

Key keyOf(const db::Row& r) {
    return {rtrim(r["vidb"].text()), rtrim(r["razdel"].text()), rtrim(r["cstat"].text()),
            rtrim(r["vrash"].text()), rtrim(r["stat"].text())};
}

const QString kCodes = QStringLiteral(
    "%1vidb AS vidb, %1razdel AS razdel, %1cstat AS cstat, "
    "%1vrash AS vrash, %1stat AS stat");
const QString kGroup = QStringLiteral(" GROUP BY %1vidb, %1razdel, %1cstat, %1vrash, %1stat");

}  // namespace

std::optional<std::vector<CashMovementLine>> cashMovement(db::Database& db,
                                                          const StatementChoice& choice, int year,
                                                          const CashMovementSwitches& switches) {
    std::map<Key, CashMovementLine> lines;
    const auto add = [&](const QString& sql, const db::Args& args, Money CashMovementLine::*into,
                         const char* column) {
        const auto rows = db.query(sql, args);
        if (!rows) {
            return false;
        }
        for (const db::Row& r : *rows) {
            const Key k = keyOf(r);
            CashMovementLine& l = lines[k];
            std::tie(l.vidb, l.razdel, l.cstat, l.vrash, l.stat) = k;
            l.*into += r[QString::fromLatin1(column)].money();
        }
        return true;
    };
    for (const bool debit : {true, false}) {
        const db::SqlCondition w = sideOf(choice, debit);
        if (!add(QStringLiteral("SELECT ") + kCodes.arg(QStringLiteral("o.")) +
                     QStringLiteral(", vsum(o.sumop) AS s FROM operab o WHERE ") + w.sql +
                     kGroup.arg(QStringLiteral("o.")),
                 w.args, debit ? &CashMovementLine::receipt : &CashMovementLine::disbursement,
                 "s")) {
            return std::nullopt;
        }
    }
    if (switches.yearOpening) {
        db::SqlCondition w = balanceChoice(choice);
        w.append(cashSide(QStringLiteral("b.sch")));
        w.append({QStringLiteral("b.data = ?"), {QDate(year, 1, 1)}});
        const auto rows = db.query(
            QStringLiteral("SELECT ") + kCodes.arg(QStringLiteral("b.")) +
                QStringLiteral(", vsum(b.sumd) AS d, vsum(b.sumk) AS k FROM ostatb b WHERE ") +
                w.sql + kGroup.arg(QStringLiteral("b.")),
            w.args);
        if (!rows) {
            return std::nullopt;
        }
        for (const db::Row& r : *rows) {
            lines[keyOf(r)].yearOpening += r["d"].money() - r["k"].money();
        }
    }
    if (switches.allocations) {
        db::SqlCondition w{QStringLiteral("p.fl_what = 'R' AND p.data >= ? AND p.data <= ?"),
                           {QDate(year, 1, 1), QDate(year, 12, 31)}};
        db::Args orgs;
        for (const int o : choice.organisations) {
            orgs.push_back(o);
        }
        w.append(db::SqlCondition::in(QStringLiteral("p.c_org"), orgs));
        w.append(db::SqlCondition::in(QStringLiteral("p.vidb"), valuesOf(choice.kinds)));
        if (!add(QStringLiteral("SELECT ") + kCodes.arg(QStringLiteral("p.")) +
                     QStringLiteral(", vsum(p.sum1 + p.sum2 + p.sum3 + p.sum4) AS s FROM budb p "
                                    "WHERE ") +
                     w.sql + kGroup.arg(QStringLiteral("p.")),
                 w.args, &CashMovementLine::allocation, "s")) {
            return std::nullopt;
        }
    }
    std::vector<CashMovementLine> out;
    CashMovementLine total;
    total.total = true;
    for (auto& [k, l] : lines) {
        std::tie(l.vidb, l.razdel, l.cstat, l.vrash, l.stat) = k;
        if (l.yearOpening.isZero() && l.allocation.isZero() && l.receipt.isZero() &&
            l.disbursement.isZero()) {
            continue;
        }
        total.yearOpening += l.yearOpening;
        total.allocation += l.allocation;
        total.receipt += l.receipt;
        total.disbursement += l.disbursement;
        out.push_back(l);
    }
    out.push_back(total);
    return out;
}

db::SqlCondition cashMovementPostings(const StatementChoice& choice, const CashMovementLine& line,
                                      bool receipt) {
    db::SqlCondition w{QStringLiteral("d.counter = o.counter"), {}};
    w.append(sideOf(choice, receipt));
    if (!line.total) {
        w.append({QStringLiteral("rtrim(o.vidb) = ? AND rtrim(o.razdel) = ? AND rtrim(o.cstat) = ? "
                                 "AND rtrim(o.vrash) = ? AND rtrim(o.stat) = ?"),
                  {line.vidb, line.razdel, line.cstat, line.vrash, line.stat}});
    }
    return w;
}

}  // namespace vorn::ledger
