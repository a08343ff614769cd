#pragma once

// The flat extracts of the expenditure plan and of its cash execution in the layouts of the
// "Электронный Бюджет" system: the consolidated schedule with allocations and limits (37), the
// cash execution (38), the budget obligations on the reporting date (40), the inter-budget
// transfers (42) and the distribution of allocations by expense subgroup (43).

#include "budget/planreports/plan_print.h"

namespace vorn::budget {

// An amount as that system reads it: 15 characters, right-aligned, two decimals, a decimal
// comma and no grouping. A wider value is written whole: a cut figure would be a wrong one.
QString ebudgetAmount(const Money& m);

// One plan row of the scope on the working date: its codes and its three years, each less the
// amendments of its columns dated in the window ("sum…", "y_2", "y_3"; never "y_4").
struct EbudgetPlanRow {
    QString statadm, razdel, cstat, vrash, stat, statdop;
    Money year, year2, year3;
};
std::optional<std::vector<EbudgetPlanRow>> ebudgetPlanRows(db::Database& db,
                                                           const PlanReportScope& scope,
                                                           const PlanTables& tables,
                                                           const AmendmentWindow& window);

// One grouped line of the cash execution: the codes and the signed total of its operations.
struct EbudgetCashRow {
    QString statadm, razdel, cstat, vrash, statdop;
    Money sum;
};
// The posted operations from 1 January to the working date that pay out, return or move the
// expenditure of the scope's budget kinds and organisations, summed per code.
std::optional<std::vector<EbudgetCashRow>> ebudgetCashRows(db::Database& db,
                                                           const PlanReportScope& scope);
// Its statement with its values: each selected operation with its codes and its signed sum.
RowCondition ebudgetCashQuery(const PlanReportScope& scope);

// The settings the extracts read besides the scope.
struct EbudgetSettings {
    QString registerCode = QStringLiteral("00000000");  // set_par9_svodreestr
    bool kosguColumn = false;                           // set_par9_kodan is "1"
    QString oktmo;                                      // the own bank requisites' okato
    QString organfull;
};

// The result tables, as the templates receive them.
ReportTable ebudgetSchedule(const std::vector<EbudgetPlanRow>& allocations,
                            const std::vector<EbudgetPlanRow>& limits, const EbudgetSettings& s);
ReportTable ebudgetTransfers(db::Database& db, int year,
                             const std::vector<EbudgetPlanRow>& allocations,
                             const EbudgetSettings& s);
ReportTable ebudgetDistribution(const std::vector<EbudgetPlanRow>& rows, double divisor);
ReportTable ebudgetCashExecution(const std::vector<EbudgetCashRow>& rows, const EbudgetSettings& s);
ReportTable ebudgetObligations(const std::vector<EbudgetCashRow>& rows, const EbudgetSettings& s);

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> ebudgetReports();

}  // namespace vorn::budget
