/*
 * Builds three-year budget schedules: one walk over the expenditure rows serves both expenditure
 * variants, and a second builder sums the financing sources by code. Each builder reads its rows,
 * accumulates them in ordered maps keyed by code, takes the total straight from the rows, and
 * converts to the report's unit when the table is written. Names from the year's classifier decide
 * which lines appear, so a line left out for want of a name still counts in the total. A failed
 * read gives no result at all, which is distinct from a result with nothing to show.
 */
#include "budget/planreports/plan_three_year_schedules.h"

#include "budget/planreports/plan_income_sources.h"
#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

// The year and the two plan years.
using Years = std::array<Money, 3>;

void add(Years& to, const Years& s) {
    for (std::size_t i = 0; i < to.size(); ++i) {
        to[i] += s[i];
    }
}

ReportTable table(std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = std::move(columns);
    return t;
}

// --- the consolidated expenditure schedules (R 22, R 23) -------------------------------------

enum class Expenditure { ByKinds, ByKindGroups };

struct Line {
    int gr1 = 2;
    QString statadm, razd1, razd2, cstat, vrash;
    QString im;
    Years s{};
    int formatline = 0;
    // The depth of the row: a line without an expense kind has the codes of its article's row
    // and stays a row of its own below it.
    int depth = 0;
    // Blank codes sort before filled ones, so a section row precedes its subsections and these
    // precede their articles. The depth comes last and separates rows with equal codes: an article
    // row (3) stays above its detail line without a kind (5). The tuple holds references and must
    // not outlive the line.
    auto key() const { return std::tie(gr1, statadm, razd1, razd2, cstat, vrash, depth); }
};

// The values rise with nesting because they take part in the sort. Zero is left to the
// organisation and total lines, which keep the default.
enum Depth { kSection = 1, kSubsection, kArticle, kKindGroup, kDetail };

std::optional<PlanReportResult> expenditureSchedule(const PlanReportInput& in, Expenditure kind) {
    // The whole organisation whatever subdivision the window shows.
    PlanReportScope scope = in.scope;
    scope.subdivision = QStringLiteral("0000000000");
    const auto rows = expenditureRows(in.db, scope);
    if (!rows) {
        return std::nullopt;
    }
    PlanReportResult result;
    result.templateName =
        kind == Expenditure::ByKinds
            ? QStringLiteral("Сводная бюджетная роспись по расходам на 3 года.xlt")
            : QStringLiteral("Сводная бюджетная роспись по группам и подгруппам ВР на 3 года.xlt");
    ReportTable out = table({C("empty", 1), C("im", 254), C("statadm", 3), C("razd1", 2),
                             C("razd2", 2), C("cstat", 10), C("vrash", 3), B("sum_g1", 2),
                             B("sum_g2", 2), B("sum_g3", 2), I("formatline")});
    // No plan rows is a valid outcome: the table keeps its columns and gets no lines, not even
    // totals.
    if (rows->empty()) {
        result.tables.push_back(std::move(out));
        return result;
    }
    const auto names = classifierNames(in.db, in.scope.year, LadderOptions::Groups::OfVrash);
    // The level rows, each made once and summing the lines it holds; a level whose code the
    // classifier of the year lacks has no row, its lines still count above it.
    std::map<std::tuple<int, QString, QString, QString, QString, QString, int>, Line> levels;
    auto level = [&](const Line& l, const Years& s) {
        auto [it, fresh] =
            levels.try_emplace({l.gr1, l.statadm, l.razd1, l.razd2, l.cstat, l.vrash, l.depth}, l);
        // A fresh line was inserted with these amounts already in it, so adding them again would
        // double the first row. Two rows of 100 and 50 give 100 on insertion and 150 after the
        // add.
        if (!fresh) {
            add(it->second.s, s);
        }
    };
    Years total{};
    for (const ExpenditureRow& r : *rows) {
        const Years s{r.year(), r.year2, r.year3};
        // Counted before any name is looked up, so the totals do not depend on which level rows
        // the classifier allows.
        add(total, s);
        // For "0702" the section is "07" and the subsection "02"; the section's name is looked up
        // under "0700".
        const QString sec = r.razdel.left(2);
        const QString sub = r.razdel.mid(2, 2);
        if (const auto n = names(kLevelSection, sec + QStringLiteral("00"))) {
            level({2, r.statadm, sec, {}, {}, {}, *n, s, 0, kSection}, s);
        }
        if (const auto n = names(kLevelSubsection, r.razdel)) {
            level({2, r.statadm, sec, sub, {}, {}, *n, s, 0, kSubsection}, s);
        }
        if (const auto n = names(kLevelArticle, r.cstat)) {
            level({2, r.statadm, sec, sub, r.cstat, {}, *n, s, 0, kArticle}, s);
        }
        if (kind == Expenditure::ByKinds) {
            // Unlike the levels above, a detail line is kept when its kind has no name and prints
            // with a blank one, because the amounts would otherwise show at no level below the
            // article.
            level({2, r.statadm, sec, sub, r.cstat, r.vrash,
                   names(kLevelExpenseKind, r.vrash).value_or(QString()), s, 0, kDetail},
                  s);
            continue;
        }
        // A kind counts in its group unless it is the group itself, in its subgroup unless its
        // third digit is a zero.
        for (const auto& code : {codeGroup(r.vrash), codeSubgroup(r.vrash)}) {
            if (!code) {
                continue;
            }
            if (const auto n = names(kLevelCodeGroup, *code)) {
                // Group and subgroup rows both take the full amounts of the kind, so they overlap.
                // Adding up the printed rows would count money twice; the total has its own
                // accumulator for that reason.
                level({2, r.statadm, sec, sub, r.cstat, *code, *n, s, 0, kKindGroup}, s);
            }
        }
    }
    std::vector<Line> lines;
    lines.push_back({1, {}, {}, {}, {}, {}, in.organfull, total, 2});
    for (auto& [k, l] : levels) {
        lines.push_back(l);
    }
    lines.push_back({3, {}, {}, {}, {}, {}, QStringLiteral("ВСЕГО РАСХОДОВ"), total, 3});
    lines.push_back({4,
                     {},
                     {},
                     {},
                     {},
                     {},
                     kind == Expenditure::ByKinds ? QStringLiteral("И Т О Г О   Р А С Х О Д О В")
                                                  : QStringLiteral("Итого расходов"),
                     total,
                     4});
    // The leading gr1 puts the organisation first, the level rows next and the two totals last.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.key() < b.key(); });
    const double d = in.scope.divisor;
    for (const Line& l : lines) {
        // The values must follow the order of the columns declared above, starting with the blank
        // "empty" one. The unit is applied to finished sums, after all adding is done.
        out.rows.push_back({QString(), l.im, l.statadm, l.razd1, l.razd2, l.cstat, l.vrash,
                            inUnit(l.s[0], d), inUnit(l.s[1], d), inUnit(l.s[2], d), l.formatline});
    }
    result.tables.push_back(std::move(out));
    return result;
}

