/*
 * Turns the amendments made to expenditure plan rows within one calendar month into the result
 * tables of five reports. overChanges ties each report to the amended columns it takes:
 * monthChanges reads the amendments, and the report's builder gets them only if the read
 * succeeded. The builder merges equal codes per date with sumChanges, has datedLadder add headings
 * and a total to each date, sorts the lines anew and writes them cell by cell. Merging has to
 * precede the ladder, and lines may be dropped only after it, since headings and totals are made
 * from the merged rows.
 */
#include "budget/planreports/plan_estimate_changes.h"

#include "platform/db/catalog.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

// Stands in the analytic-code column of a date's total, where the other lines carry a code, blanks
// or nothing.
const QString kTotalWord = QStringLiteral("Всего");
// Follows a three-character KOSGU, which makes 18 characters in a column 20 wide; the plain form
// prints these blanks alone on the lines other than the total.
const QString kIndicatorPad(15, QLatin1Char(' '));
// As many blanks as the column of the type of means is wide, for the lines that have no such code.
const QString kMeansBlank(60, QLatin1Char(' '));
// Goes into the code column of the free form, since a total has no codes to join there.
const QString kFreeFormTotal = QStringLiteral("Итого расходы: ");

// Which amended columns a change takes.
enum class Amended {
    Every,         // the quarters and the plan years alike, summed into one amount
    Quarters,      // "sum1" to "sum4"
    ThreeAmounts,  // the quarters, "y_2" and "y_3", each an amount of its own; "y_4" never
};

// One amendment of the month beside the codes of its plan row.
struct Change {
    // The texts arrive trimmed, with an empty text for NULL. `field` is the name of the amended
    // plan column, from which the three-amount report picks the amount to add to.
    QDate date;
    QString statadm, razdel, cstat, vrash, stat, name, means, field;
    Money sum;
};

// The amendments of the month of the plan rows in the scope, in the order of their dates.
std::optional<std::vector<Change>> monthChanges(const PlanReportInput& in, Amended amended) {
    // Every sets no column filter, so amendments of "y_4" come in too; the other two choices
    // compare the first three characters, so that "sum1" to "sum4" all pass as 'sum'. A failed
    // query gives nullopt, which callers keep apart from the empty list of a month without
    // amendments.
    const PlanReportScope& s = in.scope;
    const RowCondition rows = s.rows();
    const AmendmentWindow w = changeMonthOf(s.date);
    QString fields;
    if (amended == Amended::Quarters) {
        fields = QStringLiteral(" AND substr(trim(h.field_izm), 1, 3) = 'sum'");
    } else if (amended == Amended::ThreeAmounts) {
        fields = QStringLiteral(" AND substr(trim(h.field_izm), 1, 3) IN ('sum', 'y_2', 'y_3')");
    }
    // The scope's condition is applied to the plan table in a subselect of its own, so its column
    // names cannot clash with those of the history table. The name and the type of means come from
    // scalar subselects with LIMIT 1: an amendment without a match is still read, and one with
    // several matches is not multiplied.
    const QString sql =
        QStringLiteral(
            "SELECT h.date_oper, p.statadm, p.razdel, p.cstat, p.vrash, p.stat, "
            "(SELECT k.im FROM tsp14 k WHERE k.fl_year = ? AND trim(k.stat) = trim(p.stat) "
            "LIMIT 1), "
            "(SELECT e.kod FROM table_enumerate e WHERE e.gr = '010' AND e.c_tab = p.id_means "
            "LIMIT 1), trim(h.field_izm), h.sum_izm "
            "FROM (SELECT * FROM %1%2) p JOIN %3 h ON h.c_budb = p.c_tab "
            "WHERE h.date_oper >= ? AND h.date_oper <= ?%4 ORDER BY h.date_oper, h.c_tab")
            .arg(db::Database::quoteName(s.tables.table),
                 rows.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows.sql,
                 db::Database::quoteName(s.tables.history), fields);
    // The values follow the order of the question marks in the text: the year of the name lookup,
    // the scope's own values, then both ends of the month. A new placeholder needs its value at
    // the same position.
    db::Args args{s.year};
    args.insert(args.end(), rows.args.begin(), rows.args.end());
    args.emplace_back(w.from);
    args.emplace_back(w.to);
    auto read = in.db.query(sql, args);
    if (!read) {
        return std::nullopt;
    }
    // The two lookups yield NULL where nothing matches; as empty text such values can serve as
    // grouping keys.
    const auto text = [](const db::Value& v) {
        return v.isNull() ? QString() : v.text().trimmed();
    };
    std::vector<Change> out;
    out.reserve(read->size());
    for (const auto& r : *read) {
        Change c;
        c.date = r[0].date();
        c.statadm = text(r[1]);
        // The cut to section and subsection comes before any summing, so a longer code such as
        // 01060000 counts as 0106 and rows that differ only further right fall together.
        c.razdel = text(r[2]).left(4);
        c.cstat = text(r[3]);
        c.vrash = text(r[4]);
        c.stat = text(r[5]);
        c.name = text(r[6]);
        c.means = text(r[7]);
        c.field = text(r[8]);
        c.sum = r[9].money();
        out.push_back(std::move(c));
    }
    return out;
}

