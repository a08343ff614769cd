#pragma once

// The three-year distributions of allocations: the departmental structure of expenditure, the
// distribution by sections and subsections, and the distribution by target articles, each with
// the working year and the two plan years.

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

enum class ThreeYearReport { Departmental, BySections, ByArticles };

// One row of a distribution, its codes blank where its level does not show them.
struct ThreeYearRow {
    int gr1 = 2;  // 1 the organisation, 2 the body, 3 the total
    QString statadm, razd, cstat, vrash, im;
    std::array<Money, 3> sums{};  // the working year and the two plan years, in the unit
    int formatline = 0;
};

// The rows of a report in their printed order; nothing when there are no plan rows. Rows
// equal in every column are all kept: each stands for plan rows of its own, and the total
// must remain the sum of what is shown.
std::optional<std::vector<ThreeYearRow>> threeYearRows(db::Database& db,
                                                       const PlanReportScope& scope,
                                                       ThreeYearReport report,
                                                       const QString& organfull);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> threeYearReports();

}  // namespace vorn::budget
