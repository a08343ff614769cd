/*
 * Builds the budget estimate reports from the expenditure plan's rows summed per codes. overSums
 * reads these rows, on a date where the report's code has one, and hands them to a builder, which
 * groups them anew without the organisation, lets buildLadder add headings and totals, puts the
 * lines into printed order and writes them as cells. Lines are dropped only after the ladder is
 * built, so the sums above still contain them, and the cells of a row follow the columns of its
 * table. edition2018 repeats these steps for each section of its form, over the rows that section
 * takes.
 */
#include "budget/planreports/plan_estimates.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

// The name of the total line, except in the editions that clear `totalName` because the total's
// word stands in another column.
const QString kExpenditureTotal = QStringLiteral("Итого расходов");
const QString kEstimateTemplate = QStringLiteral("Бюджетная смета (Ф-0501012).xlt");
const QString kEdition2016Template =
    QStringLiteral("Бюджетная смета (Ф-0501012) в ред. МФ РФ от 30.09.2016.xlt");
// What the edition of 30.09.2016 prints in its analytic-indicator column.
const QString kIndicatorTotal = QStringLiteral("Всего ");
// Follows a three-character KOSGU or three blanks in its place, which makes 18 of the 20
// characters the column holds; report 26 prints it alone.
const QString kIndicatorPad(15, QLatin1Char(' '));

// The figure of a plan row (summed per codes) that an estimate prints.
using Figure = std::function<Money(const ExpenditureRow&)>;

// The default figure of the estimates with one amount; only report 19 puts another in its place.
Money yearOf(const ExpenditureRow& r) {
    return r.year();
}

// The base rows: the sums of the rows per administrator, section and subsection, target
// article, expense kind and KOSGU with its name, whatever organisation they come from; the
// KOSGU is left out of the keys where `withStat` is false.
std::vector<LadderRow> baseRows(db::Database& db, int year, const std::vector<ExpenditureRow>& rows,
                                const Figure& figure, bool withStat = true) {
    auto names = classifierNames(db, year, LadderOptions::Groups::OfStat);
    std::map<std::tuple<QString, QString, QString, QString, QString>, LadderRow> grouped;
    for (const ExpenditureRow& r : rows) {
        // With the KOSGU left out, rows of kind 244 under 221 and 225 share a key and sum into one
        // line, which then has no name either.
        const QString stat = withStat ? r.stat : QString();
        // The lookup creates an empty line at the first meeting of a key; having no sums yet is
        // what marks it as new. Rows of two organisations with 100.00 and 250.00 under equal codes
        // end as one line of 350.00.
        LadderRow& b = grouped[{r.statadm, r.razdel.left(4), r.cstat, r.vrash, stat}];
        if (b.sums.empty()) {
            b.statadm = r.statadm;
            b.razdel = r.razdel.left(4);
            b.cstat = r.cstat;
            b.vrash = r.vrash;
            b.stat = stat;
            // A KOSGU without a classifier row prints without a name.
            b.name = stat.isEmpty() ? QString() : names(kLevelCodeGroup, stat).value_or(QString());
            b.sums.assign(1, Money());
        }
        // Stands outside the branch because the row that opened the line has to be added as well.
        b.sums[0] += figure(r);
    }
    std::vector<LadderRow> base;
    base.reserve(grouped.size());
    // The map yields the lines sorted by administrator, section, article, kind and KOSGU, and
    // buildLadder receives them in that order.
    for (auto& [k, b] : grouped) {
        base.push_back(std::move(b));
    }
    return base;
}

// The settings the estimates share; the edition builders change their copy, switching levels off
// or clearing the total's name. `formatLines` gives headings the number 1, the organisation 2 and
// the total 3 in the "formatline" column. `groups` goes both to the ladder and to classifierNames,
// so that the names fit the levels.
LadderOptions estimateLadder(const PlanReportInput& in, LadderOptions::Groups groups,
                             LadderOptions::Shown shown) {
    LadderOptions o;
    o.year = in.scope.year;
    o.groups = groups;
    o.organisationName = in.organfull;
    o.totalName = kExpenditureTotal;
    o.divisor = in.scope.divisor;
    o.shown = shown;
    o.formatLines = {{kLevelArticle, 1}, {kLevelArticleGroup, 1}, {kLevelSubsection, 1},
                     {kLevelSection, 1}, {kLevelOrganisation, 2}, {kLevelTotal, 3}};
    o.name = classifierNames(in.db, in.scope.year, groups);
    return o;
}