// The base rows of each amendment date.
using DatedBase = std::map<QDate, std::vector<LadderRow>>;

// The changes summed per date and the codes their report keeps apart (the line `lineOf`
// makes of a change), each into the amount `amountOf` gives it.
DatedBase sumChanges(const std::vector<Change>& changes, std::size_t amounts,
                     const std::function<LadderRow(const Change&)>& lineOf,
                     const std::function<std::size_t(const Change&)>& amountOf = {}) {
    using Key = std::tuple<QDate, QString, QString, QString, QString, QString, QString, QString>;
    // Name and type of means are part of the key, so a form merges lines by clearing a field in
    // `lineOf`. Two changes of 100.00 and -40.00 with equal keys become one line of 60.00; made on
    // two dates, they stay two lines.
    std::map<Key, LadderRow> grouped;
    for (const Change& c : changes) {
        LadderRow line = lineOf(c);
        // The key copies its texts before the line is moved into the map on the next step;
        // building it later would read emptied fields.
        const Key key{c.date,     line.statadm, line.razdel, line.cstat,
                      line.vrash, line.stat,    line.name,   line.means};
        auto [it, fresh] = grouped.try_emplace(key, std::move(line));
        if (fresh) {
            // The sums get their size once, when the line is new. After that `amountOf` has to
            // return an index below `amounts`; without it everything goes into the first amount.
            it->second.sums.assign(amounts, Money());
        }
        it->second.sums[amountOf ? amountOf(c) : 0] += c.sum;
    }
    DatedBase base;
    for (auto& [key, row] : grouped) {
        // The map runs by date and then by codes, so each date receives its lines in code order. A
        // line whose changes cancel out to zero is kept.
        base[std::get<0>(key)].push_back(std::move(row));
    }
    return base;
}

// Leaves out the type of means, so that it splits lines only in the form that sets it, and the
// sums, which sumChanges sizes.
LadderRow codesOf(const Change& c) {
    LadderRow r;
    r.statadm = c.statadm;
    r.razdel = c.razdel;
    r.cstat = c.cstat;
    r.vrash = c.vrash;
    r.stat = c.stat;
    r.name = c.name;
    return r;
}

// The ladder of the changes: sections and subsections over the lines, and a total per date
// with no name; no target-article and no organisation rows.
LadderOptions changeLadder(const PlanReportInput& in, std::map<int, int> formatLines) {
    // `formatLines` maps a level to the number its lines carry in the "formatline" column:
    // {kLevelTotal, 3} marks a total with 3. The name lookup set below also serves
    // edition2018Change, which names its details by expense kind.
    LadderOptions o;
    o.year = in.scope.year;
    o.articleGroups = false;
    o.articles = false;
    o.expenseKinds = false;
    o.groups = LadderOptions::Groups::None;
    o.organisation = false;
    o.divisor = in.scope.divisor;
    o.shown = LadderOptions::Shown::EveryRow;
    o.formatLines = std::move(formatLines);
    o.name = classifierNames(in.db, in.scope.year, LadderOptions::Groups::None);
    return o;
}

