#pragma once

// The consolidated schedule of expenditure for the year and the plan period: one line per
// administrator, section, subsection, target article and expense kind with the section's name.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> consolidatedReports();

}  // namespace vorn::budget
