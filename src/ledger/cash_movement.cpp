#include "ledger/cash_movement.h"

#include "ledger/journal_code.h"

#include <map>
#include <tuple>

namespace vorn::ledger {

namespace {

// The accounts of a prefix through the side's account index: those from `from` to before
// `before`.
db::SqlCondition accountRange(const QString& column, const char* from, const char* before) {
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
            {QString::fromLatin1(from), QString::fromLatin1(before)}};
}

// The cash accounts.
db::SqlCondition cashSide(const QString& column) {
    return accountRange(column, "201", "202");
}

// The postings of the period behind a posted figure, over operab "o".
db::SqlCondition figurePostings(const StatementChoice& choice, CashFigure f) {
    db::SqlCondition w;
    switch (f) {
        case CashFigure::Receipt:
            w = cashSide(QStringLiteral("o.schd"));
            break;
        case CashFigure::Disbursement:
            w = cashSide(QStringLiteral("o.schk"));
            break;
        case CashFigure::Financing30404:
            w = accountRange(QStringLiteral("o.schk"), "304 04", "304 05");
            break;
        case CashFigure::Financing40220:
            w = accountRange(QStringLiteral("o.schd"), "402 20", "402 21");
            break;
        case CashFigure::Financing031:
            w = accountRange(QStringLiteral("o.schd"), "031", "032");
            break;
        case CashFigure::Actual:
            w = accountRange(QStringLiteral("o.schd"), "401 20", "401 21");
            break;
        default:
            break;
    }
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

// The codes of a line over a table's alias, and their grouping: the budget kind with the
// functional codes, or with the economic article.
QString codesOf(const QString& a, bool byArticle) {
    return byArticle ? QStringLiteral("%1vidb AS vidb, '' AS razdel, '' AS cstat, '' AS vrash, "
                                      "%1stat AS stat")
                           .arg(a)
                     : QStringLiteral("%1vidb AS vidb, %1razdel AS razdel, %1cstat AS cstat, "
                                      "%1vrash AS vrash, '' AS stat")
                           .arg(a);
}

QString groupOf(const QString& a, bool byArticle) {
    return byArticle ? QStringLiteral(" GROUP BY %1vidb, %1stat").arg(a)
                     : QStringLiteral(" GROUP BY %1vidb, %1razdel, %1cstat, %1vrash").arg(a);
}

// A figure's amount in a line, for reading (a const line) or for adding to.
template <class Line>
auto slotOf(Line& l, CashFigure f) -> decltype(&l.receipt) {
    switch (f) {
        case CashFigure::YearOpening:
            return &l.yearOpening;
        case CashFigure::Allocation:
            return &l.allocation;
        case CashFigure::Financing30404:
            return &l.financing30404;
        case CashFigure::Financing40220:
            return &l.financing40220;
        case CashFigure::Financing031:
            return &l.financing031;
        case CashFigure::FinancingTotal:
            return &l.financingTotal;
        case CashFigure::Receipt:
            return &l.receipt;
        case CashFigure::Disbursement:
            return &l.disbursement;
        case CashFigure::Actual:
            return &l.actual;
        default:
            return nullptr;
    }
}

bool anyFinancing(const CashMovementSwitches& s) {
    return s.financing30404 || s.financing40220 || s.financing031;
}

// The execution of an allocation by a sum, per cent.
std::optional<Money> percentOf(Money sum, Money allocation) {
    return divide<2>(sum * 100, allocation);
}

}  // namespace

std::vector<CashFigure> cashFigures(const CashMovementSwitches& s) {
    std::vector<CashFigure> out;
    const auto add = [&](bool on, CashFigure f) {
        if (on) {
            out.push_back(f);
        }
    };
    add(s.yearOpening, CashFigure::YearOpening);
    add(s.allocations, CashFigure::Allocation);
    add(s.financing30404, CashFigure::Financing30404);
    add(s.financing40220, CashFigure::Financing40220);
    add(s.financing031, CashFigure::Financing031);
    add(s.blockTotals && anyFinancing(s), CashFigure::FinancingTotal);
    add(true, CashFigure::Receipt);
    add(true, CashFigure::Disbursement);
    add(s.actual, CashFigure::Actual);
    add(s.execution && anyFinancing(s), CashFigure::FinancingExecution);
    add(s.execution, CashFigure::DisbursementExecution);
    return out;
}

QString cashFigureTitle(CashFigure f) {
    switch (f) {
        case CashFigure::YearOpening:
            return QStringLiteral("Остаток на начало года");
        case CashFigure::Allocation:
            return QStringLiteral("Ассигнования годовые");
        case CashFigure::Financing30404:
            return QStringLiteral("Финансирование с 304 04");
        case CashFigure::Financing40220:
            return QStringLiteral("Финансирование с 402 20");
        case CashFigure::Financing031:
            return QStringLiteral("Финансирование с 031");
        case CashFigure::FinancingTotal:
            return QStringLiteral("Финансирование всего");
        case CashFigure::Receipt:
            return QStringLiteral("Поступило");
        case CashFigure::Disbursement:
            return QStringLiteral("Выбыло");
        case CashFigure::Actual:
            return QStringLiteral("Фактические расходы");
        case CashFigure::FinancingExecution:
            return QStringLiteral("Исполнение по финансированию, %");
        case CashFigure::DisbursementExecution:
            return QStringLiteral("Исполнение по кассовым расходам, %");
    }
    return {};
}

bool postedFigure(CashFigure f) {
    switch (f) {
        case CashFigure::Financing30404:
        case CashFigure::Financing40220:
        case CashFigure::Financing031:
        case CashFigure::Receipt:
        case CashFigure::Disbursement:
        case CashFigure::Actual:
            return true;
        default:
            return false;
    }
}

Money CashMovementLine::figure(CashFigure f) const {
    switch (f) {
        case CashFigure::FinancingExecution:
            return financingExecution.value_or(Money());
        case CashFigure::DisbursementExecution:
            return disbursementExecution.value_or(Money());
        default:
            return *slotOf(*this, f);
    }
}

std::optional<std::vector<CashMovementLine>> cashMovement(db::Database& db,
                                                          const StatementChoice& choice, int year,
                                                          const QDate& balanceDate,
                                                          const CashMovementSwitches& switches) {
    const bool byArticle = switches.byArticle;
    std::map<Key, CashMovementLine> lines;
    const auto add = [&](const QString& sql, const db::Args& args, CashFigure into,
                         const char* column) {
        const auto rows = db.query(sql, args);
        if (!rows) {
            return false;
        }
        for (const db::Row& r : *rows) {
            *slotOf(lines[keyOf(r)], into) += r[QString::fromLatin1(column)].money();
        }
        return true;
    };
    std::vector<CashFigure> posted = {CashFigure::Receipt, CashFigure::Disbursement};
    for (const auto& [on, f] : {std::pair{switches.financing30404, CashFigure::Financing30404},
                                {switches.financing40220, CashFigure::Financing40220},
                                {switches.financing031, CashFigure::Financing031},
                                {switches.actual, CashFigure::Actual}}) {
        if (on) {
            posted.push_back(f);
        }
    }
    for (const CashFigure f : posted) {
        const db::SqlCondition w = figurePostings(choice, f);
        if (!add(QStringLiteral("SELECT ") + codesOf(QStringLiteral("o."), byArticle) +
                     QStringLiteral(", vsum(o.sumop) AS s FROM operab o WHERE ") + w.sql +
                     groupOf(QStringLiteral("o."), byArticle),
                 w.args, f, "s")) {
            return std::nullopt;
        }
    }
    if (switches.yearOpening) {
        db::SqlCondition w = balanceChoice(choice);
        w.append(cashSide(QStringLiteral("b.sch")));
        // Where the general ledger's balance at the start of the year stands: a database
        // that keeps its balances from 1 March has no year opening on 1 January.
        w.append({QStringLiteral("b.data = ?"), {balanceDate}});
        const auto rows = db.query(
            QStringLiteral("SELECT ") + codesOf(QStringLiteral("b."), byArticle) +
                QStringLiteral(", vsum(b.sumd) AS d, vsum(b.sumk) AS k FROM ostatb b WHERE ") +
                w.sql + groupOf(QStringLiteral("b."), byArticle),
            w.args);
        if (!rows) {
            return std::nullopt;
        }
        for (const db::Row& r : *rows) {
            lines[keyOf(r)].yearOpening += r["d"].money() - r["k"].money();
        }
    }
    if (switches.allocations || switches.execution) {
        db::SqlCondition w{QStringLiteral("p.fl_what = 'R' AND p.data >= ? AND p.data <= ?"),
                           {QDate(year, 1, 1), QDate(year, 12, 31)}};
        db::Args orgs;
        for (const int o : choice.organisations) {
            orgs.push_back(o);
        }
        w.append(db::SqlCondition::in(QStringLiteral("p.c_org"), orgs));
        w.append(db::SqlCondition::in(QStringLiteral("p.vidb"), valuesOf(choice.kinds)));
        if (!add(QStringLiteral("SELECT ") + codesOf(QStringLiteral("p."), byArticle) +
                     QStringLiteral(", vsum(p.sum1 + p.sum2 + p.sum3 + p.sum4) AS s FROM budb p "
                                    "WHERE ") +
                     w.sql + groupOf(QStringLiteral("p."), byArticle),
                 w.args, CashFigure::Allocation, "s")) {
            return std::nullopt;
        }
    }
    const std::vector<CashFigure> shown = cashFigures(switches);
    const auto finish = [&](CashMovementLine& l) {
        l.financingTotal = l.financing30404 + l.financing40220 + l.financing031;
        if (switches.execution) {
            l.financingExecution = percentOf(l.financingTotal, l.allocation);
            l.disbursementExecution = percentOf(l.disbursement, l.allocation);
        }
    };
    std::vector<CashMovementLine> out;
    CashMovementLine total;
    total.total = true;
    for (auto& [k, l] : lines) {
        std::tie(l.vidb, l.razdel, l.cstat, l.vrash, l.stat) = k;
        finish(l);
        bool any = false;
        for (const CashFigure f : shown) {
            any = any || !l.figure(f).isZero();
        }
        // The allocation read only for the execution still keeps its line.
        any = any || (switches.execution && !l.allocation.isZero());
        if (!any) {
            continue;
        }
        for (const CashFigure f : {CashFigure::YearOpening, CashFigure::Allocation,
                                   CashFigure::Financing30404, CashFigure::Financing40220,
                                   CashFigure::Financing031, CashFigure::Receipt,
                                   CashFigure::Disbursement, CashFigure::Actual}) {
            *slotOf(total, f) += l.figure(f);
        }
        out.push_back(l);
    }
    finish(total);
    out.push_back(total);
    return out;
}

std::optional<db::SqlCondition> cashMovementPostings(const StatementChoice& choice,
                                                     const CashMovementSwitches& switches,
                                                     const CashMovementLine& line,
                                                     CashFigure figure) {
    if (!postedFigure(figure)) {
        return std::nullopt;
    }
    db::SqlCondition w{QStringLiteral("d.counter = o.counter"), {}};
    w.append(figurePostings(choice, figure));
    if (!line.total) {
        if (switches.byArticle) {
            w.append({QStringLiteral("rtrim(o.vidb) = ? AND rtrim(o.stat) = ?"),
                      {line.vidb, line.stat}});
        } else {
            w.append({QStringLiteral("rtrim(o.vidb) = ? AND rtrim(o.razdel) = ? AND "
                                     "rtrim(o.cstat) = ? AND rtrim(o.vrash) = ?"),
                      {line.vidb, line.razdel, line.cstat, line.vrash}});
        }
    }
    return w;
}

}  // namespace vorn::ledger
