#pragma once

// The expenditure schedules of the year (by subdivisions, by KOSGU, with their amendments by
// KOSGU and by sections), the card of the budget obligation limits (form 0504062), the
// quarterly cash plan by KOSGU, the limits of the year as a classification tree and the limits
// of the year and the plan period by organisations.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// One expenditure plan row of the scope, as the reports read it.
struct ExpenditureRow {
    std::int64_t c_tab = 0;
    int c_org = 0;
    QString statadm, razdel, cstat, vrash, stat, podrazd, vidb;
    Money sum1, sum2, sum3, sum4, year2, year3;
    QString statdop;  // the purpose code
    Money year() const { return sum1 + sum2 + sum3 + sum4; }
};
// The plan rows of the click's scope, in the order of their keys; on a date, each quarter less
// its amendments that the dated plan takes off (the plan years as stored).
std::optional<std::vector<ExpenditureRow>> expenditureRows(
    db::Database& db, const PlanReportScope& scope,
    const std::optional<DatedPlan>& dated = std::nullopt);
// The statement that reads them, with its values: the plan rows through the index of the
// organisation and date, each row's amendments through the index of the amended row.
RowCondition expenditureRowsQuery(const PlanReportScope& scope,
                                  const std::optional<DatedPlan>& dated);

// The same rows summed per organisation, administrator, section and subsection, target
// article, expense kind and KOSGU (the keys, budget kind and subdivision left empty): what the
// ladders start from, summed where the rows are.
std::optional<std::vector<ExpenditureRow>> expenditureSums(
    db::Database& db, const PlanReportScope& scope,
    const std::optional<DatedPlan>& dated = std::nullopt);
// Its statement: the plan rows, on a date each beside its amendments in the window.
std::vector<RowCondition> expenditureSumsQueries(const PlanReportScope& scope,
                                                 const std::optional<DatedPlan>& dated);

// The figures a ladder sums of each plan row, in the order of its amount columns.
using RowFigures = std::vector<std::function<Money(const ExpenditureRow&)>>;
// The detail rows of the full KOSGU ladder: the rows summed per administrator, section and
// subsection, target article, expense kind and KOSGU, named after their KOSGU (blank when the
// classifier lacks it), in the order of those codes.
std::vector<LadderRow> kosguDetailRows(db::Database& db, int year,
                                       const std::vector<ExpenditureRow>& rows,
                                       const RowFigures& figures);
// The full KOSGU ladder over them: headings with their codes shown, format lines 1 for the
// headings down to the article, 2 the organisation, 3 the total "Итого расходов".
LadderOptions kosguLadderOptions(db::Database& db, const PlanReportScope& scope,
                                 const QString& organfull);

// The limits of the year as a classification tree: the rows grouped by their codes and KOSGU
// name, laid out from the organisation down to the KOSGU under the organisation's name, with
// the headings' codes shown; nothing when there are no rows.
std::vector<LadderRow> limitsLadder(db::Database& db, const PlanReportScope& scope,
                                    const std::vector<ExpenditureRow>& rows,
                                    const QString& organfull);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> scheduleReports();

}  // namespace vorn::budget