// --- the sources schedule of three years (I 5) -------------------------------------------------

std::optional<PlanReportResult> sourcesSchedule(const PlanReportInput& in) {
    const auto rows = incomeSourceRows(in, true);
    const IncomeSourceNames names(in.db, in.scope.year, kSourcesPlan);
    if (!rows || !names.ok()) {
        return std::nullopt;
    }
    std::map<QString, Years> codes;
    Years total{};
    for (const IncomeSourceRow& r : *rows) {
        // The working year is the sum of its four parts, while the plan years come as single
        // figures.
        const Years s{r.sum1 + r.sum2 + r.sum3 + r.sum4, r.year2, r.year3};
        add(codes[r.razdel], s);
        // The line shows the stored sign; the total counts the reducing operations against it.
        const bool reversed = sourceSignReversed(r.razdel.leftJustified(27, QLatin1Char(' ')));
        for (std::size_t i = 0; i < total.size(); ++i) {
            // With a normal source of 300 and a reversed one of 100, the lines show 300 and 100
            // and the total is 200.
            total[i] += reversed ? -s[i] : s[i];
        }
    }
    std::vector<std::tuple<QString, QString, Years>> lines;
    for (const auto& [razdel, s] : codes) {
        if (const auto im = names.find(razdel)) {
            QString code = razdel;
            // Spaces go after the name is found, since the lookup uses the stored code. Removing
            // them can change the order, hence the sort below by the printed code.
            code.remove(QLatin1Char(' '));
            lines.emplace_back(code, *im, s);
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    PlanReportResult result;
    result.templateName = QStringLiteral("Роспись источников финансирования.xlt");
    ReportTable out = table({C("empty", 1), C("im", 254), C("razdel", 30), B("sum_g1", 2),
                             B("sum_g2", 2), B("sum_g3", 2), I("formatline")});
    const double d = in.scope.divisor;
    auto put = [&](const QString& im, const QString& code, const Years& s, int formatline) {
        out.rows.push_back(
            {QString(), im, code, inUnit(s[0], d), inUnit(s[1], d), inUnit(s[2], d), formatline});
    };
    for (const auto& [code, im, s] : lines) {
        put(im, code, s, 0);
    }
    // The caption goes in the code column and the name stays blank. This line is written even
    // without any source rows, with a zero total.
    put(QString(), QStringLiteral("Итого источников"), total, 4);
    result.tables.push_back(std::move(out));
    return result;
}

}  // namespace

std::vector<PlanReportDefinition> threeYearScheduleReports() {
    auto schedule = [](Expenditure e) {
        // The kind is captured by value because the builder is called after this function has
        // returned.
        return [e](const PlanReportInput& in) { return expenditureSchedule(in, e); };
    };
    return {
        {kExpenditurePlan, QStringLiteral("22"), schedule(Expenditure::ByKinds)},
        {kExpenditurePlan, QStringLiteral("23"), schedule(Expenditure::ByKindGroups)},
        {kSourcesPlan, QStringLiteral("5"), sourcesSchedule},
    };
}

}  // namespace vorn::budget
