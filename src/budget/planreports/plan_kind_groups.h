#pragma once

// The budget schedule of the working year and the two plan years by sections, subsections,
// target articles and the groups and subgroups of expense kinds: the working year in one table,
// the plan years in another.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// The two ladders: the working year's rows (sums: the year) and the plan years' (sums: the
// two plan years), each of the base rows whose amounts there are not all zero.
struct KindGroupSchedule {
    std::vector<LadderRow> year;
    std::vector<LadderRow> planYears;
};
std::optional<KindGroupSchedule> kindGroupSchedule(db::Database& db, const PlanReportScope& scope,
                                                   const QString& organfull);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> kindGroupReports();

}  // namespace vorn::budget
