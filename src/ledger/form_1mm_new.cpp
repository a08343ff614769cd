#include "ledger/form_1mm_new.h"

#include "ledger/drill_list.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

CashMovementSwitches cashMovementSwitches(shell::WorkstationSettings& settings) {
    const auto on = [&](const char* key, const char* byDefault) {
        return settings
                   .SelectParameterLocSet(QString::fromLatin1(key), 0, 0,
                                          QString::fromLatin1(byDefault))
                   .trimmed() == QLatin1String("1");
    };
    CashMovementSwitches s;
    s.yearOpening = on("1mm_var6_ost", "0");
    s.allocations = on("1mm_var6_assig", "0");
    s.financing30404 = on("1mm_var6_30404", "0");
    s.financing40220 = on("1mm_var6_40220", "1");
    s.financing031 = on("1mm_var6_031", "1");
    s.blockTotals = on("1mm_var6_vsego", "0");
    s.execution = on("1mm_var6_ispol", "0");
    s.actual = on("1mm_var6_fakt", "0");
    // The second option, by articles, is stored as "1"; any other text is the first.
    s.byArticle = on("1mm_var6_ved", "0");
    return s;
}

QStringList cashCodeTitles(const CashMovementSwitches& switches) {
    if (switches.byArticle) {
        return {QStringLiteral("Б-т"), QStringLiteral("КОСГУ")};
    }
    return {QStringLiteral("Б-т"), QStringLiteral("Раздел"), QStringLiteral("Целевая статья"),
            QStringLiteral("Вид расх.")};
}

StatementDisplay cashMovementDisplay(const QString& title, const CashMovementSwitches& switches,
                                     const std::vector<CashMovementLine>& lines) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_1mm");
    l.title = title;
    for (const QString& c : cashCodeTitles(switches)) {
        l.columns.push_back({c, c == QLatin1String("Целевая статья") ? 12 : 6});
    }
    const std::vector<CashFigure> figures = cashFigures(switches);
    for (const CashFigure f : figures) {
        l.columns.push_back({cashFigureTitle(f), 14, report::Align::Right});
    }
    l.styles[1] = {true, false, QStringLiteral("#f0f0f0")};
    const auto money = [](Money m) { return report::money(m.units()); };
    for (const CashMovementLine& r : lines) {
        QStringList cells{r.total ? QStringLiteral("Всего") : r.vidb};
        if (switches.byArticle) {
            cells << r.stat;
        } else {
            cells << r.razdel << r.cstat << r.vrash;
        }
        for (const CashFigure f : figures) {
            const std::optional<Money> pct = f == CashFigure::FinancingExecution
                                                 ? r.financingExecution
                                                 : r.disbursementExecution;
            const bool percent = f == CashFigure::FinancingExecution ||
                                 f == CashFigure::DisbursementExecution;
            // Without an allocation there is no execution to show.
            cells << (percent ? (pct ? money(*pct) : QString()) : money(r.figure(f)));
        }
        d.report.rows.push_back({cells, r.total ? 1 : 0});
    }
    d.values = {{QStringLiteral("m_1mm_title"), title}};
    return d;
}

bool form_1mm_new::compute(const StatementFilters& f, const CashMovementSwitches& switches) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto date = balanceDate();
    if (!date) {
        return false;
    }
    const auto lines = cashMovement(c_.db, *choice, c_.vars.m_year, *date, switches);
    if (!lines) {
        return false;
    }
    choice_ = *choice;
    switches_ = switches;
    lines_ = *lines;
    return true;
}

bool form_1mm_new::cmdGo(const StatementFilters& f, const CashMovementSwitches& switches) {
    if (!compute(f, switches)) {
        return false;
    }
    show(cashMovementDisplay(QStringLiteral("Сведения о движении денежных средств за период с "
                                            "%1 по %2")
                                 .arg(f.from.toString(QStringLiteral("dd.MM.yyyy")),
                                      f.to.toString(QStringLiteral("dd.MM.yyyy"))),
                             switches, lines_));
    return true;
}

shell::ExcelResult form_1mm_new::cmdPrint(const StatementFilters& f, CashMovementPrint p) {
    if (!compute(f, p.switches)) {
        return {};
    }
    p.from = f.from;
    p.to = f.to;
    return printCashMovement(c_.db, lines_, p);
}

int form_1mm_new::position(CashFigure figure) const {
    const std::vector<CashFigure> figures = cashFigures(switches_);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i] == figure) {
            return int(cashCodeTitles(switches_).size() + i) + 1;
        }
    }
    return 0;
}

std::optional<db::SqlCondition> form_1mm_new::drillDown(int row, int position,
                                                        const QString& enumerate) const {
    const std::vector<CashFigure> figures = cashFigures(switches_);
    const int at = position - 1 - int(cashCodeTitles(switches_).size());
    if (row < 0 || row >= int(lines_.size()) || at < 0 || at >= int(figures.size())) {
        return std::nullopt;
    }
    const auto w = cashMovementPostings(choice_, switches_, lines_[std::size_t(row)],
                                        figures[std::size_t(at)]);
    if (!w) {
        return std::nullopt;
    }
    return postingsDrillList(*w, enumerate);
}

}  // namespace vorn::ledger
