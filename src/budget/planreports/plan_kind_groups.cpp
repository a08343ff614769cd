/*
 * Sums the expenditure rows of the scope by section with subsection, target article and expense
 * kind, and splits the sums into a set for the working year and one for the two plan years. Each
 * set goes through the same ladder step, which adds the heading rows and puts them in printing
 * order. The report builder then flattens both ladders into tables of the same shape, which differ
 * only in their amount columns. When the rows cannot be had, the empty optional is passed up and
 * no report is made.
 */
#include "budget/planreports/plan_kind_groups.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kExpenditureTotal = QStringLiteral("Итого расходов");

// An empty base returns at once, so a period without amounts gets no organisation or total row
// either. The format line numbers are the caller's, because the two tables use different ones for
// the same levels.
std::vector<LadderRow> ladderOf(db::Database& db, const PlanReportScope& scope,
                                std::vector<LadderRow> base, const QString& organfull,
                                std::map<int, int> formatLines) {
    if (base.empty()) {
        return {};
    }
    LadderOptions o;
    o.year = scope.year;
    o.expenseKinds = false;
    o.groups = LadderOptions::Groups::OfVrash;
    o.organisationName = organfull;
    o.totalName = kExpenditureTotal;
    o.divisor = scope.divisor;
    o.formatLines = std::move(formatLines);
    o.name = classifierNames(db, scope.year, o.groups);
    std::vector<LadderRow> rows = buildLadder(base, o);
    // Section, subsection, article and kind before the level: a section's row stands above
    // its subsections, a group of kinds above its subgroups and details.
    std::stable_sort(rows.begin(), rows.end(), [](const LadderRow& a, const LadderRow& b) {
        return std::tie(a.gr1, a.razdel, a.cstat, a.vrash, a.gr2) <
               std::tie(b.gr1, b.razdel, b.cstat, b.vrash, b.gr2);
    });
    return rows;
}

}  // namespace

std::optional<KindGroupSchedule> kindGroupSchedule(db::Database& db, const PlanReportScope& scope,
                                                   const QString& organfull) {
    const auto rows = expenditureRows(db, scope);
    if (!rows) {
        return std::nullopt;
    }
    // Administrators and economic articles play no part: their rows are summed together.
    std::map<std::tuple<QString, QString, QString>, std::array<Money, 3>> sums;
    for (const ExpenditureRow& r : *rows) {
        // Only the first four characters of the section code enter the key, so rows that differ
        // further on fall into one sum. A new key starts from default Money values.
        auto& s = sums[{r.razdel.left(4), r.cstat, r.vrash}];
        s[0] += r.year();
        s[1] += r.year2;
        s[2] += r.year3;
    }
    const auto names = classifierNames(db, scope.year, LadderOptions::Groups::OfVrash);
    std::vector<LadderRow> year, planYears;
    for (const auto& [key, s] : sums) {
        LadderRow b;
        std::tie(b.razdel, b.cstat, b.vrash) = key;
        // A kind the classifier does not name keeps its row and its amounts, with an empty name.
        b.name = names(kLevelExpenseKind, b.vrash).value_or(QString());
        // The test is on the sums, not on the single rows: 50 and -50 under one key cancel out and
        // give no row here. A key with sums 100, 0, 0 goes to the working year only; one with 0,
        // 0, 70 goes to the plan years only, with both its amounts.
        if (!s[0].isZero()) {
            b.sums = {s[0]};
            year.push_back(b);
        }
        // One nonzero plan year is enough. The row pushed above is a copy, so giving b new sums
        // here leaves it as it was.
        if (!s[1].isZero() || !s[2].isZero()) {
            b.sums = {s[1], s[2]};
            planYears.push_back(b);
        }
    }
    KindGroupSchedule out;
    out.year = ladderOf(db, scope, std::move(year), organfull,
                        {{kLevelOrganisation, 2},
                         {kLevelSection, 1},
                         {kLevelSubsection, 1},
                         {kLevelArticleGroup, 1},
                         {kLevelArticle, 1},
                         {kLevelTotal, 3}});
    // The same levels as above with each number raised by 4: 1 becomes 5, 2 becomes 6, 3 becomes
    // 7.
    out.planYears = ladderOf(db, scope, std::move(planYears), organfull,
                             {{kLevelOrganisation, 6},
                              {kLevelSection, 5},
                              {kLevelSubsection, 5},
                              {kLevelArticleGroup, 5},
                              {kLevelArticle, 5},
                              {kLevelTotal, 7}});
    return out;
}

namespace {

std::optional<PlanReportResult> kindGroupsBuild(const PlanReportInput& in) {
    const auto schedule = kindGroupSchedule(in.db, in.scope, in.organfull);
    if (!schedule) {
        return std::nullopt;
    }
    PlanReportResult result;
    result.templateName =
        QStringLiteral("Приложение. Бюджетная роспись по группам и подгруппам ВР.xlt");
    // Cells are matched to columns by position, so the names in sums must be as many as the
    // amounts in each ladder row: one for the working year, two for the plan years.
    auto table = [&](const QString& name, const std::vector<LadderRow>& rows,
                     const QStringList& sums) {
        ReportTable t;
        t.layout.name = name;
        t.layout.columns = {C("im", 254), C("razd1", 2), C("razd2", 2), C("cstat", 20),
                            C("vrash", 4)};
        for (const QString& s : sums) {
            t.layout.columns.push_back(B(s, 2));
        }
        t.layout.columns.push_back(I("formatline"));
        for (const LadderRow& r : rows) {
            QString article = in.codes ? shownTargetArticle(*in.codes, r.cstat, in.scope.year)
                                       : r.cstat.trimmed();
            // A row without an article gets twenty blanks, the full width of the cstat column,
            // instead of an empty string.
            if (article.isEmpty()) {
                article = QString(20, QLatin1Char(' '));
            }
            // The section code is cut in two: "0412" gives "04" and "12", and a code of only two
            // characters leaves the second cell empty.
            std::vector<db::Value> v{r.name, r.razdel.left(2), r.razdel.mid(2, 2), article,
                                     r.vrash};
            for (const Money& m : r.sums) {
                v.push_back(db::Value(m));
            }
            v.push_back(r.formatline);
            t.rows.push_back(std::move(v));
        }
        return t;
    };
    result.tables.push_back(
        table(QStringLiteral("tmpTable"), schedule->year, {QStringLiteral("sum_g1")}));
    // Added even when its ladder is empty; the table then has its columns and no rows.
    result.tables.push_back(table(QStringLiteral("tmpTable1"), schedule->planYears,
                                  {QStringLiteral("sum_g2"), QStringLiteral("sum_g3")}));
    return result;
}

}  // namespace

std::vector<PlanReportDefinition> kindGroupReports() {
    return {{kExpenditurePlan, QStringLiteral("18"), kindGroupsBuild}};
}

}  // namespace vorn::budget
