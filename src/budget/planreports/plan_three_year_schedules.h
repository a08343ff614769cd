#pragma once

// The schedules of the working year beside the two plan years: the consolidated expenditure
// schedule by target articles and expense kinds, the same by groups and subgroups of expense
// kinds, and the schedule of the sources of deficit financing.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> threeYearScheduleReports();

}  // namespace vorn::budget
