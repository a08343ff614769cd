#pragma once

// The consolidated notice of budget allocations: its lines by codes with the quarters, and by
// codes without KOSGU with the year, each table laid out in the columns of the notice's form.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> allocationNoticeReports();

}  // namespace vorn::budget
