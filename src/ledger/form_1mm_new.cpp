#include "ledger/form_1mm_new.h"

#include "ledger/drill_list.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

CashMovementSwitches cashMovementSwitches(shell::WorkstationSettings& settings) {
    const auto on = [&](const char* key) {
        return settings.SelectParameterLocSet(QString::fromLatin1(key), 0, 0,
                                              QStringLiteral("0")) == QLatin1String("1");
    };
    return {on("1mm_var6_ost"), on("1mm_var6_assig")};
}

StatementDisplay cashMovementDisplay(const QString& title, const CashMovementSwitches& switches,
                                     const std::vector<CashMovementLine>& lines) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_1mm");
    l.title = title;
    l.columns = {{QStringLiteral("Б-т"), 6},
                 {QStringLiteral("Раздел"), 6},
                 {QStringLiteral("Целевая статья"), 12},
                 {QStringLiteral("Вид расх."), 5},
                 {QStringLiteral("КОСГУ"), 5},
                 {QStringLiteral("Остаток на начало года"), 14, report::Align::Right},
                 {QStringLiteral("Ассигнования годовые"), 14, report::Align::Right},
                 {QStringLiteral("Поступило"), 14, report::Align::Right},
                 {QStringLiteral("Выбыло"), 14, report::Align::Right}};
    l.styles[1] = {true, false, QStringLiteral("#f0f0f0")};
    const auto money = [](Money m) { return report::money(m.units()); };
    for (const CashMovementLine& r : lines) {
        d.report.rows.push_back(
            {{r.total ? QStringLiteral("Всего") : r.vidb, r.razdel, r.cstat, r.vrash, r.stat,
              switches.yearOpening ? money(r.yearOpening) : QString(),
              switches.allocations ? money(r.allocation) : QString(), money(r.receipt),
              money(r.disbursement)},
             r.total ? 1 : 0});
    }
    d.values = {{QStringLiteral("m_1mm_title"), title}};
    return d;
}

bool form_1mm_new::compute(const StatementFilters& f, const CashMovementSwitches& switches) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto lines = cashMovement(c_.db, *choice, c_.vars.m_year, switches);
    if (!lines) {
        return false;
    }
    choice_ = *choice;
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

std::optional<db::SqlCondition> form_1mm_new::drillDown(int row, int position,
                                                        const QString& enumerate) const {
    if (row < 0 || row >= int(lines_.size()) ||
        (position != kCashMovementReceiptPosition && position != kCashMovementIssuePosition)) {
        return std::nullopt;
    }
    return postingsDrillList(cashMovementPostings(choice_, lines_[std::size_t(row)],
                                                  position == kCashMovementReceiptPosition),
                             enumerate);
}

}  // namespace vorn::ledger
