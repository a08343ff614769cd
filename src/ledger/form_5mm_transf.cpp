#include "ledger/form_5mm_transf.h"

#include "ledger/drill_list.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

TransferGrouping transferGrouping(shell::WorkstationSettings& settings) {
    const QString v = settings
                          .SelectParameterLocSet(QStringLiteral("5mm_var7_ved"), 0, 0,
                                                 QStringLiteral("1"))
                          .trimmed();
    if (v == QLatin1String("2")) {
        return TransferGrouping::ByAdministrator;
    }
    if (v == QLatin1String("3")) {
        return TransferGrouping::ByOrganisation;
    }
    return TransferGrouping::ByCode;
}

StatementDisplay transferJournalDisplay(const QString& title,
                                        const std::vector<TransferLine>& lines) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_5mm");
    l.title = title;
    l.columns = {{QStringLiteral("Дата"), 10},
                 {QStringLiteral("Документ"), 10},
                 {QStringLiteral("Содержание"), 30},
                 {QStringLiteral("Дебет"), 11},
                 {QStringLiteral("Кредит"), 11},
                 {QStringLiteral("Б-т"), 4},
                 {QStringLiteral("Код дохода"), 26},
                 {QStringLiteral("Сумма"), 14, report::Align::Right}};
    l.styles[1] = {true, false, QStringLiteral("#f0f0f0")};
    const auto money = [](Money m) { return report::money(m.units()); };
    for (const TransferLine& r : lines) {
        if (r.kind == TransferLine::Kind::Posting) {
            d.report.rows.push_back(
                {{r.date.toString(QStringLiteral("dd.MM.yyyy")),
                  (r.koddok + QLatin1Char(' ') + r.numdok).trimmed(), r.soder, r.schd, r.schk,
                  r.vidb, r.code, money(r.sum)},
                 0});
        } else {
            d.report.rows.push_back(
                {{QString(), QString(), r.caption, QString(), QString(), QString(), QString(),
                  money(r.sum)},
                 1});
        }
    }
    d.values = {{QStringLiteral("m_5mm_title"), title}};
    return d;
}

bool form_5mm_transf::compute(const StatementFilters& f, TransferGrouping grouping) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto lines = transferJournal(c_.db, *choice, grouping, c_.vars.m_year);
    if (!lines) {
        return false;
    }
    choice_ = *choice;
    grouping_ = grouping;
    lines_ = *lines;
    return true;
}

bool form_5mm_transf::cmdGo(const StatementFilters& f, TransferGrouping grouping) {
    if (!compute(f, grouping)) {
        return false;
    }
    show(transferJournalDisplay(QStringLiteral("Журнал движения межбюджетных трансфертов за "
                                               "период с %1 по %2 %3")
                                    .arg(f.from.toString(QStringLiteral("dd.MM.yyyy")),
                                         f.to.toString(QStringLiteral("dd.MM.yyyy")),
                                         transferGroupingText(grouping)),
                                lines_));
    return true;
}

shell::ExcelResult form_5mm_transf::cmdPrint(const StatementFilters& f, TransferJournalPrint p) {
    if (!compute(f, p.grouping)) {
        return {};
    }
    p.from = f.from;
    p.to = f.to;
    return printTransferJournal(c_.db, lines_, p);
}

std::optional<db::SqlCondition> form_5mm_transf::drillDown(int row, int position,
                                                           const QString& enumerate) const {
    if (row < 0 || row >= int(lines_.size()) || position != kTransferSumPosition) {
        return std::nullopt;
    }
    return postingsDrillList(transferPostings(choice_, grouping_, lines_[std::size_t(row)]),
                             enumerate);
}

}  // namespace vorn::ledger
