#pragma once

// The schedule of the year by sections with the types of means: one line per plan row under
// its subdivision, the subdivision's total after its lines, the grand total at the end.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> meansScheduleReports();

}  // namespace vorn::budget