// The ladder is built from rows without their date, so the date is put back beside each line for
// the sort and for the first column.
struct DatedRow {
    QDate date;
    LadderRow row;
};

// Runs buildLadder once per date, so headings and totals add up that date's changes alone: changes
// on the 3rd and the 17th give two separate ladders. Without changes there are no lines, not even
// a total.
std::vector<DatedRow> datedLadder(const DatedBase& base, const LadderOptions& o) {
    std::vector<DatedRow> out;
    for (const auto& [date, rows] : base) {
        for (LadderRow& r : buildLadder(rows, o)) {
            out.push_back({date, std::move(r)});
        }
    }
    return out;
}

// Starts a table without rows; the cells a builder appends must follow `columns` one for one.
ReportTable table(const QString& name, std::vector<db::Column> columns) {
    ReportTable t;
    t.layout.name = name;
    t.layout.columns = std::move(columns);
    return t;
}

// Takes the printed forms of the codes, not the full codes that the sorts compare, in the order of
// the columns "razd1_v", "razd2_v", "cstat_v", "vrash_v".
void appendShown(std::vector<db::Value>& row, const LadderRow& r) {
    for (const QString* v : {&r.razd1_v, &r.razd2_v, &r.cstat_v, &r.vrash_v}) {
        row.emplace_back(*v);
    }
}

// --- form 0501013 (17), with the type of means (25), of 30.09.2016 (27) ---------------------

enum class ChangeForm { Plain, WithMeans, Edition2016 };

// Serves three forms that differ in the grouping, the columns and the analytic-code cell. Only
// WithMeans puts the type of means into the key, so equal codes with two types give two lines
// there and one in the others.
PlanReportResult changeForm(const PlanReportInput& in, const std::vector<Change>& changes,
                            ChangeForm form) {
    const bool means = form == ChangeForm::WithMeans;
    const bool edition2016 = form == ChangeForm::Edition2016;
    // The edition of 30.09.2016 prints the KOSGU only as the analytic code; without it the
    // lines of one name stay apart by that name alone.
    const bool withStat = !edition2016 || in.scope.kosguAsIndicator;
    const DatedBase base = sumChanges(changes, 1, [&](const Change& c) {
        LadderRow r = codesOf(c);
        if (!withStat) {
            r.stat.clear();
        }
        if (means) {
            r.means = c.means;
        }
        return r;
    });
    std::vector<DatedRow> rows = datedLadder(
        base, changeLadder(in, {{kLevelSection, 1}, {kLevelSubsection, 1}, {kLevelTotal, 3}}));
    // The date leads the keys, which keeps each date's lines together; the administrator is no
    // key. The 2016 edition compares the level `gr2` before the KOSGU, the other two after it. The
    // sort is stable, so lines equal in all keys, such as those of two administrators, keep the
    // ladder's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const DatedRow& x, const DatedRow& y) {
        const LadderRow& a = x.row;
        const LadderRow& b = y.row;
        if (edition2016) {
            return std::tie(x.date, a.gr1, a.razdel, a.cstat, a.vrash, a.gr2, a.stat) <
                   std::tie(y.date, b.gr1, b.razdel, b.cstat, b.vrash, b.gr2, b.stat);
        }
        return std::tie(x.date, a.gr1, a.razdel, a.cstat, a.vrash, a.stat, a.gr2) <
               std::tie(y.date, b.gr1, b.razdel, b.cstat, b.vrash, b.stat, b.gr2);
    });
    std::vector<db::Column> columns{D("date_oper"),  C("im", 254),    C("kod_str", 3),
                                    C("razd1_v", 2), C("razd2_v", 2), C("cstat_v", 10),
                                    C("vrash_v", 3)};
    // The KOSGU cell of the rows below depends on the same condition; changing one without the
    // other would shift every later cell.
    if (!edition2016) {
        columns.push_back(C("stat", 3));
    }
    for (const db::Column& c :
         {C("kod_an_pok", means ? 60 : 20), B("sum_izm", 2), I("formatline")}) {
        columns.push_back(c);
    }
    ReportTable out = table(QStringLiteral("tmpTable"), std::move(columns));
    for (const auto& [date, r] : rows) {
        const bool total = r.gr2 == kLevelTotal;
        const bool detail = r.gr2 == kLevelDetail;
        std::vector<db::Value> row{date, r.name, total || edition2016 ? QString() : r.statadm};
        appendShown(row, r);
        if (!edition2016) {
            row.emplace_back(detail ? r.stat : QString());
        }
        // With the type of means a total reads the word padded to 5 + 1 + 50 = 56 characters, and
        // a detail shows its code if it has one. In the 2016 edition a detail with KOSGU 226 gives
        // 226 and 15 blanks; three blanks replace a missing KOSGU, so the width stays 18.
        QString indicator;
        if (means) {
            indicator = total ? kTotalWord + QLatin1Char(' ') + QString(50, QLatin1Char(' '))
                        : detail && !r.means.isEmpty() ? r.means
                                                       : kMeansBlank;
        } else if (edition2016) {
            indicator = total ? kTotalWord
                        : detail
                            ? (r.stat.isEmpty() ? QStringLiteral("   ") : r.stat) + kIndicatorPad
                            : QString();
        } else {
            indicator = total ? kTotalWord : kIndicatorPad;
        }
        row.emplace_back(indicator);
        row.emplace_back(r.sums.at(0));
        row.emplace_back(r.formatline);
        out.rows.push_back(std::move(row));
    }
    PlanReportResult result;
    result.templateName =
        means ? QStringLiteral("Бюджетная смета. Изменение (Ф-0501013) v2.xlt")
        : edition2016 ? QStringLiteral(
                            "Бюджетная смета. Изменение (Ф-0501013) в ред. МФ РФ от 30.09.2016.xlt")
                      : QStringLiteral("Бюджетная смета. Изменение (Ф-0501013).xlt");
    result.tables.push_back(std::move(out));
    return result;
}

