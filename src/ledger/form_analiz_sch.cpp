#include "ledger/form_analiz_sch.h"

#include "ledger/drill_list.h"
#include "ledger/journal_code.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

StatementDisplay analysisDisplay(const QString& title, const std::vector<AnalysisRow>& rows) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_analiz_sch");
    l.title = title;
    l.landscape = false;
    l.columns = {{QStringLiteral("Корр. счет"), 11},
                 {QStringLiteral("Наименование"), 40},
                 {QStringLiteral("Дебет"), 14, report::Align::Right},
                 {QStringLiteral("Кредит"), 14, report::Align::Right}};
    l.styles[int(AnalysisRow::Balance)] = {true, false, QStringLiteral("#e0e0e0")};
    l.styles[int(AnalysisRow::Heading)] = {false, true, QString()};
    l.styles[int(AnalysisRow::Total)] = {true, false, QStringLiteral("#f0f0f0")};
    for (const AnalysisRow& r : rows) {
        const bool both = r.kind == AnalysisRow::Balance;
        const auto cell = [&](Money m, bool shown) {
            return shown || !m.isZero() ? report::money(m.units()) : QString();
        };
        const bool heading = r.kind == AnalysisRow::Heading;
        d.report.rows.push_back(
            {{r.account, r.text, heading ? QString() : cell(r.debit, both || r.side == 1),
              heading ? QString() : cell(r.credit, both || r.side == 2)},
             int(r.kind)});
    }
    d.values = {{QStringLiteral("m_analiz_title"), title}};
    return d;
}

form_analiz_sch::form_analiz_sch(const StatementContext& context)
    : form_vedoper(context), sch(context.db, context.vars) {}

std::optional<AccountAnalysis> form_analiz_sch::compute(const StatementFilters& f) {
    focusAccount = false;
    if (sch.txtSch.trimmed().isEmpty()) {
        error(QString::fromUtf8(kNoAccount));
        focusAccount = true;
        return std::nullopt;
    }
    const auto choice = choiceOf(f);
    if (!choice) {
        return std::nullopt;
    }
    const auto date = balanceDate();
    if (!date) {
        return std::nullopt;
    }
    auto a = accountAnalysis(c_.db, *choice, sch.txtSch, *date, c_.vars.m_year);
    if (a) {
        choice_ = *choice;
        entered_ = sch.txtSch;
        analysis_ = *a;
        rows_ = analysisRows(*a);
    }
    return a;
}

bool form_analiz_sch::cmdGo(const StatementFilters& f) {
    if (!compute(f)) {
        return false;
    }
    show(analysisDisplay(QStringLiteral("Анализ счета %1 за период с %2 по %3")
                             .arg(rtrim(entered_), f.from.toString(QStringLiteral("dd.MM.yyyy")),
                                  f.to.toString(QStringLiteral("dd.MM.yyyy"))),
                         rows_));
    return true;
}

shell::ExcelResult form_analiz_sch::cmdPrint(const StatementFilters& f, AnalysisPrint p) {
    if (!compute(f)) {
        return {};
    }
    p.account =
        rtrim(entered_) + (sch.lblSch.isEmpty() ? QString() : QStringLiteral("  ") + sch.lblSch);
    p.from = f.from;
    p.to = f.to;
    return printAccountAnalysis(c_.db, analysis_, p);
}

std::optional<db::SqlCondition> form_analiz_sch::drillDown(int row,
                                                           const QString& enumerate) const {
    if (row < 0 || row >= int(rows_.size()) ||
        rows_[std::size_t(row)].kind != AnalysisRow::Correspondent) {
        return std::nullopt;
    }
    const AnalysisRow& r = rows_[std::size_t(row)];
    return postingsDrillList(analysisPostings(choice_, entered_, r.side == 1, r.account),
                             enumerate);
}

}  // namespace vorn::ledger