// The printed order of the estimates: the administrator is no key of it, so equal codes of
// two administrators stand side by side; `stat` is a key where `byStat`.
void orderWithoutAdministrator(std::vector<LadderRow>& rows, bool byStat, bool statLast = false) {
    // The sort is stable, so lines that tie, for instance those of administrators 075 and 092
    // under one set of codes, keep the order the ladder gave them. With `statLast` the level `gr2`
    // is compared before the KOSGU, otherwise after it.
    std::stable_sort(rows.begin(), rows.end(), [&](const LadderRow& a, const LadderRow& b) {
        const QString none;
        // std::tie holds references, so the chosen KOSGU needs a named object that lives until the
        // comparison is done. With `byStat` off both sides refer to the same empty text and the
        // key decides nothing.
        const QString& as = byStat ? a.stat : none;
        const QString& bs = byStat ? b.stat : none;
        if (statLast) {
            return std::tie(a.gr1, a.razdel, a.cstat, a.vrash, a.gr2, as) <
                   std::tie(b.gr1, b.razdel, b.cstat, b.vrash, b.gr2, bs);
        }
        return std::tie(a.gr1, a.razdel, a.cstat, a.vrash, as, a.gr2) <
               std::tie(b.gr1, b.razdel, b.cstat, b.vrash, bs, b.gr2);
    });
}

// Tells which lines show a KOSGU in the "stat" column: the details and, when headings are grouped
// by KOSGU, its groups and subgroups. Under another grouping those two levels leave the column
// blank.
bool kosguLine(const LadderRow& r, LadderOptions::Groups groups) {
    return r.gr2 == kLevelDetail || (groups == LadderOptions::Groups::OfStat &&
                                     (r.gr2 == kLevelCodeGroup || r.gr2 == kLevelCodeSubgroup));
}

// The two levels on which estimateForm prints no administrator.
bool topOrTotal(const LadderRow& r) {
    return r.gr2 == kLevelOrganisation || r.gr2 == kLevelTotal;
}

// Names the table tmpTable; edition2018, which sends several tables in one result, overwrites the
// name for each.
ReportTable table(std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = QStringLiteral("tmpTable");
    t.layout.columns = std::move(columns);
    return t;
}

// The order has to match appendShown: a column added here needs its cell there, in the same place.
std::vector<db::Column> shownCodeColumns() {
    return {C("razd1_v", 2), C("razd2_v", 2), C("cstat_v", 10), C("vrash_v", 3)};
}

// Takes the printed forms of the codes, not the full codes by which orderWithoutAdministrator
// sorts.
void appendShown(std::vector<db::Value>& row, const LadderRow& r) {
    for (const QString* v : {&r.razd1_v, &r.razd2_v, &r.cstat_v, &r.vrash_v}) {
        row.emplace_back(*v);
    }
}

// --- the estimate of the year (14) and the refined estimate (20) ---------------------------

