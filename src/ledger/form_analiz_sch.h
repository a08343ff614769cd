#pragma once

// form_analiz_sch, the window of the analysis of an account: its plain half. It shares the
// statements' scheme (form_vedoper) and their account field; the organisations are the head
// bar's consolidation. The last build is kept for the drill-down from its rows and for the
// print.

#include "ledger/account_analysis.h"
#include "ledger/account_analysis_print.h"
#include "ledger/form_vedoper.h"

#include <optional>

namespace vorn::ledger {

// The analysis as the browse window shows it, one report row an analysis row.
StatementDisplay analysisDisplay(const QString& title, const std::vector<AnalysisRow>& rows);

class form_analiz_sch : public form_vedoper {
public:
    static constexpr const char* kCaption = " Анализ счета";
    static constexpr const char* kHeading = "Анализ счета";
    static constexpr const char* kNoAccount = "Выберите счет.";

    explicit form_analiz_sch(const StatementContext& context);

    AccountField sch;
    bool focusAccount = false;  // the build put the focus on the account field

    // "Вывести": false when nothing was shown.
    bool cmdGo(const StatementFilters& f);
    // "Печать": the analysis of the filters as they stand; nothing printed after a message.
    shell::ExcelResult cmdPrint(const StatementFilters& f, AnalysisPrint p);

    // The postings behind row `row` of the last build (a correspondent's), for the drill-down's
    // list; nothing for the other rows.
    std::optional<db::SqlCondition> drillDown(int row, const QString& enumerate) const;
    const std::vector<AnalysisRow>& rows() const { return rows_; }

private:
    std::optional<AccountAnalysis> compute(const StatementFilters& f);

    StatementChoice choice_;
    QString entered_;
    AccountAnalysis analysis_;
    std::vector<AnalysisRow> rows_;
};

}  // namespace vorn::ledger