// --- the change in free form (28) -----------------------------------------------------------

// The one code text of a line of the free form: the administrator, section and subsection,
// target article and subgroup of the expense kind; a heading leaves its lower codes blank, so
// that it sorts before the lines under it.
QString freeFormCode(const LadderRow& r, int year) {
    // Fixed widths let the texts be compared position by position, and a blank sorts before a
    // digit. With an article width of 10 the result has 3+1+4+1+10+1+3 = 23 characters, within the
    // 40 of the "kod" column. Under administrator 092 a section heading opens with "092 01  " and
    // a line of it with "092 0106".
    const int width = targetArticleWidth(year);
    const auto part = [](const QString& code, int w) {
        return code.leftJustified(w, QLatin1Char(' '), true);
    };
    QString razdel = r.razdel;
    QString cstat = r.cstat;
    QString kind = r.vrash;
    if (r.gr2 == kLevelSection) {
        razdel = r.razdel.left(2);
        cstat.clear();
        kind.clear();
    } else if (r.gr2 == kLevelSubsection) {
        cstat.clear();
        kind.clear();
    }
    return part(r.statadm, 3) + QLatin1Char(' ') + part(razdel, 4) + QLatin1Char(' ') +
           part(cstat, width) + QLatin1Char(' ') + part(kind, 3);
}

