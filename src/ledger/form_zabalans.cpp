#include "ledger/form_zabalans.h"

#include "ledger/drill_list.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

StatementDisplay offBalanceDisplay(const QString& title, const std::vector<OffBalanceLine>& lines) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_zabalans");
    l.title = title;
    l.columns = {{QStringLiteral("Счет"), 6},
                 {QStringLiteral("Код аналитики"), 12},
                 {QStringLiteral("Наименование"), 36},
                 {QStringLiteral("Остаток на начало"), 14, report::Align::Right},
                 {QStringLiteral("Поступление"), 14, report::Align::Right},
                 {QStringLiteral("Выбытие"), 14, report::Align::Right},
                 {QStringLiteral("Остаток на конец"), 14, report::Align::Right}};
    l.styles[1] = {true, false, QStringLiteral("#f0f0f0")};
    const auto money = [](Money m) { return report::money(m.units()); };
    for (const OffBalanceLine& r : lines) {
        d.report.rows.push_back({{r.total ? r.account : QString(), r.item, r.name, money(r.opening),
                                  money(r.receipt), money(r.disbursement), money(r.closing)},
                                 r.total ? 1 : 0});
    }
    d.values = {{QStringLiteral("m_zabalans_title"), title}};
    return d;
}

bool form_zabalans::compute(const StatementFilters& f) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto date = balanceDate();
    if (!date) {
        return false;
    }
    const auto lines = offBalance(c_.db, *choice, *date, c_.vars.m_year, c_.vars.m_kodorg);
    if (!lines) {
        return false;
    }
    choice_ = *choice;
    lines_ = *lines;
    return true;
}

bool form_zabalans::cmdGo(const StatementFilters& f) {
    if (!compute(f)) {
        return false;
    }
    show(offBalanceDisplay(QStringLiteral("Забалансовые счета за период с %1 по %2")
                               .arg(f.from.toString(QStringLiteral("dd.MM.yyyy")),
                                    f.to.toString(QStringLiteral("dd.MM.yyyy"))),
                           lines_));
    return true;
}

shell::ExcelResult form_zabalans::cmdPrint(const StatementFilters& f, OffBalancePrint p) {
    if (!compute(f)) {
        return {};
    }
    p.from = f.from;
    p.to = f.to;
    return printOffBalance(c_.db, lines_, p);
}

std::optional<db::SqlCondition> form_zabalans::drillDown(int row, int position,
                                                         const QString& enumerate) const {
    if (row < 0 || row >= int(lines_.size()) ||
        (position != kOffBalanceReceiptPosition && position != kOffBalanceIssuePosition)) {
        return std::nullopt;
    }
    return postingsDrillList(offBalancePostings(choice_, lines_[std::size_t(row)],
                                                position == kOffBalanceReceiptPosition),
                             enumerate);
}

}  // namespace vorn::ledger
