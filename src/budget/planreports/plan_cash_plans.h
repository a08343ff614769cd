#pragma once

// The cash plans of the expenditure plan beyond the one by KOSGU: the consolidated quarterly
// plan, one block per organisation of the configuration, and the monthly plan by expense
// kinds with the stored quarters beside the months.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// One line of the monthly plan before it is laid into the table.
struct MonthlyCashLine {
    QString im, statadm, razdel, cstat, vrash;
    std::array<Money, 4> quarters{};
    std::array<Money, 12> months{};
    Money year() const { return quarters[0] + quarters[1] + quarters[2] + quarters[3]; }
};

// The plan rows of the scope summed per expense kind's name, administrator, section,
// subsection, target article and expense kind, ordered by the codes without the administrator
// (lines that differ only in it keep the order of their first plan rows).
std::optional<std::vector<MonthlyCashLine>> monthlyCashLines(db::Database& db,
                                                             const PlanReportScope& scope);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> cashPlanReports();

}  // namespace vorn::budget
