#pragma once

// What every plan report shares: the scope it reads (the preamble), the subdivision scope,
// the sign of source codes, amounts in the unit of the plan print settings, the shown target
// article, the ladder of classification levels, and the plan as it stood on a date.

#include "budget/plan/plan_rows.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class CodeHelpers;
class Session;
}  // namespace vorn::shell

namespace vorn::budget {

class form_budb;

// A condition on plan rows with its values.
struct RowCondition {
    QString sql;  // empty: every row
    db::Args args;
};

// What the reports of one click read, taken once from the window and the session.
struct PlanReportScope {
    PlanTables tables;
    QString kind;  // "D", "R" or "I"
    int year = 0;
    QDate date;                  // the working date
    QStringList kinds;           // the budget kinds chosen
    RowCondition organisations;  // what follows c_org (get_where_string); empty for all
    QString subdivision = QStringLiteral("0000000000");
    double divisor = 1;
    // "КОСГУ как код аналитического показателя" of the plan print settings.
    bool kosguAsIndicator = false;
    int groupWidth() const;
    // "Бюджетная роспись по ДОХОДАМ" and its kin.
    QString title() const;
    // Every condition a plan row of the reports meets: the year, the budget kinds, the plan
    // kind, the organisations, and for expenditure the subdivision scope.
    RowCondition rows() const;
};

// The scope of one click of a plan window's print button: its tables, plan kind, budget kinds
// and subdivision, the session's year, working date and consolidation, and the unit of the
// plan print settings.
PlanReportScope planReportScope(shell::Session& session, const form_budb& window);

// The subdivision scope of a chosen subdivision on `column`: "0000000000" every row, a code
// with a zero tail itself and every subdivision below it, any other code itself only.
RowCondition subdivisionCondition(const QString& column, const QString& chosen);
// The leading characters a row's subdivision must share with the chosen one; 0 for every
// subdivision, 10 (the whole code) for one with no zero tail.
int subdivisionPrefix(const QString& chosen);

// Whether a source-of-financing code counts with the opposite sign in totals: its characters
// 25 to 27 are one of the operations that reduce the sources.
bool sourceSignReversed(const QString& razdel);
inline const QStringList kSignReversedOperations = {"171", "310", "330", "510",
                                                    "530", "540", "810"};

// An amount in the unit of the settings: each sum divided from its own unrounded value and
// kept with two decimals, so that rounded rows need not add up to their level's row.
Money inUnit(Money sum, double divisor);

// The target-article group width (3 before 2014, 2 after) and the article width of the year
// (10 from 2016, 7 before).
int targetArticleGroupWidth(int year);
int targetArticleWidth(int year);
// The group of a target article, nothing when the article is itself a group code or empty.
std::optional<QString> targetArticleGroup(const QString& cstat, int year);
// The groups of a three-character code: the subgroup (first two and "0") when its third
// character is not "0", the group (first and "00") when its second and third are not both "0".
std::optional<QString> codeSubgroup(const QString& code);
std::optional<QString> codeGroup(const QString& code);

// The printed form of a target article: laid into the target-article mask of the year; a
// blank article stays blank.
QString shownTargetArticle(shell::CodeHelpers& codes, const QString& cstat, int year);

// The levels of a ladder, as the rows carry them in gr2.
enum LadderLevel {
    kLevelOrganisation = 11,
    kLevelSection = 21,
    kLevelSubsection = 31,
    kLevelArticleGroup = 41,
    kLevelArticle = 51,
    kLevelExpenseKind = 61,
    kLevelCodeGroup = 71,
    kLevelCodeSubgroup = 81,
    kLevelDetail = 91,
    kLevelTotal = 99,
};

// One row of a report, its keys down to its level and blanks below.
struct LadderRow {
    int gr1 = 2;  // 1 the organisation row, 2 the body, 3 the closing total
    int gr2 = kLevelDetail;
    QString statadm;  // every heading stands per administrator; blank where a report joins them
    QString razdel;
    QString cstat;
    QString vrash;
    QString stat;
    QString name;
    // The type of means of a detail row, where a report keeps its lines apart by it.
    QString means;
    std::vector<Money> sums;
    int formatline = 0;  // 0 the template's plain row, 1 to 10 its format line of that number
    // The codes the row prints (the columns whose names end in _v), by the report's pattern.
    QString statadm_v, razd1_v, razd2_v, cstat_v, vrash_v;
};

struct LadderOptions {
    int year = 0;
    bool sections = true;       // 21 and 31
    bool articleGroups = true;  // 41
    bool articles = true;       // 51
    bool expenseKinds = true;   // 61
    // 71 and 81: of the economic article under its expense kind, or of the expense kind.
    enum class Groups { None, OfStat, OfVrash } groups = Groups::OfStat;
    bool organisation = true;  // 11
    bool total = true;         // 99
    QString organisationName;
    QString totalName;
    double divisor = 1;
    // How the rows print their codes: not at all; the headings pattern (a heading prints its
    // codes down to its own level, the administrator with them, the detail and the groups of
    // a three-character code only that code in `stat`); or the every-row pattern (section,
    // subsection, article and expense kind repeated on every row that has them, the
    // administrator from the expense kind upward).
    enum class Shown { None, Headings, EveryRow } shown = Shown::None;
    // The template's format line of each level (gr2); a level not named prints as a plain
    // row, and so does a number outside 1 to 10, which no template has.
    std::map<int, int> formatLines;
    // The name of a level's code in the classifier of the working year; nothing when the
    // classifier has no row for it, and the level row is then not made.
    std::function<std::optional<QString>(int level, const QString& code)> name;
};

// The base rows (gr2 91, their sums as summed by the report's keys) laid out with their level
// rows, each level summing the base rows it holds, in the printed order.
std::vector<LadderRow> buildLadder(const std::vector<LadderRow>& base, const LadderOptions& o);

// A classifier lookup for the ladder over the classifiers of the year: tsp1n, tsp12, tsp13,
// tsp14 (the groups by `groups`).
std::function<std::optional<QString>(int, const QString&)> classifierNames(
    db::Database& db, int year, LadderOptions::Groups groups);

// The window of amendments a report on a date takes off; both ends belong to it.
struct AmendmentWindow {
    QDate from;
    QDate to;
};
// From the working date to 31 December of its year.
AmendmentWindow windowFromDate(const QDate& date);
// From the day after the working date (the date itself when it is 31 December) to 31 December.
AmendmentWindow windowFromDayAfter(const QDate& date);
// From the working date to the last day of its quarter.
AmendmentWindow windowToQuarterEnd(const QDate& date);

// The window and the amended columns a report on a date takes off; nothing for a report
// that shows the plan as stored. The quarter's report takes off the quarters it shows, up to
// the working date's, to that quarter's end.
struct DatedPlan {
    AmendmentWindow window;
    QStringList fields;
};
std::optional<DatedPlan> datedPlanOf(const QString& kind, const QString& code, const QDate& date);

// The sums of the amendments of each plan row (by c_budb) in the window, of the columns given
// (every column when none), summed into one figure per row.
std::optional<std::map<std::int64_t, Money>> amendmentsInWindow(db::Database& db,
                                                                const PlanTables& t,
                                                                const AmendmentWindow& w,
                                                                const QStringList& fields);

// The same sums kept apart by column: for each plan row with an amendment in the window, one
// figure per column given, in their order (zero for a column without one), from one reading
// of the amendments.
std::optional<std::map<std::int64_t, std::vector<Money>>> amendmentsInWindowByColumn(
    db::Database& db, const PlanTables& t, const AmendmentWindow& w, const QStringList& fields);

// The amendment totals of every plan row over all dates, by column: ut1 to ut4.
struct AmendmentTotals {
    Money ut1, ut2, ut3, ut4;
};
std::optional<std::map<std::int64_t, AmendmentTotals>> amendmentTotals(db::Database& db,
                                                                       const PlanTables& t);

}  // namespace vorn::budget
