/*
 * Sums the expenditure plan rows by administrator, section, subsection, target article and expense
 * kind, and writes one line for each combination. The map does both the grouping and the ordering,
 * so no separate sort is needed. No total line is added, and an empty plan gives a table with
 * columns and no rows.
 */
#include "budget/planreports/plan_consolidated.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

std::optional<PlanReportResult> consolidatedSchedule(const PlanReportInput& in) {
    // Every subdivision counts, and the amounts stay as stored.
    PlanReportScope scope = in.scope;
    scope.subdivision = QStringLiteral("0000000000");
    const auto rows = expenditureRows(in.db, scope);
    if (!rows) {
        // A failed read ends the report here; an empty plan does not, and goes on to an empty
        // table.
        return std::nullopt;
    }
    const auto names = classifierNames(in.db, scope.year, LadderOptions::Groups::OfVrash);
    // statadm, section, subsection, article, kind, the section's name
    using Key = std::tuple<QString, QString, QString, QString, QString, QString>;
    // The sums are the year, then year2 and year3, in the order of sum_g1 to sum_g3.
    std::map<Key, std::array<Money, 3>> lines;
    for (const ExpenditureRow& r : *rows) {
        const QString razdel = r.razdel.left(4);
        // The name is found from the same four characters that are split into the key, so it never
        // divides a group. It stands last in the key and first in the printed row.
        auto& s = lines[{r.statadm, razdel.left(2), razdel.mid(2, 2), r.cstat, r.vrash,
                         names(kLevelSubsection, razdel).value_or(QString())}];
        s[0] += r.year();
        s[1] += r.year2;
        s[2] += r.year3;
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Сводная бюджетная роспись Расходов.xlt");
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = {C("im", 254),   C("statadm", 3), C("razd1", 2),
                        C("razd2", 2),  C("cstat", 10),  C("vrash", 4),
                        B("sum_g1", 2), B("sum_g2", 2),  B("sum_g3", 2)};
    for (const auto& [k, s] : lines) {
        const auto& [statadm, razd1, razd2, cstat, vrash, im] = k;
        t.rows.push_back({im, statadm, razd1, razd2, cstat, vrash, db::Value(s[0]), db::Value(s[1]),
                          db::Value(s[2])});
    }
    result.tables.push_back(std::move(t));
    return result;
}

}  // namespace

std::vector<PlanReportDefinition> consolidatedReports() {
    return {{kExpenditurePlan, QStringLiteral("8"), consolidatedSchedule}};
}

}  // namespace vorn::budget