PlanReportResult freeFormChange(const PlanReportInput& in, const std::vector<Change>& changes) {
    // The lines stand per article name, not per article: articles of one name merge.
    const DatedBase base = sumChanges(changes, 1, [](const Change& c) {
        LadderRow r = codesOf(c);
        r.stat.clear();
        // Kinds are brought to their subgroup before summing, so 242 and 244 both become 240 and
        // merge. An empty kind stays empty instead of turning into a lone zero.
        r.vrash = c.vrash.isEmpty() ? QString() : c.vrash.left(2) + QLatin1Char('0');
        return r;
    });
    struct Line {
        QDate date;
        LadderRow row;
        QString kod;
    };
    std::vector<Line> lines;
    for (auto& [date, r] : datedLadder(
             base,
             changeLadder(in, {{kLevelSection, 1}, {kLevelSubsection, 1}, {kLevelTotal, 3}}))) {
        // The code text is made while `r` is still whole; the next statement moves it away.
        QString kod = r.gr2 == kLevelTotal ? kFreeFormTotal : freeFormCode(r, in.scope.year);
        lines.push_back({date, std::move(r), std::move(kod)});
    }
    // The code text opens with the administrator, so within a date and `gr1` this form, unlike the
    // others here, sorts by administrator first and then down the codes.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.date, a.row.gr1, a.kod, a.row.gr2) <
               std::tie(b.date, b.row.gr1, b.kod, b.row.gr2);
    });
    ReportTable out = table(QStringLiteral("tmpTable"), {D("date_oper"), C("im", 254), C("kod", 40),
                                                         B("sum_izm", 2), I("formatline")});
    for (const Line& l : lines) {
        out.rows.push_back({l.date, l.row.name, l.kod, l.row.sums.at(0), l.row.formatline});
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Бюджетная смета. Изменение (Ф-произвольная) v1.xlt");
    result.tables.push_back(std::move(out));
    return result;
}

// --- the edition of 14.02.2018 (32) ---------------------------------------------------------

struct ChangeSection {
    QString table;
    // Tested on single changes before they are summed, so the section's headings and totals count
    // only what it takes.
    std::function<bool(const Change&)> takes;
    // The numbers that the section's headings and its totals carry in "formatline".
    int headerLine;
    int totalLine;
    bool names;  // section 1 prints its lines by codes alone
};

// Only the first character counts: 611 is taken, while 244 and an empty kind fall to the section
// of the other kinds.
bool socialKind(const Change& c) {
    return c.vrash.startsWith(QLatin1Char('6'));
}

// The index follows the order of the columns "sum_izm", "y_2_izm", "y_3_izm": an amendment of
// "sum3" goes to 0, one of "y_3" to 2.
std::size_t amountOfField(const Change& c) {
    if (c.field.startsWith(QLatin1String("y_2"))) {
        return 1;
    }
    if (c.field.startsWith(QLatin1String("y_3"))) {
        return 2;
    }
    return 0;  // the quarters: the only others the month's read lets through
}

// Each change enters tmpTable_0 and exactly one of the other two tables, whose conditions are
// opposites: kind 244 goes to tmpTable_1, 611 to tmpTable_2. All three tables are sent, with
// columns only where no change was taken.
PlanReportResult edition2018Change(const PlanReportInput& in, const std::vector<Change>& changes) {
    const bool byStat = in.scope.kosguAsIndicator;
    const ChangeSection sections[] = {
        {QStringLiteral("tmpTable_0"), [](const Change&) { return true; }, 1, 2, false},
        {QStringLiteral("tmpTable_1"), [](const Change& c) { return !socialKind(c); }, 3, 4, true},
        {QStringLiteral("tmpTable_2"), socialKind, 3, 4, true},
    };
    PlanReportResult result;
    result.templateName =
        QStringLiteral("Бюджетная смета. Изменение (Ф-0501013) в ред. МФ РФ от 14.02.2018.xlt");
    for (const ChangeSection& section : sections) {
        std::vector<Change> taken;
        std::copy_if(changes.begin(), changes.end(), std::back_inserter(taken), section.takes);
        const DatedBase base = sumChanges(
            taken, 3,
            [byStat](const Change& c) {
                LadderRow r = codesOf(c);
                r.name.clear();  // the lines are named by their expense kind
                if (!byStat) {
                    r.stat.clear();
                }
                return r;
            },
            amountOfField);
        const LadderOptions o = changeLadder(in, {{kLevelSection, section.headerLine},
                                                  {kLevelSubsection, section.headerLine},
                                                  {kLevelTotal, section.totalLine}});
        std::vector<DatedRow> rows;
        for (DatedRow& d : datedLadder(base, o)) {
            if (d.row.gr2 == kLevelDetail) {
                // A kind the classifier lacks has no line; its sums still reach those above.
                const auto name = o.name(kLevelExpenseKind, d.row.vrash);
                if (!name || d.row.vrash.isEmpty()) {
                    continue;
                }
                d.row.name = *name;
            }
            rows.push_back(std::move(d));
        }
        std::stable_sort(rows.begin(), rows.end(), [](const DatedRow& x, const DatedRow& y) {
            const LadderRow& a = x.row;
            const LadderRow& b = y.row;
            return std::tie(x.date, a.gr1, a.razdel, a.cstat, a.vrash, a.gr2, a.stat) <
                   std::tie(y.date, b.gr1, b.razdel, b.cstat, b.vrash, b.gr2, b.stat);
        });
        std::vector<db::Column> columns{D("date_oper")};
        // The rows below test the same flag for their name and line-code cells, which keeps cells
        // and columns in step.
        if (section.names) {
            columns.push_back(C("im", 254));
            columns.push_back(C("kod_str", 3));
        }
        for (const db::Column& c : {C("razd1_v", 2), C("razd2_v", 2), C("cstat_v", 10),
                                    C("vrash_v", 3), C("kod_an_pok", 20), B("sum_izm", 2),
                                    B("y_2_izm", 2), B("y_3_izm", 2), I("formatline")}) {
            columns.push_back(c);
        }
        ReportTable out = table(section.table, std::move(columns));
        for (const auto& [date, r] : rows) {
            const bool total = r.gr2 == kLevelTotal;
            std::vector<db::Value> row;
            row.emplace_back(date);
            if (section.names) {
                row.emplace_back(total ? QString() : r.name);
                row.emplace_back(QString());
            }
            appendShown(row, r);
            // Without the KOSGU as analytic code `stat` was cleared before summing, so the details
            // get an empty cell here.
            row.emplace_back(total              ? kTotalWord
                             : r.stat.isEmpty() ? QString()
                                                : r.stat + kIndicatorPad);
            for (const Money& m : r.sums) {
                row.emplace_back(m);
            }
            row.emplace_back(r.formatline);
            out.rows.push_back(std::move(row));
        }
        result.tables.push_back(std::move(out));
    }
    return result;
}

