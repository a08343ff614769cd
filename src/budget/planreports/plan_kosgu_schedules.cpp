/*
 * Builds one expenditure schedule by KOSGU codes in three variants that share a single path: read
 * the rows, bring them to detail rows with the figures of the variant, build the ladder, write it
 * out as one table. The variant travels from the report definition through the builder and decides
 * the figures, the leading columns, the amount columns and the template. These choices are made in
 * separate places and have to agree with each other.
 */
#include "budget/planreports/plan_kosgu_schedules.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

namespace vorn::budget {

namespace {

using namespace db::col;

enum class Variant { WithAdministrator, JoinedAdministrators, ByQuarters };

// The order of the functions is the order of the amounts in every row, and so has to match the
// column names chosen in kosguSchedule: five for the quarters, three otherwise.
RowFigures figuresOf(Variant v) {
    if (v == Variant::ByQuarters) {
        return {[](const ExpenditureRow& r) { return r.year(); },
                [](const ExpenditureRow& r) { return r.sum1; },
                [](const ExpenditureRow& r) { return r.sum2; },
                [](const ExpenditureRow& r) { return r.sum3; },
                [](const ExpenditureRow& r) { return r.sum4; }};
    }
    return {[](const ExpenditureRow& r) { return r.year(); },
            [](const ExpenditureRow& r) { return r.year2; },
            [](const ExpenditureRow& r) { return r.year3; }};
}

// The KOSGU code stands on the KOSGU lines only: the detail and its group and subgroup.
bool kosguLine(const LadderRow& r) {
    return r.gr2 == kLevelDetail || r.gr2 == kLevelCodeGroup || r.gr2 == kLevelCodeSubgroup;
}

PlanReportResult kosguSchedule(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows,
                               Variant v) {
    // The administrator is still present when the detail rows are formed and is cleared only
    // afterwards. Clearing it earlier would take away what keeps the administrators' lines apart.
    std::vector<LadderRow> base = kosguDetailRows(in.db, in.scope.year, rows, figuresOf(v));
    const bool joined = v == Variant::JoinedAdministrators;
    if (joined) {
        // Each administrator keeps its own detail line, but the headings above it sum them all
        // and nothing is ordered by the administrator.
        for (LadderRow& b : base) {
            b.statadm.clear();
        }
    }
    // Without detail rows buildLadder is not called, and the table comes out with its columns and
    // no rows.
    const std::vector<LadderRow> ladder =
        base.empty() ? std::vector<LadderRow>{}
                     : buildLadder(base, kosguLadderOptions(in.db, in.scope, in.organfull));

    ReportTable out;
    out.layout.name = QStringLiteral("tmpTable");
    // Each variant has two leading columns: poluch and im when joined, im and statadm_v otherwise.
    // With five code columns, the amounts and formatline this makes 11 columns, or 13 by quarters,
    // and the row loop below has to push its cells in the same order.
    if (joined) {
        out.layout.columns.push_back(C("poluch", 254));
    }
    out.layout.columns.push_back(C("im", 254));
    if (!joined) {
        out.layout.columns.push_back(C("statadm_v", 3));
    }
    for (const db::Column& c :
         {C("razd1_v", 2), C("razd2_v", 2), C("cstat_v", 10), C("vrash_v", 3), C("stat", 4)}) {
        out.layout.columns.push_back(c);
    }
    const QStringList sums = v == Variant::ByQuarters
                                 ? QStringList{"sum_g", "sum1", "sum2", "sum3", "sum4"}
                                 : QStringList{"sum_g1", "sum_g2", "sum_g3"};
    for (const QString& s : sums) {
        out.layout.columns.push_back(B(s, 2));
    }
    out.layout.columns.push_back(I("formatline"));

    for (const LadderRow& r : ladder) {
        const bool organisation = r.gr2 == kLevelOrganisation;
        std::vector<db::Value> row;
        if (joined) {
            // The recipient is named on its own row, which carries no name and no amounts.
            row.emplace_back(organisation ? r.name : QString());
            row.emplace_back(organisation ? QString() : r.name);
        } else {
            row.emplace_back(r.name);
            row.emplace_back(r.statadm_v);
        }
        // The four codes are taken in the order of their columns; stat stands apart because it is
        // shown on some lines only.
        for (const QString* code : {&r.razd1_v, &r.razd2_v, &r.cstat_v, &r.vrash_v}) {
            row.emplace_back(*code);
        }
        row.emplace_back(kosguLine(r) ? r.stat : QString());
        for (const Money& m : r.sums) {
            // The organisation row of the joined variant still gets a cell for each amount,
            // holding a default Money, so that formatline stays in its own column.
            row.emplace_back(joined && organisation ? Money() : m);
        }
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    // There is no default branch: a new variant without a case here would leave the template name
    // empty.
    switch (v) {
        case Variant::WithAdministrator:
            result.templateName = QStringLiteral("Приложение. Роспись расходов бюджета.xlt");
            break;
        case Variant::JoinedAdministrators:
            result.templateName = QStringLiteral("Приложение. Роспись расходов бюджета Вар.2.xlt");
            break;
        case Variant::ByQuarters:
            result.templateName =
                QStringLiteral("Приложение. Роспись расходов бюджета по кварталам.xlt");
            break;
    }
    result.tables.push_back(std::move(out));
    return result;
}

// The variant is captured by value, since the returned function is called after builderOf has
// ended. A failed read gives an empty optional, which differs from a result whose table has no
// rows.
PlanReportBuild builderOf(Variant v) {
    return [v](const PlanReportInput& in) -> std::optional<PlanReportResult> {
        const auto rows = expenditureRows(in.db, in.scope);
        if (!rows) {
            return std::nullopt;
        }
        return kosguSchedule(in, *rows, v);
    };
}

}  // namespace

// The three codes differ only in the variant bound to the builder, so a change in kosguSchedule
// reaches all of them.
std::vector<PlanReportDefinition> kosguScheduleReports() {
    return {
        {kExpenditurePlan, QStringLiteral("7"), builderOf(Variant::WithAdministrator)},
        {kExpenditurePlan, QStringLiteral("13"), builderOf(Variant::JoinedAdministrators)},
        {kExpenditurePlan, QStringLiteral("11"), builderOf(Variant::ByQuarters)},
    };
}

}  // namespace vorn::budget
