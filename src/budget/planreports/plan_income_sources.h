#pragma once

// The income and sources reports that read the plan rows as stored: the sources tree (the
// schedule, the cash plan and the consolidated schedule of the sources) and the common income
// and sources report (the income schedule with its means types, the schedules with their
// amendments, the income cash plan), and the cash plans by administrators and by months.

#include "budget/planreports/plan_print.h"

#include <array>

namespace vorn::budget {

// One income or source plan row of the scope: its code with the administrator in front, its
// means type, and its amounts with the sign of its code.
struct IncomeSourceRow {
    std::int64_t c_tab = 0;
    QString razdel;     // as stored, trailing blanks dropped
    QString meanstype;  // the kod of the means type; empty when the row has none
    Money sum1, sum2, sum3, sum4, year2, year3, year4;
    std::array<Money, 12> months{};
    AmendmentTotals ut;
};
// The rows of the scope, in the order of their keys; the reducing operations of the sources
// with their sign turned unless the report takes the stored signs.
std::optional<std::vector<IncomeSourceRow>> incomeSourceRows(const PlanReportInput& in,
                                                             bool storedSigns = false);

// The statement of the receipts of the year to the working date: the postings 202 11 / 402 10
// of the documents of the scope's organisations in its budget kinds, each with its extra code
// and amount, read through the indexes of the documents or of the postings.
RowCondition incomeReceiptsQuery(const PlanReportScope& scope);

// The names of the income or source codes of the working year, each found by the part of the
// code that names it; a code several classifier rows match takes the first in code order.
class IncomeSourceNames {
public:
    IncomeSourceNames(db::Database& db, int year, const QString& kind);
    bool ok() const { return ok_; }
    std::optional<QString> find(const QString& razdel) const;
    // The part of a code its name is found by: for a source characters 5-18 and 20-27, for an
    // income code characters 5-18 and 21 onward.
    static QString key(const QString& razdel, const QString& kind);

private:
    QString kind_;
    bool ok_ = false;
    std::map<QString, QString> names_;
};

// The builders of this family, by plan kind and code.
std::vector<PlanReportDefinition> incomeSourceReports();

}  // namespace vorn::budget
