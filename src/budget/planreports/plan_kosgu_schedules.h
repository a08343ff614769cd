#pragma once

// The expenditure schedules by sections and KOSGU: for the year and the plan period with the
// administrator shown (variant 1) or with the headings joined over administrators and the
// recipient's column (variant 2), and by quarters.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> kosguScheduleReports();

}  // namespace vorn::budget