PlanReportResult estimateOfYear(const PlanReportInput& in,
                                const std::vector<ExpenditureRow>& rows) {
    // The one estimate built with Shown::Headings, and the one whose table has neither a line-code
    // nor an analytic-code column. The ladder is also run for an empty plan, which estimateForm
    // avoids.
    std::vector<LadderRow> ladder = buildLadder(
        baseRows(in.db, in.scope.year, rows, yearOf),
        estimateLadder(in, LadderOptions::Groups::OfStat, LadderOptions::Shown::Headings));
    orderWithoutAdministrator(ladder, true);
    ReportTable out = table({C("im", 254)});
    for (const db::Column& c : shownCodeColumns()) {
        out.layout.columns.push_back(c);
    }
    for (const db::Column& c : {C("stat", 4), B("sum_g", 2), I("formatline")}) {
        out.layout.columns.push_back(c);
    }
    for (const LadderRow& r : ladder) {
        std::vector<db::Value> row{r.name};
        appendShown(row, r);
        row.emplace_back(kosguLine(r, LadderOptions::Groups::OfStat) ? r.stat : QString());
        row.emplace_back(r.sums.at(0));
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Бюджетная смета.xlt");
    result.tables.push_back(std::move(out));
    return result;
}

PlanReportResult refinedEstimate(const PlanReportInput& in,
                                 const std::vector<ExpenditureRow>& rows) {
    // The whole ladder is built although only two of its levels are printed, because the total
    // line comes from it.
    std::vector<LadderRow> ladder = buildLadder(
        baseRows(in.db, in.scope.year, rows, yearOf),
        estimateLadder(in, LadderOptions::Groups::OfStat, LadderOptions::Shown::EveryRow));
    orderWithoutAdministrator(ladder, true);
    ReportTable out = table({C("im", 254), C("kod_str", 3)});
    for (const db::Column& c : shownCodeColumns()) {
        out.layout.columns.push_back(c);
    }
    for (const db::Column& c :
         {C("stat", 4), C("kod_an_pok", 20), B("sum_g", 2), I("formatline")}) {
        out.layout.columns.push_back(c);
    }
    for (const LadderRow& r : ladder) {
        if (r.gr2 != kLevelDetail && r.gr2 != kLevelTotal) {
            continue;  // the details and their total only
        }
        // The line code stays blank in this report, as does the analytic code further down; both
        // still need a cell, since the table has their columns.
        std::vector<db::Value> row{r.name, QString()};
        appendShown(row, r);
        row.emplace_back(r.gr2 == kLevelDetail ? r.stat : QString());
        row.emplace_back(QString());
        row.emplace_back(r.sums.at(0));
        // Set here instead of being taken from the ladder, as a detail and the total are the only
        // lines left.
        row.emplace_back(r.gr2 == kLevelTotal ? 3 : 0);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Уточненная Бюджетная смета (Ф-0501012).xlt");
    result.tables.push_back(std::move(out));
    return result;
}

// --- form 0501012 by KOSGU (16), on the issue date (19) and by expense kinds (24) ----------

enum class Estimate { ByKosgu, OnIssueDate, ByExpenseKinds };

// Serves reports 16, 19 and 24, which differ in the figure, in the grouping of the headings and in
// whether the administrator is printed. The details stay apart per KOSGU in all three, since
// baseRows keeps it in the key by default.
PlanReportResult estimateForm(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows,
                              const Figure& figure, Estimate kind) {
    const auto groups = kind == Estimate::ByExpenseKinds ? LadderOptions::Groups::OfVrash
                                                         : LadderOptions::Groups::OfStat;
    std::vector<LadderRow> ladder =
        rows.empty() ? std::vector<LadderRow>{}
                     : buildLadder(baseRows(in.db, in.scope.year, rows, figure),
                                   estimateLadder(in, groups, LadderOptions::Shown::EveryRow));
    orderWithoutAdministrator(ladder, true);
    ReportTable out = table({C("im", 254), C("kod_str", 3)});
    for (const db::Column& c : shownCodeColumns()) {
        out.layout.columns.push_back(c);
    }
    for (const db::Column& c :
         {C("stat", 4), C("kod_an_pok", 20), B("sum_g", 2), I("formatline")}) {
        out.layout.columns.push_back(c);
    }
    for (const LadderRow& r : ladder) {
        // Report 19 leaves the administrator out on every line, the other two only on the
        // organisation and total lines.
        const QString kodStr =
            kind == Estimate::OnIssueDate || topOrTotal(r) ? QString() : r.statadm;
        std::vector<db::Value> row{r.name, kodStr};
        appendShown(row, r);
        row.emplace_back(kosguLine(r, groups) ? r.stat : QString());
        // The analytic-code column exists in this form but gets no value.
        row.emplace_back(QString());
        row.emplace_back(r.sums.at(0));
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName = kEstimateTemplate;
    result.tables.push_back(std::move(out));
    return result;
}

// --- the edition of 30.09.2016 (26) and on the working date (29) ----------------------------

std::vector<db::Column> edition2016Columns() {
    // Shared by reports 26 and 29. There is no KOSGU column: where a KOSGU is printed, it goes
    // into "kod_an_pok" ahead of its blanks.
    std::vector<db::Column> c{C("im", 254), C("kod_str", 3)};
    for (const db::Column& s : shownCodeColumns()) {
        c.push_back(s);
    }
    for (const db::Column& s : {C("kod_an_pok", 20), B("sum_g", 2), I("formatline")}) {
        c.push_back(s);
    }
    return c;
}

PlanReportResult edition2016(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
    LadderOptions o =
        estimateLadder(in, LadderOptions::Groups::OfVrash, LadderOptions::Shown::EveryRow);
    // The word for the total goes into the analytic-code column instead of the name.
    o.totalName = QString();
    std::vector<LadderRow> ladder =
        rows.empty() ? std::vector<LadderRow>{}
                     : buildLadder(baseRows(in.db, in.scope.year, rows, yearOf), o);
    // The KOSGU is not printed here, so it is no sort key either. The details are still kept apart
    // by it in baseRows: two lines of kind 244 under 221 and 225 both appear, in the order the
    // ladder gave them.
    orderWithoutAdministrator(ladder, false);
    ReportTable out = table(edition2016Columns());
    for (const LadderRow& r : ladder) {
        std::vector<db::Value> row{r.name, QString()};
        appendShown(row, r);
        row.emplace_back(r.gr2 == kLevelTotal ? kIndicatorTotal : kIndicatorPad);
        row.emplace_back(r.sums.at(0));
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName = kEdition2016Template;
    result.tables.push_back(std::move(out));
    return result;
}

PlanReportResult edition2016OnDate(const PlanReportInput& in,
                                   const std::vector<ExpenditureRow>& rows) {
    // Decides how fine the lowest lines are. With the KOSGU as analytic code, kind 244 under 221
    // and 225 gives two lines; without it, one line that holds both sums.
    const bool byStat = in.scope.kosguAsIndicator;
    LadderOptions o =
        estimateLadder(in, LadderOptions::Groups::None, LadderOptions::Shown::EveryRow);
    o.totalName = QString();
    o.articleGroups = false;
    o.expenseKinds = false;  // the expense kinds are the lowest lines, made from the details
    std::vector<LadderRow> ladder =
        rows.empty() ? std::vector<LadderRow>{}
                     : buildLadder(baseRows(in.db, in.scope.year, rows, yearOf, byStat), o);
    std::vector<LadderRow> lines;
    for (LadderRow& r : ladder) {
        if (r.gr2 == kLevelDetail) {
            // A kind the classifier lacks has no line; its sum still reaches those above.
            const auto name = o.name(kLevelExpenseKind, r.vrash);
            if (!name || r.vrash.isEmpty()) {
                continue;
            }
            // The level has to change before the sort below, which compares it. The line also
            // gives up the name of its KOSGU for that of its expense kind.
            r.gr2 = kLevelExpenseKind;
            r.name = *name;
            r.formatline = 0;
        }
        lines.push_back(std::move(r));
    }
    // Sorts with the KOSGU as the last key, after the level, so it only orders lines that are
    // equal in level and in all other codes.
    orderWithoutAdministrator(lines, true, true);
    ReportTable out = table(edition2016Columns());
    for (const LadderRow& r : lines) {
        std::vector<db::Value> row{r.name, QString()};
        appendShown(row, r);
        // Three blanks stand in for a missing KOSGU, so the cell is 18 characters wide either way:
        // 226 and 15 blanks, or 18 blanks.
        const QString stat = r.stat.isEmpty() ? QStringLiteral("   ") : r.stat;
        row.emplace_back(r.gr2 == kLevelTotal ? kIndicatorTotal : stat + kIndicatorPad);
        row.emplace_back(r.sums.at(0));
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName = kEdition2016Template;
    result.tables.push_back(std::move(out));
    return result;
}

// --- the edition of 14.02.2018 in its form sections (31, 36, 44) ----------------------------

// Which base rows a form section takes.
using SectionRule = std::function<bool(const ExpenditureRow&)>;

// Only the first character counts, so 611 qualifies, while 244 and an empty kind do not.
bool socialKind(const ExpenditureRow& r) {
    return r.vrash.startsWith(QLatin1Char('6'));
}
// Compares the first four characters, so a longer code such as 01060000 still belongs to 0106.
bool inSubsection(const ExpenditureRow& r, const char* razdel) {
    return r.razdel.left(4) == QLatin1String(razdel);
}
// The form's "other expenditure": neither a 6xx kind nor the subsections of their own sections.
bool otherExpenditure(const ExpenditureRow& r) {
    // Kind 244 in subsection 0113 passes; kind 611 in 0113 and kind 121 in 0106 do not. A row with
    // an empty kind passes unless its subsection excludes it.
    return !socialKind(r) && !inSubsection(r, "0106") && !inSubsection(r, "1001");
}

// One table of the form with the rule for its rows. `headerLine` and `totalLine` are the numbers
// its headings and its total carry in "formatline". The defaults let formSections leave out
// `names` wherever the lines are to be named.
struct FormSection {
    QString table;
    SectionRule takes;  // nothing: the section has no rows
    int headerLine = 0;
    int totalLine = 0;
    bool names = true;  // section 1 of the edition prints its lines by codes alone
};

// The three ways to split the form into sections, used by reports 31, 36 and 44 in this order.
enum class Edition2018 { Stored, OnDate, FourSections };

std::vector<FormSection> formSections(Edition2018 e) {
    const auto all = [](const ExpenditureRow&) { return true; };
    switch (e) {
        case Edition2018::Stored:
            // The first table takes every row and the next two divide the same rows by expense
            // kind, so a row counts in two tables: 244 in tmpTable and tmpTable1, 611 in tmpTable
            // and tmpTable2. The last table is sent with its columns alone.
            return {{"tmpTable", all, 1, 2, false},
                    {"tmpTable1", [](const ExpenditureRow& r) { return !socialKind(r); }, 3, 4},
                    {"tmpTable2", socialKind, 3, 4},
                    {"tmpTable3", nullptr, 5, 6}};
        case Edition2018::OnDate:
            // Here the subsection decides along with the kind: a row of kind 121 in 0106 goes to
            // tmpTable2, while under Stored it goes to tmpTable1. Subsection 1001 has a table of
            // its own.
            return {
                {"tmpTable", all, 1, 2, false},
                {"tmpTable1", otherExpenditure, 3, 4},
                {"tmpTable2",
                 [](const ExpenditureRow& r) { return socialKind(r) || inSubsection(r, "0106"); },
                 3, 4},
                {"tmpTable3", [](const ExpenditureRow& r) { return inSubsection(r, "1001"); }, 5,
                 6}};
        case Edition2018::FourSections:
            // The three partial rules of OnDate, each one table earlier, with the table of all
            // rows last under the numbers 7 and 8. No table switches `names` off, so all four
            // print line names.
            return {
                {"tmpTable", otherExpenditure, 1, 2},
                {"tmpTable1",
                 [](const ExpenditureRow& r) { return socialKind(r) || inSubsection(r, "0106"); },
                 3, 4},
                {"tmpTable2", [](const ExpenditureRow& r) { return inSubsection(r, "1001"); }, 5,
                 6},
                {"tmpTable3", all, 7, 8}};
    }
    // Reached only for a value outside the enumeration, as each case above returns.
    return {};
}

// The lines of one form section: section, subsection and target article headings, the expense
// kinds (per KOSGU where it is the analytic code) and the section's total, without the
// administrator that keeps them apart.
std::vector<LadderRow> formSectionLines(const PlanReportInput& in,
                                        const std::vector<ExpenditureRow>& rows,
                                        const FormSection& section) {
    std::vector<ExpenditureRow> taken;
    for (const ExpenditureRow& r : rows) {
        // The rule is tested before it is called, because calling an empty std::function throws
        // and a section may come without one.
        if (section.takes && section.takes(r)) {
            taken.push_back(r);
        }
    }
    // A section that takes nothing gets no lines at all, so no total line either.
    if (taken.empty()) {
        return {};
    }
    const bool byStat = in.scope.kosguAsIndicator;
    // Groups as baseRows does but with three amounts, and leaves the name empty, since a detail is
    // named by its expense kind further down.
    std::map<std::tuple<QString, QString, QString, QString, QString>, LadderRow> grouped;
    for (const ExpenditureRow& r : taken) {
        const QString stat = byStat ? r.stat : QString();
        LadderRow& b = grouped[{r.statadm, r.razdel.left(4), r.cstat, r.vrash, stat}];
        if (b.sums.empty()) {
            b.statadm = r.statadm;
            b.razdel = r.razdel.left(4);
            b.cstat = r.cstat;
            b.vrash = r.vrash;
            b.stat = stat;
            b.sums.assign(3, Money());
        }
        // The plan's year and the two after it, in the order in which edition2018 hands them to
        // "sum_g1", "sum_g2" and "sum_g3".
        b.sums[0] += r.year();
        b.sums[1] += r.year2;
        b.sums[2] += r.year3;
    }
    std::vector<LadderRow> base;
    for (auto& [k, b] : grouped) {
        base.push_back(std::move(b));
    }
    LadderOptions o =
        estimateLadder(in, LadderOptions::Groups::None, LadderOptions::Shown::EveryRow);
    o.organisation = false;
    o.articleGroups = false;
    o.expenseKinds = false;
    o.totalName = QString();
    // Replaces the whole set that estimateLadder made. In a section with 3 and 4 the headings of
    // all three levels carry 3 and the total carries 4.
    o.formatLines = {{kLevelSection, section.headerLine},
                     {kLevelSubsection, section.headerLine},
                     {kLevelArticle, section.headerLine},
                     {kLevelTotal, section.totalLine}};
    std::vector<LadderRow> lines;
    for (LadderRow& r : buildLadder(base, o)) {
        if (r.gr2 == kLevelDetail) {
            // The detail is the expense kind: a kind the classifier lacks has no line.
            const auto name = o.name(kLevelExpenseKind, r.vrash);
            if (!name || r.vrash.isEmpty()) {
                continue;
            }
            r.name = *name;
        }
        lines.push_back(std::move(r));
    }
    // Runs on the lines that are left, with the KOSGU compared before the level; where the KOSGU
    // is not the analytic code the details have none, and the other keys decide.
    orderWithoutAdministrator(lines, true);
    return lines;
}

PlanReportResult edition2018(const PlanReportInput& in, const std::vector<ExpenditureRow>& rows,
                             Edition2018 edition) {
    // Report 44 has its own template, sets its three amounts side by side and fills the name and
    // analytic-code cells by its own rules; reports 31 and 36 share the other layout.
    const bool four = edition == Edition2018::FourSections;
    PlanReportResult result;
    result.templateName =
        four ? QStringLiteral("Бюджетная смета (Ф-0501012) в ред. МФ РФ от 14.02.2018 (ЛЮРД).xlt")
             : QStringLiteral("Бюджетная смета (Ф-0501012) в ред. МФ РФ от 14.02.2018.xlt");
    for (const FormSection& section : formSections(edition)) {
        std::vector<db::Column> columns;
        // The same flag guards the name and line-code cells of the rows below; the two tests have
        // to change together.
        if (section.names) {
            columns = {C("im", 254), C("kod_str", 3)};
        }
        for (const db::Column& c : shownCodeColumns()) {
            columns.push_back(c);
        }
        columns.push_back(C("kod_an_pok", 20));
        // The form's columns this edition leaves blank keep their places between the years.
        const QStringList sums = four ? QStringList{"sum_g1", "sum_g2", "sum_g3"}
                                      : QStringList{"sum_g1", "", "", "sum_g2", "", "", "sum_g3"};
        // Numbers the blank columns so that their names differ. It starts anew in each table,
        // which gives empty1 to empty4 in reports 31 and 36 and none in report 44.
        int blank = 0;
        for (const QString& n : sums) {
            columns.push_back(n.isEmpty() ? C(QStringLiteral("empty%1").arg(++blank), 1) : B(n, 2));
        }
        columns.push_back(I("formatline"));
        ReportTable out = table(columns);
        // table() gave the common name; the section's own name is what tells the tables of one
        // result apart.
        out.layout.name = section.table;
        for (const LadderRow& r : formSectionLines(in, rows, section)) {
            const bool total = r.gr2 == kLevelTotal;
            std::vector<db::Value> row;
            if (section.names) {
                // In report 44 a total fills the name cell with as many blanks as the column is
                // wide. Elsewhere it prints the total's name, which formSectionLines has cleared.
                row.emplace_back(total && four ? QString(254, QLatin1Char(' ')) : r.name);
                row.emplace_back(QString());
            }
            appendShown(row, r);
            // Report 44 marks every detail, with three blanks for a missing KOSGU, and leaves its
            // headings empty. Reports 31 and 36 mark just the lines that have a KOSGU, so a detail
            // without one gets an empty cell.
            QString indicator;
            if (total) {
                indicator = kIndicatorTotal;
            } else if (four) {
                if (r.gr2 == kLevelDetail) {
                    indicator = (r.stat.isEmpty() ? QStringLiteral("   ") : r.stat) + kIndicatorPad;
                }
            } else if (!r.stat.isEmpty()) {
                indicator = r.stat + kIndicatorPad;
            }
            row.emplace_back(indicator);
            // Counts amounts, not columns. Blank columns do not advance it, so the three named
            // columns take sums 0, 1 and 2 in both layouts.
            std::size_t amount = 0;
            for (const QString& n : sums) {
                if (n.isEmpty()) {
                    row.emplace_back(QString());
                } else {
                    row.emplace_back(r.sums.at(amount++));
                }
            }
            row.emplace_back(r.formatline);
            out.rows.push_back(std::move(row));
        }
        result.tables.push_back(std::move(out));
    }
    return result;
}

using RowsBuild =
    std::function<PlanReportResult(const PlanReportInput&, const std::vector<ExpenditureRow>&)>;

// A builder over the scope's rows summed per codes, on the report's date where it has one.
PlanReportBuild overSums(const QString& code, RowsBuild build) {
    // `code` has to be the code the report is registered under, because datedPlanOf looks up the
    // date by it and the plan kind; hence estimateReports gives it twice per entry. A failed read
    // ends in nullopt, while an empty plan goes on to the builder.
    return [code, build](const PlanReportInput& in) -> std::optional<PlanReportResult> {
        const auto dated = datedPlanOf(in.scope.kind, code, in.scope.date);
        auto rows = expenditureSums(in.db, in.scope, dated);
        if (!rows) {
            return std::nullopt;
        }
        return build(in, *rows);
    };
}

}  // namespace

std::vector<PlanReportDefinition> estimateReports() {
    const QString r = kExpenditurePlan;
    // Fixes the edition, which leaves a function of the two arguments that overSums passes.
    const auto edition2018Of = [](Edition2018 e) -> RowsBuild {
        return [e](const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
            return edition2018(in, rows, e);
        };
    };
    const auto form = [](Estimate kind) -> RowsBuild {
        return [kind](const PlanReportInput& in, const std::vector<ExpenditureRow>& rows) {
            Figure figure = yearOf;
            if (kind == Estimate::OnIssueDate) {
                // The quarters up to the working date's, each less its amendments to the
                // quarter's end (taken off as the rows were read).
                const int quarter = (in.scope.date.month() + 2) / 3;
                // The quarter is captured by value because the function is called after this
                // block, and the variable with it, has ended.
                figure = [quarter](const ExpenditureRow& e) {
                    const Money q[] = {e.sum1, e.sum2, e.sum3, e.sum4};
                    Money sum;
                    for (int i = 0; i < quarter; ++i) {
                        sum += q[i];
                    }
                    return sum;
                };
            }
            return estimateForm(in, rows, figure, kind);
        };
    };
    return {
        {r, QStringLiteral("14"), overSums(QStringLiteral("14"), estimateOfYear)},
        {r, QStringLiteral("20"), overSums(QStringLiteral("20"), refinedEstimate)},
        {r, QStringLiteral("16"), overSums(QStringLiteral("16"), form(Estimate::ByKosgu))},
        {r, QStringLiteral("19"), overSums(QStringLiteral("19"), form(Estimate::OnIssueDate))},
        {r, QStringLiteral("24"), overSums(QStringLiteral("24"), form(Estimate::ByExpenseKinds))},
        {r, QStringLiteral("26"), overSums(QStringLiteral("26"), edition2016)},
        {r, QStringLiteral("29"), overSums(QStringLiteral("29"), edition2016OnDate)},
        {r, QStringLiteral("31"),
         overSums(QStringLiteral("31"), edition2018Of(Edition2018::Stored))},
        {r, QStringLiteral("36"),
         overSums(QStringLiteral("36"), edition2018Of(Edition2018::OnDate))},
        {r, QStringLiteral("44"),
         overSums(QStringLiteral("44"), edition2018Of(Edition2018::FourSections))},
    };
}

}  // namespace vorn::budget
