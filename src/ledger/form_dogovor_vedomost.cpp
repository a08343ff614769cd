/*
 * Builds the turnover statement of contracts as a grid, prints it and finds the postings behind an
 * amount. Showing and printing both go through compute, which reads the lines from the database
 * and then keeps the choice, the lines and the column flags together. The flags are positional:
 * entry i of the flags answers for entry i of the column table, in the headers, the lines and the
 * total alike. The drill-down reads that kept state, not the filters, so it answers for the last
 * successful build.
 */
#include "ledger/form_dogovor_vedomost.h"

#include "ledger/drill_list.h"
#include "shell/services/public_vars.h"

#include <algorithm>

namespace vorn::ledger {

namespace {

// An invalid date becomes an empty cell; 5 March 2024 becomes 05.03.2024.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The text of a contract's column, by its place in contractColumnChoices.
QString columnText(const ContractTurnoverLine& l, std::size_t column) {
    // The numbers follow the order of contractColumnChoices. Moving or inserting an entry there
    // means changing these cases, columnWidth and the comparisons with 6 in
    // contractTurnoverDisplay, which mark the contract's sum.
    switch (column) {
        case 0:
            return l.name;
        case 1:
            return l.content;
        case 2:
            return dateText(l.date);
        case 3:
            return l.number;
        case 4:
            return l.regnum;
        case 5:
            return l.registry;
        case 6:
            return report::money(l.sum.units());
        case 7:
            return dateText(l.begin);
        case 8:
            return dateText(l.end);
        case 9:
            return l.kind;
        case 10:
            return l.group;
    }
    return {};
}

int columnWidth(std::size_t column) {
    // The name and the content get 36, the kind and the group 20, and the dates, numbers and sum
    // 12.
    return column <= 1 ? 36 : (column == 9 || column == 10 ? 20 : 12);
}

}  // namespace

const std::vector<ContractColumnChoice>& contractColumnChoices() {
    static const std::vector<ContractColumnChoice> columns = {
        {"dog_ved_field01", "Наименование Дог.", true},
        {"dog_ved_field02", "Содержание Дог.", false},
        {"dog_ved_field03", "Дата Договора", false},
        {"dog_ved_field04", "Номер Договора", false},
        {"dog_ved_field05", "Регистрационный №", false},
        {"dog_ved_field06", "№ реестровой зап.", false},
        {"dog_ved_field07", "Сумма по Договора", true},
        {"dog_ved_field08", "Дата Начала Об-ва", false},
        {"dog_ved_field09", "Дата Окончания Об-ва", false},
        {"dog_ved_field10", "Вид Обязательства", false},
        {"dog_ved_field11", "Группа Обязательства", false},
    };
    return columns;
}

StatementDisplay contractTurnoverDisplay(const QString& title,
                                         const std::vector<ContractTurnoverLine>& lines,
                                         const std::vector<bool>& shown) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_dogovor_vedomost");
    l.title = title;
    const auto& choices = contractColumnChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // A flag list shorter than the table counts as "not shown" for the rest. The same test
        // guards the headers, the lines and the total line, which keeps their cells under one
        // another.
        if (i < shown.size() && shown[i]) {
            l.columns.push_back({QString::fromUtf8(choices[i].title), columnWidth(i),
                                 i == 6 ? report::Align::Right : report::Align::Left});
        }
    }
    for (const char* figure :
         {"Остаток на начало", "Принято обязательств", "Оплачено", "Остаток на конец"}) {
        l.columns.push_back({QString::fromUtf8(figure), 14, report::Align::Right});
    }
    // The contract lines below are pushed with style 0 and the total line with 1, the entry set
    // here.
    l.styles[1] = {true, false, QStringLiteral("#f0f0f0")};
    const auto money = [](Money m) { return report::money(m.units()); };
    // The totals are added up as Money, not from the formatted cells. With no lines the total line
    // is still written, from the initial amounts.
    ContractTurnoverLine total;
    for (const ContractTurnoverLine& r : lines) {
        QStringList cells;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (i < shown.size() && shown[i]) {
                cells << columnText(r, i);
            }
        }
        cells << money(r.opening) << money(r.obligations) << money(r.payments) << money(r.closing);
        d.report.rows.push_back({cells, 0});
        total.sum += r.sum;
        total.opening += r.opening;
        total.obligations += r.obligations;
        total.payments += r.payments;
        total.closing += r.closing;
    }
    // The caption in the first text column shown: the sum keeps its total.
    const auto caption = contractCaptionColumn(shown);
    QStringList cells;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i < shown.size() && shown[i]) {
            // The caption is tested before the sum. With the default columns, 0 and 6, the total
            // line reads "Итого", the total of the contract sums and then the four figures.
            cells << (caption == i ? QStringLiteral("Итого")
                      : i == 6     ? money(total.sum)
                                   : QString());
        }
    }
    cells << money(total.opening) << money(total.obligations) << money(total.payments)
          << money(total.closing);
    d.report.rows.push_back({cells, 1});
    d.values = {{QStringLiteral("m_dogovor_vedomost_title"), title}};
    return d;
}

