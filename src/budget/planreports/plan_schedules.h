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
    Money year() const { return sum1 + sum2 + sum3 + sum4; }
};
// The plan rows of the click's scope, in the order of their keys.
std::optional<std::vector<ExpenditureRow>> expenditureRows(db::Database& db,
                                                           const PlanReportScope& scope);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> scheduleReports();

}  // namespace vorn::budget
