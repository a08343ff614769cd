#pragma once

// The budget estimates of the expenditure plan (form 0501012): the estimate of the year, the
// refined estimate, the estimate by KOSGU and by expense kinds, its edition of 30.09.2016, and
// the estimates as they stood on the working date, and the edition of 14.02.2018 in its form
// sections.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> estimateReports();

}  // namespace vorn::budget