form_dogovor_vedomost::form_dogovor_vedomost(const StatementContext& context,
                                             shell::WorkstationSettings& workstation)
    : form_vedoper(context), workstation_(workstation) {}

std::vector<bool> form_dogovor_vedomost::shownColumns() {
    std::vector<bool> out;
    for (const ContractColumnChoice& c : contractColumnChoices()) {
        // Only "1", after trimming, shows a column; any other text hides it. The column's own
        // default is handed over with the key.
        out.push_back(
            workstation_
                .SelectParameterLocSet(QString::fromLatin1(c.key), 0, 0,
                                       c.byDefault ? QStringLiteral("1") : QStringLiteral("0"))
                .trimmed() == QLatin1String("1"));
    }
    return out;
}

// The members change only after the choice, the balance date and the lines have all been obtained,
// so a failure at any of these steps leaves the previous build whole for the drill-down.
bool form_dogovor_vedomost::compute(const StatementFilters& f) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto date = balanceDate();
    if (!date) {
        return false;
    }
    const auto lines = contractTurnover(c_.db, *choice, *date);
    if (!lines) {
        return false;
    }
    choice_ = *choice;
    lines_ = *lines;
    shown_ = shownColumns();
    return true;
}

bool form_dogovor_vedomost::cmdGo(const StatementFilters& f) {
    if (!compute(f)) {
        return false;
    }
    show(contractTurnoverDisplay(QStringLiteral("Аналитическая ведомость по договорам за период с "
                                                "%1 по %2")
                                     .arg(dateText(f.from), dateText(f.to)),
                                 lines_, shown_));
    return true;
}

shell::ExcelResult form_dogovor_vedomost::cmdPrint(const StatementFilters& f,
                                                   ContractTurnoverPrint p) {
    if (!compute(f)) {
        return {};
    }
    // The period and the columns overwrite whatever the caller put into p; the rest of p is passed
    // on as it came.
    p.from = f.from;
    p.to = f.to;
    p.shown = shown_;
    return printContractTurnover(c_.db, lines_, p);
}

int form_dogovor_vedomost::obligationsPosition() const {
    // Positions count from 1: after the shown contract columns comes the opening balance, then the
    // obligations. With two columns shown the obligations stand at 2 + 2 = 4 and the payments at
    // 5.
    return int(std::count(shown_.begin(), shown_.end(), true)) + 2;
}

std::optional<db::SqlCondition> form_dogovor_vedomost::drillDown(int row, int position,
                                                                 const QString& enumerate) const {
    // The total line is displayed after the contracts, so its row equals lines_.size() and is
    // refused here.
    if (row < 0 || row >= int(lines_.size()) ||
        (position != obligationsPosition() && position != paymentsPosition())) {
        return std::nullopt;
    }
    // The flag is true for the obligations and false for the payments. The choice is the one kept
    // with the lines, so filters changed since the build do not alter the list.
    return postingsDrillList(contractPostings(choice_, lines_[std::size_t(row)].contract,
                                              position == obligationsPosition()),
                             enumerate);
}

}  // namespace vorn::ledger
