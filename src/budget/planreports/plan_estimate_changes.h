#pragma once

// The changes of the budget estimate made in the working month (form 0501013 in its editions
// of 112н, with the type of means, of 30.09.2016 and of 14.02.2018, and the change in free
// form): the amendments of the month summed per date and codes under their section and
// subsection headings, each date closed by its total and printed on a sheet of its own.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The days an estimate change takes its amendments from: the month of the working date in
// the working date's year, both ends included.
AmendmentWindow changeMonthOf(const QDate& date);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> estimateChangeReports();

}  // namespace vorn::budget