using ChangesBuild =
    std::function<PlanReportResult(const PlanReportInput&, const std::vector<Change>&)>;

// Only a failed read ends in nullopt. A month without amendments still reaches `build` and gives
// tables that have columns but no rows.
PlanReportBuild overChanges(Amended amended, ChangesBuild build) {
    return [amended, build](const PlanReportInput& in) -> std::optional<PlanReportResult> {
        const auto changes = monthChanges(in, amended);
        if (!changes) {
            return std::nullopt;
        }
        return build(in, *changes);
    };
}

// Fixes the form, which leaves a function of the two arguments that overChanges passes.
ChangesBuild changeFormOf(ChangeForm form) {
    return [form](const PlanReportInput& in, const std::vector<Change>& changes) {
        return changeForm(in, changes, form);
    };
}

}  // namespace

// The end is taken from the length of the month itself, so a day in February of a leap year gives
// the 1st to the 29th.
AmendmentWindow changeMonthOf(const QDate& date) {
    const QDate first(date.year(), date.month(), 1);
    return {first, QDate(date.year(), date.month(), first.daysInMonth())};
}

// The choice of columns has to fit the builder. amountOfField counts whatever is neither "y_2" nor
// "y_3" as quarters, so report 32 needs ThreeAmounts: with Every, an amendment of "y_4" would land
// in the first amount. Reports 17 and 28 add all amended columns into one figure, 25 and 27 the
// quarters alone.
std::vector<PlanReportDefinition> estimateChangeReports() {
    const QString r = kExpenditurePlan;
    return {
        {r, QStringLiteral("17"), overChanges(Amended::Every, changeFormOf(ChangeForm::Plain))},
        {r, QStringLiteral("25"),
         overChanges(Amended::Quarters, changeFormOf(ChangeForm::WithMeans))},
        {r, QStringLiteral("27"),
         overChanges(Amended::Quarters, changeFormOf(ChangeForm::Edition2016))},
        {r, QStringLiteral("28"), overChanges(Amended::Every, freeFormChange)},
        {r, QStringLiteral("32"), overChanges(Amended::ThreeAmounts, edition2018Change)},
    };
}

}  // namespace vorn::budget
