/*
 * Exercises the budget plan reports in two layers: helpers that need only their arguments, and
 * helpers that read plan rows and amendments from the fixture's database. A kind and a code
 * together pick a report. For a dated report, that pair and the date give an amendment window and
 * the columns to take off, and the database tests sum history rows over such windows. Rows then go
 * through buildLadder, which adds heading and total rows, and the local listing function turns the
 * result into text so that order, codes, names and sums are compared at once. The expected amounts
 * are small and mostly distinct, so a wrong figure points to the row that was added or lost.
 */
#include "budget/plan/form_budb.h"
#include "budget/planreports/plan_report_frame.h"
#include "budget/planreports/plan_report_menu.h"
#include "budget_test.h"
#include "settings/form_set_param.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <set>

namespace vorn::test {
namespace {

using namespace vorn::budget;

// The parse result is dereferenced unchecked, so pass only literals that are valid amounts; a
// mistyped one is undefined behaviour, not a test failure.
Money m(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

TEST(PlanReportMenu, ListsEveryKindInOrderWithItsBuilder) {
    // The third value is the limits flag, off here and switched on in a copy further down.
    const PlanMenuContext c{2024, QDate(2024, 3, 5), false};
    QByteArray listing;
    for (const char* kind : {"D", "I", "R"}) {
        const auto menu = planReportMenu(QString::fromLatin1(kind), c);
        listing += QByteArray(kind) + " " + QByteArray::number(qsizetype(menu.size())) + "\n";
        ASSERT_FALSE(menu.empty());
        // Menu codes are padded on the left (" 1"), and the same padded code is handed to
        // planReport below, so the lookup has to accept what the menu shows.
        EXPECT_EQ(menu.front().code, " 1") << "the list starts on code 1";
        for (const PlanMenuRow& r : menu) {
            const auto e = planReport(QString::fromLatin1(kind), r.code);
            ASSERT_TRUE(e) << r.code.toStdString();
            // The brackets make padding in codes and captions visible, so a lost or added space
            // changes the golden listing.
            listing += ("[" + r.code + "]|[" + r.caption + "]|" + builderName(e->builder) +
                        (e->thousands ? "|thousands" : ""))
                           .toUtf8() +
                       "\n";
        }
    }
    // Only row 30 of the expenditure menu is recorded again with limits set; a change the flag
    // made to another caption would not show up here.
    PlanMenuContext limits = c;
    limits.limits = true;
    for (const PlanMenuRow& r : planReportMenu("R", limits)) {
        if (r.code == " 30") {
            listing += ("limits [" + r.caption + "]\n").toUtf8();
        }
    }
    EXPECT_EQ(goldenDiff("budget/planreports/menus.txt", listing), "");
}

TEST(PlanReportMenu, PairsAreUniqueAndUnknownOnesNameNothing) {
    std::set<std::pair<QString, QString>> seen;
    for (const PlanReportEntry& e : planReports()) {
        EXPECT_TRUE(seen.insert({e.kind, e.code}).second)
            << e.kind.toStdString() << e.code.toStdString();
    }
    EXPECT_EQ(planReportMenu("D", {}).size(), 8u);
    EXPECT_EQ(planReportMenu("I", {}).size(), 6u);
    EXPECT_EQ(planReportMenu("R", {}).size(), 44u);
    EXPECT_TRUE(planReportMenu("X", {}).empty());
    // The unknown codes are one past the D and R counts above (8 and 44), plus an empty code,
    // which must not match anything by accident.
    EXPECT_FALSE(planReport("D", "9"));
    EXPECT_FALSE(planReport("R", "45"));
    EXPECT_FALSE(planReport("I", ""));
    // The lookup trims what it is given and returns the entry's own unpadded code.
    EXPECT_EQ(planReport("R", " 12 ")->code, "12");
}

TEST(PlanReportFrame, SubdivisionScopeByZeroTail) {
    struct Case {
        const char* chosen;
        int prefix;
    };
    // The code is read as five pairs of digits, and the prefix is what remains once the zero pairs
    // at the end are dropped. A zero pair in the middle still counts: 0101000100 loses its last
    // pair only and gives 8. 0000000001 has no zero pair at its end, so all ten digits stay, and
    // blanks around the code are ignored.
    const Case cases[] = {{"0100000000", 2}, {"0101000000", 4},   {"0101010000", 6},
                          {"0101000100", 8}, {"0101010100", 8},   {"0101010101", 10},
                          {"0000000000", 0}, {" 0100000000 ", 2}, {"0000000001", 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(subdivisionPrefix(c.chosen), c.prefix) << c.chosen;
    }
    // Prefix 0 stands for the whole tree, so the condition is left empty instead of comparing with
    // zeros, which would drop the rows of real subdivisions.
    EXPECT_TRUE(subdivisionCondition("podrazd", "0000000000").sql.isEmpty());
}

TEST(PlanReportFrame, SourcesReverseTheirReducingOperations) {
    // With "000" after it, the head puts the operation in characters 25 to 27 of a 27-character
    // code. The last check of this test has 24 characters and so no operation at all.
    const QString head = QStringLiteral("000010500000000000000");  // 21 characters
    for (const char* op : {"171", "310", "330", "510", "530", "540", "810"}) {
        EXPECT_TRUE(sourceSignReversed(head + "000" + op)) << op;
    }
    // 172 is here to show that the operation is compared whole: its neighbour 171 reverses the
    // sign, so a test on the first two digits would be wrong.
    for (const char* op : {"610", "710", "000", "172"}) {
        EXPECT_FALSE(sourceSignReversed(head + "000" + op)) << op;
    }
    EXPECT_FALSE(sourceSignReversed(QStringLiteral("000010500000000000000000")))
        << "a code too short for an operation";
}

TEST(PlanReportFrame, ArticleGroupsByTheYearsWidths) {
    struct Case {
        const char* cstat;
        int year;
        const char* group;  // nullptr: no group line
    };
    // The group keeps the leading digits and fills up with zeros to the code's own length. 2013
    // keeps three (0810012 gives 0810000), while 2015 and 2016 keep two (0800000 and 0800000000).
    // A code that already equals its group gets no group line, or the same heading would be
    // printed twice; an empty code gets none either.
    const Case cases[] = {{"0810012", 2013, "0810000"},       {"0810012", 2015, "0800000"},
                          {"0810000010", 2016, "0800000000"}, {"0800000000", 2016, nullptr},
                          {"0810000", 2013, nullptr},         {"", 2016, nullptr}};
    for (const Case& c : cases) {
        const auto g = targetArticleGroup(c.cstat, c.year);
        if (c.group) {
            ASSERT_TRUE(g) << c.cstat << " " << c.year;
            EXPECT_EQ(*g, c.group);
        } else {
            EXPECT_FALSE(g) << c.cstat << " " << c.year;
        }
    }
    // A code is not its own heading: 221 has subgroup 220 and group 200, 210 has the group alone,
    // and 200 has neither. The ladder's sums below depend on this.
    EXPECT_EQ(codeSubgroup("221"), "220");
    EXPECT_EQ(codeGroup("221"), "200");
    EXPECT_FALSE(codeSubgroup("210"));
    EXPECT_EQ(codeGroup("210"), "200");
    EXPECT_FALSE(codeSubgroup("200"));
    EXPECT_FALSE(codeGroup("200"));
}

// Prints one line per row as gr1/gr2 [razdel|cstat|vrash|stat] name sums. The administrator is not
// printed, so tests with several administrators must tell them apart by order and amount.
QString listing(const std::vector<LadderRow>& rows) {
    QString out;
    for (const LadderRow& r : rows) {
        out += QStringLiteral("%1/%2 [%3|%4|%5|%6] %7")
                   .arg(r.gr1)
                   .arg(r.gr2)
                   .arg(r.razdel, r.cstat, r.vrash, r.stat, r.name);
        for (Money s : r.sums) {
            out += QLatin1Char(' ') + s.toString();
        }
        out += QLatin1Char('\n');
    }
    return out;
}

// Makes a detail row. Its name is a plain "d", which cannot be mistaken for a heading's level:code
// name, and statadm stays unset unless the test fills it.
LadderRow base(const char* razdel, const char* cstat, const char* vrash, const char* stat,
               std::vector<Money> sums) {
    LadderRow r;
    r.razdel = razdel;
    r.cstat = cstat;
    r.vrash = vrash;
    r.stat = stat;
    r.name = QStringLiteral("d");
    r.sums = std::move(sums);
    return r;
}

// The name function answers with "level:code", so the listing shows exactly what buildLadder asked
// for at each heading. Codes in missing get no name whatever the level.
LadderOptions options2016(std::set<QString> missing = {}) {
    LadderOptions o;
    o.year = 2016;
    o.organisationName = QStringLiteral("Школа");
    o.totalName = QStringLiteral("ИТОГО");
    // The set is captured by value because the function is kept in the returned options and is
    // called after the parameter is gone.
    o.name = [missing](int level, const QString& code) -> std::optional<QString> {
        if (missing.contains(code)) {
            return std::nullopt;
        }
        return QString::number(level) + QLatin1Char(':') + code;
    };
    return o;
}

TEST(PlanReportFrame, LadderPutsEveryLevelBeforeTheRowsItSums) {
    // The rows go in as 221, 210, 200 and must come out sorted by code. Down to the expense kind
    // the headings sum to 10 + 1 + 2 = 13. The 200 heading has only 11, because the row coded 200
    // has no group and stands beside that heading, not under it. 210 has no subgroup, so it comes
    // before the 220 heading, which holds 10.
    const auto rows = buildLadder({base("0102", "0110000010", "111", "221", {m("10.00")}),
                                   base("0102", "0110000010", "111", "210", {m("1.00")}),
                                   base("0102", "0110000010", "111", "200", {m("2.00")})},
                                  options2016());
    // The section line shows the short code 01 but is named by the full one, 0100.
    EXPECT_EQ(listing(rows),
              "1/11 [|||] Школа 13.00\n"
              "2/21 [01|||] 21:0100 13.00\n"
              "2/31 [0102|||] 31:0102 13.00\n"
              "2/41 [0102|0100000000||] 41:0100000000 13.00\n"
              "2/51 [0102|0110000010||] 51:0110000010 13.00\n"
              "2/61 [0102|0110000010|111|] 61:111 13.00\n"
              "2/71 [0102|0110000010|111|200] 71:200 11.00\n"
              "2/91 [0102|0110000010|111|200] d 2.00\n"
              "2/91 [0102|0110000010|111|210] d 1.00\n"
              "2/81 [0102|0110000010|111|220] 81:220 10.00\n"
              "2/91 [0102|0110000010|111|221] d 10.00\n"
              "3/99 [|||] ИТОГО 13.00\n");
}

TEST(PlanReportFrame, LadderRowsPrintTheirCodesByEitherPattern) {
    auto shown = [](LadderOptions::Shown pattern) {
        LadderOptions o = options2016();
        o.shown = pattern;
        LadderRow b = base("0102", "0110000010", "111", "221", {m("1.00")});
        b.statadm = QStringLiteral("075");
        QString out;
        for (const LadderRow& r : buildLadder({b}, o)) {
            // The fields ending in _v are the codes as printed, with the section split in two
            // (0102 gives 01 and 02). The KOSGU is taken from stat itself.
            out += QStringLiteral("%1 [%2|%3|%4|%5|%6] %7\n")
                       .arg(r.gr2)
                       .arg(r.statadm_v, r.razd1_v, r.razd2_v, r.cstat_v, r.vrash_v, r.stat);
        }
        return out;
    };
    // The headings pattern: each heading its codes down to its level, the administrator with
    // them; the KOSGU lines their code alone.
    EXPECT_EQ(shown(LadderOptions::Shown::Headings),
              "11 [||||] \n"
              "21 [075|01|||] \n"
              "31 [075|01|02||] \n"
              "41 [075|01|02|0100000000|] \n"
              "51 [075|01|02|0110000010|] \n"
              "61 [075|01|02|0110000010|111] \n"
              "71 [||||] 200\n"
              "81 [||||] 220\n"
              "91 [||||] 221\n"
              "99 [||||] \n");
    // The every-row pattern: the codes on every row that has them, the administrator from the
    // expense kind upward.
    EXPECT_EQ(shown(LadderOptions::Shown::EveryRow),
              "11 [||||] \n"
              "21 [075|01|||] \n"
              "31 [075|01|02||] \n"
              "41 [075|01|02|0100000000|] \n"
              "51 [075|01|02|0110000010|] \n"
              "61 [075|01|02|0110000010|111] \n"
              "71 [|01|02|0110000010|111] 200\n"
              "81 [|01|02|0110000010|111] 220\n"
              "91 [|01|02|0110000010|111] 221\n"
              "99 [||||] \n");
}

TEST(PlanReportFrame, EveryAdministratorHasHeadingsOfItsOwn) {
    LadderOptions o = options2016();
    // With groups, articles and expense kinds off, the section headings are the ones left to
    // repeat for each administrator.
    o.groups = LadderOptions::Groups::None;
    o.articleGroups = o.articles = o.expenseKinds = false;
    LadderRow first = base("0102", "", "", "", {m("1.00")});
    first.statadm = QStringLiteral("075");
    // A copy of the first row, so the two differ in administrator and amount alone. 074 is given
    // last but sorts first, which is why the 2.00 block precedes the 1.00 block; the organisation
    // and total lines still cover both, 3.00.
    LadderRow second = first;
    second.statadm = QStringLiteral("074");
    second.sums = {m("2.00")};
    EXPECT_EQ(listing(buildLadder({first, second}, o)),
              "1/11 [|||] Школа 3.00\n"
              "2/21 [01|||] 21:0100 2.00\n"
              "2/31 [0102|||] 31:0102 2.00\n"
              "2/91 [0102|||] d 2.00\n"
              "2/21 [01|||] 21:0100 1.00\n"
              "2/31 [0102|||] 31:0102 1.00\n"
              "2/91 [0102|||] d 1.00\n"
              "3/99 [|||] ИТОГО 3.00\n");
}

TEST(PlanReportFrame, LadderGroupsExpenseKindsAboveTheirKind) {
    LadderOptions o = options2016();
    // Here levels 71 and 81 group the expense kind (244 gives 200 and 240) and so print above
    // level 61. The level number names the kind of line and is not a sort key: the order is 71,
    // 81, 61, 91.
    o.groups = LadderOptions::Groups::OfVrash;
    o.sections = o.articleGroups = o.articles = o.organisation = o.total = false;
    const auto rows = buildLadder({base("0102", "0110000010", "244", "", {m("3.00")})}, o);
    EXPECT_EQ(listing(rows),
              "2/71 [0102|0110000010|200|] 71:200 3.00\n"
              "2/81 [0102|0110000010|240|] 81:240 3.00\n"
              "2/61 [0102|0110000010|244|] 61:244 3.00\n"
              "2/91 [0102|0110000010|244|] d 3.00\n");
}

TEST(PlanReportFrame, LadderLosesTheRowOfAMissingCodeButNotItsAmount) {
    // 0703 has no name at level 31 and 220 none at level 81, so those two headings vanish. Their
    // amounts stay in the lines above: 5.00 still reaches section 07, and 10 + 5 = 15 reaches the
    // organisation and the total.
    const auto rows = buildLadder({base("0102", "0110000010", "111", "221", {m("10.00")}),
                                   base("0703", "0110000010", "111", "221", {m("5.00")})},
                                  options2016({"0703", "220"}));
    const QString text = listing(rows);
    EXPECT_FALSE(text.contains("31:0703"));
    EXPECT_FALSE(text.contains("81:220"));
    EXPECT_TRUE(text.contains("1/11 [|||] Школа 15.00"));
    EXPECT_TRUE(text.contains("2/21 [07|||] 21:0700 5.00"));
    EXPECT_TRUE(text.contains("3/99 [|||] ИТОГО 15.00"));
}

TEST(PlanReportFrame, EachRowIsDividedFromItsOwnSum) {
    // 1234567.89 / 1000 is 1234.56789 and rounds to 1234.57; the negative amount rounds to the
    // mirror figure.
    EXPECT_EQ(inUnit(m("1234567.89"), 1000), m("1234.57"));
    EXPECT_EQ(inUnit(m("-1234567.89"), 1000), m("-1234.57"));
    EXPECT_EQ(inUnit(m("1234567.89"), 1), m("1234567.89"));
    LadderOptions o = options2016();
    o.divisor = 1000;
    o.articleGroups = o.articles = o.expenseKinds = o.sections = false;
    o.groups = LadderOptions::Groups::None;
    // Three rows of 4.00 make 12.00, which is 0.012 thousand and prints 0.01, while each row alone
    // is 0.004 and prints 0.00. Dividing the rows before summing them would turn the total into
    // 0.00, so the printed lines need not add up to the printed total.
    const auto rows = buildLadder(
        {base("0102", "", "", "211", {m("4.00")}), base("0102", "", "", "212", {m("4.00")}),
         base("0102", "", "", "213", {m("4.00")})},
        o);
    EXPECT_EQ(listing(rows),
              "1/11 [|||] Школа 0.01\n"
              "2/91 [0102|||211] d 0.00\n"
              "2/91 [0102|||212] d 0.00\n"
              "2/91 [0102|||213] d 0.00\n"
              "3/99 [|||] ИТОГО 0.01\n");
    EXPECT_TRUE(buildLadder({}, o).empty()) << "no rows, no level rows";

    o.formatLines = {{kLevelOrganisation, 1}, {kLevelTotal, 2}, {kLevelDetail, 11}};
    std::vector<int> lines;
    for (const LadderRow& r : buildLadder({base("0102", "", "", "211", {m("4.00")})}, o)) {
        lines.push_back(r.formatline);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 0, 2})) << "a line no template has prints plain";
}

TEST(PlanReportFrame, AmendmentWindows) {
    struct Case {
        QDate date;
        AmendmentWindow fromDate, dayAfter, quarter;
    };
    // Two windows run to the year's end and the third to the end of the date's quarter, so 10
    // February reaches 31 March. On 31 December the day after would fall in the next year; the
    // start is held at 31 December.
    const Case cases[] = {
        {QDate(2024, 3, 10),
         {QDate(2024, 3, 10), QDate(2024, 12, 31)},
         {QDate(2024, 3, 11), QDate(2024, 12, 31)},
         {QDate(2024, 3, 10), QDate(2024, 3, 31)}},
        {QDate(2024, 12, 31),
         {QDate(2024, 12, 31), QDate(2024, 12, 31)},
         {QDate(2024, 12, 31), QDate(2024, 12, 31)},
         {QDate(2024, 12, 31), QDate(2024, 12, 31)}},
        {QDate(2024, 2, 10),
         {QDate(2024, 2, 10), QDate(2024, 12, 31)},
         {QDate(2024, 2, 11), QDate(2024, 12, 31)},
         {QDate(2024, 2, 10), QDate(2024, 3, 31)}},
    };
    for (const Case& c : cases) {
        const auto check = [&](AmendmentWindow got, AmendmentWindow want, const char* which) {
            EXPECT_EQ(got.from, want.from) << which << " " << c.date.toString().toStdString();
            EXPECT_EQ(got.to, want.to) << which << " " << c.date.toString().toStdString();
        };
        check(windowFromDate(c.date), c.fromDate, "from the date");
        check(windowFromDayAfter(c.date), c.dayAfter, "from the day after");
        check(windowToQuarterEnd(c.date), c.quarter, "to the quarter's end");
    }
}

TEST(PlanReportFrame, ReportsOnADateTakeOffTheirWindows) {
    const QDate date(2024, 3, 10);
    struct Case {
        const char* kind;
        const char* code;
        QDate from;
        qsizetype fields;  // 0: no dated plan
    };
    // The pair decides, not the code: 7 is dated under D but not under R or I, and 19 is dated
    // under R but not under D. " 8 " shows that the code is trimmed here too.
    const Case cases[] = {{"R", "19", date, 1},
                          {"R", "29", date, 4},
                          {"R", "30", date, 4},
                          {"R", "36", date, 4},
                          {"R", "44", date, 4},
                          {"R", "37", QDate(2024, 3, 11), 4},
                          {"R", "42", QDate(2024, 3, 11), 4},
                          {"R", "43", QDate(2024, 3, 11), 4},
                          {"D", "7", QDate(2024, 3, 11), 4},
                          {"D", " 8 ", QDate(2024, 3, 11), 4},
                          {"R", "7", {}, 0},
                          {"D", "19", {}, 0},
                          {"I", "7", {}, 0}};
    for (const Case& c : cases) {
        const auto d = datedPlanOf(c.kind, c.code, date);
        if (c.fields == 0) {
            EXPECT_FALSE(d) << c.kind << c.code;
            // There is no dated plan to look into, so the checks below, which dereference it, must
            // be skipped.
            continue;
        }
        ASSERT_TRUE(d) << c.kind << c.code;
        EXPECT_EQ(d->window.from, c.from) << c.kind << c.code;
        EXPECT_EQ(d->fields.size(), c.fields) << c.kind << c.code;
    }
    // Report 19 is the one that stops at the quarter's end, and it takes off a single column; 36
    // runs on to the end of the year.
    EXPECT_EQ(datedPlanOf("R", "19", date)->window.to, QDate(2024, 3, 31));
    EXPECT_EQ(datedPlanOf("R", "36", date)->window.to, QDate(2024, 12, 31));
}

// Adds amendments to the budget fixture's plan rows and reads back how much a window takes off
// them.
class PlanReportData : public BudgetTest {
protected:
    // Writes the history row alone and leaves the plan row's own sums as they are. A failed ASSERT
    // returns from this helper, not from the test that called it.
    void amend(std::int64_t key, QDate date, const char* field, double sum) {
        ASSERT_TRUE(db->insert(
            u"budb_history",
            {{"c_budb", key}, {"date_oper", date}, {"field_izm", field}, {"sum_izm", sum}}));
    }
    // Gives zero for a row without amendments in the window, so that case looks the same as
    // amendments that cancel out. An empty field list means every column. EXPECT is used because
    // ASSERT cannot return from a function with a value.
    Money takenOff(const AmendmentWindow& w, std::int64_t key, const QStringList& fields = {}) {
        auto r = amendmentsInWindow(*db, planTables(false), w, fields);
        EXPECT_TRUE(r);
        return r && r->contains(key) ? r->at(key) : Money();
    }
};

TEST_F(PlanReportData, PlanOnADateTakesOffItsWindowOnly) {
    // The amendments are powers of ten, so each sum tells which ones were counted: from 10 March
    // 10 + 100 = 110, from the day after 100, and 1110 once y_2 is included. The 1 of 9 March lies
    // before both windows.
    const auto key = plan({.sum1 = 1000});
    amend(key, QDate(kYear, 3, 9), "sum1", 1);
    amend(key, QDate(kYear, 3, 10), "sum1", 10);
    amend(key, QDate(kYear, 3, 11), "sum1", 100);
    amend(key, QDate(kYear, 3, 11), "y_2", 1000);
    const QDate date(kYear, 3, 10);
    EXPECT_EQ(takenOff(windowFromDate(date), key, {"sum1", "sum2", "sum3", "sum4"}), m("110"));
    EXPECT_EQ(takenOff(windowFromDayAfter(date), key, {"sum1", "sum2", "sum3", "sum4"}), m("100"));
    EXPECT_EQ(takenOff(windowFromDate(date), key), m("1110")) << "every column";
    EXPECT_EQ(takenOff(windowFromDate(QDate(kYear, 12, 31)), key), Money());
    EXPECT_EQ(takenOff(windowFromDayAfter(QDate(kYear, 12, 31)), key), Money());

    // Both amendments of 20 February lie inside the quarter's window; the 7 is left out because
    // sum3 is not asked for.
    const auto other = plan({.sum1 = 50});
    amend(other, QDate(kYear, 2, 20), "sum3", 7);
    amend(other, QDate(kYear, 2, 20), "sum1", 3);
    const QDate february(kYear, 2, 10);
    EXPECT_EQ(takenOff(windowToQuarterEnd(february), other, {"sum1"}), m("3"))
        << "the quarter's report takes off its first quarter only";

    // Kept apart by column in one reading: the same window, a column the window holds nothing
    // of at zero, and a column not asked for (y_2, sum3 of `other` outside the window) left out.
    amend(other, QDate(kYear, 3, 12), "sum4", -4);
    // Amounts come back in the order the columns were asked for, so the expected vectors must
    // follow the field list. The 3 of `other` in February is before this window, hence its zero
    // for sum1.
    const auto byColumn = amendmentsInWindowByColumn(*db, planTables(false),
                                                     windowFromDate(date), {"sum1", "sum4"});
    ASSERT_TRUE(byColumn);
    EXPECT_EQ(byColumn->at(key), (std::vector<Money>{m("110"), Money()}));
    EXPECT_EQ(byColumn->at(other), (std::vector<Money>{Money(), m("-4")}));
    EXPECT_EQ(byColumn->size(), 2u);
    // A name shorter than its column is found as it was asked, and the same window summed by
    // column agrees with it summed over all of them.
    const auto withYears = amendmentsInWindowByColumn(*db, planTables(false), windowFromDate(date),
                                                      {"sum1", "y_2", "sum2", "sum3", "sum4"});
    ASSERT_TRUE(withYears);
    EXPECT_EQ(withYears->at(key),
              (std::vector<Money>{m("110"), m("1000"), Money(), Money(), Money()}));
    EXPECT_EQ(withYears->at(other),
              (std::vector<Money>{Money(), Money(), Money(), Money(), m("-4")}));

    // These totals have no window: 1 + 10 + 100 = 111 for sum1 of the first row, with the y_2
    // amendment kept out of ut1.
    auto totals = amendmentTotals(*db, planTables(false));
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->at(key).ut1, m("111"));
    EXPECT_EQ(totals->at(other).ut1, m("3"));
    EXPECT_EQ(totals->at(other).ut3, m("7"));
    // A row without amendments is absent, not zero, so ask contains() before at(), as takenOff
    // does.
    EXPECT_FALSE(totals->contains(plan({.sum1 = 5}))) << "no amendments, no totals";
}

TEST_F(PlanReportData, ScopeReadsTheRowsOfTheYearKindsOrganisationsAndSubdivision) {
    for (const char* podrazd :
         {"0100000000", "0101000000", "0101010000", "0101010101", "0102000000", "0200000000"}) {
        plan({.podrazd = podrazd, .sum1 = 1});
    }
    // Each of these four rows misses the first scope by a single condition: budget kind, year,
    // organisation or plan kind. If one of the conditions were lost, the counts below would rise.
    plan({.podrazd = "0100000000", .sum1 = 1, .vidb = "2"});
    plan({.podrazd = "0100000000", .sum1 = 1, .year = kYear - 1});
    plan({.podrazd = "0100000000", .sum1 = 1, .org = 6});
    plan({.kind = "D", .razdel = "00010000000000000000", .sum1 = 1});

    PlanReportScope s;
    s.tables = planTables(false);
    s.kind = kExpenditurePlan;
    s.year = kYear;
    s.kinds = {"1"};
    // The condition holds only what follows the column name, with its value bound separately; an
    // empty one puts no limit on organisations.
    s.organisations = {QStringLiteral(" = ?"), {5}};
    // s is captured by reference, so changes made to it between calls take effect, and the
    // subdivision set by the last call stays in it.
    const auto rows = [&](const char* chosen) {
        s.subdivision = QString::fromLatin1(chosen);
        const RowCondition c = s.rows();
        return count(QStringLiteral("SELECT count(*) FROM budb WHERE ") + c.sql, c.args);
    };
    EXPECT_EQ(rows("0000000000"), 6);
    // Prefix 01 matches five of the six seeded subdivisions, 0200000000 being the other. Each
    // longer prefix narrows this: 0101 to three, 010101 to two, the full code to one.
    EXPECT_EQ(rows("0100000000"), 5);
    EXPECT_EQ(rows("0101000000"), 3);
    EXPECT_EQ(rows("0101010000"), 2);
    EXPECT_EQ(rows("0101010101"), 1);
    EXPECT_EQ(rows("0303030303"), 0);
    s.organisations = {};
    EXPECT_EQ(rows("0100000000"), 6) << "every organisation";
    // Empty means the opposite here of what it means for organisations: an empty kind list selects
    // nothing, whereas no organisation condition selects them all.
    s.kinds = {};
    EXPECT_EQ(rows("0000000000"), 0) << "no budget kind, no row";

    s.kind = kIncomePlan;
    s.kinds = {"1"};
    // The income row was added without a subdivision, so it could not be found if this code were
    // applied to it.
    s.subdivision = QStringLiteral("0200000000");
    const RowCondition income = s.rows();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM budb WHERE ") + income.sql, income.args),
              1)
        << "income has no subdivision scope";
    EXPECT_EQ(s.title(), "Бюджетная роспись по ДОХОДАМ");
    s.kind = kSourcesPlan;
    EXPECT_EQ(s.title(), "Бюджетная роспись по ИСТОЧНИКАМ");
    s.kind = kExpenditurePlan;
    EXPECT_EQ(s.title(), "Бюджетная роспись по РАСХОДАМ");
    s.year = 2013;
    // The same three digits by which targetArticleGroup makes 0810000 from 0810012 in 2013.
    EXPECT_EQ(s.groupWidth(), 3);
}

TEST_F(PlanReportData, TheUnitComesFromThePlanPrintSettings) {
    EXPECT_EQ(settings::planPrintSettings(session->oadm).divisor, 1) << "unset";
    // Units 1 and 2 both print undivided, and 3 prints in thousands. Only the first pair needs its
    // type written out; the rest take it from there.
    for (const auto& [unit, divisor] : {std::pair{"1", 1.0}, {"2", 1.0}, {"3", 1000.0}}) {
        // Clears the value of the round before, so that the setting read below is the one just
        // inserted. The pattern also takes keys with something after the name.
        db->exec(u"DELETE FROM admin WHERE trim(kod) LIKE 'set_par9_rub%'");
        session->oadm.InsertParameter(QStringLiteral("set_par9_rub"), QString::fromLatin1(unit),
                                      shell::KeyPart(true));
        const double d = settings::planPrintSettings(session->oadm).divisor;
        EXPECT_EQ(d, divisor) << unit;
        EXPECT_EQ(inUnit(m("1234567.89"), d), d == 1 ? m("1234567.89") : m("1234.57"));
    }
}

TEST_F(PlanReportData, TargetArticlesPrintInTheMaskOfTheYear) {
    // Ten digits are split 2-1-2-5, and the seven digits of 2013 are split 3-2-2. A blank article
    // gives an empty text, not the mask's spaces.
    EXPECT_EQ(shownTargetArticle(session->oadm, "0110000010", kYear), "01 1 00 00010");
    EXPECT_EQ(shownTargetArticle(session->oadm, "0110012", 2013), "011 00 12");
    EXPECT_EQ(shownTargetArticle(session->oadm, "  ", kYear), "");
}

TEST_F(PlanReportData, LadderNamesComeFromTheClassifiersOfTheYear) {
    const auto names = classifierNames(*db, kYear, LadderOptions::Groups::OfStat);
    EXPECT_EQ(names(kLevelSubsection, "0102"), "Глава");
    EXPECT_EQ(names(kLevelCodeGroup, "210"), "Оплата труда");
    // 200 has no entry in the classifier, and a heading without a name is dropped from the ladder
    // while its amount stays in the lines above.
    EXPECT_FALSE(names(kLevelCodeGroup, "200"));
    // Names are looked up for the given year alone: the year before finds nothing for the same
    // section.
    EXPECT_FALSE(
        classifierNames(*db, kYear - 1, LadderOptions::Groups::OfStat)(kLevelSubsection, "0102"));
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

using namespace vorn::budget;

TEST(PlanReportMenu, TheDialogHidesTheCodeAndStandsOnCodeOne) {
    for (const char* kind : {"D", "I", "R"}) {
        grids::form_select_any_arr dialog =
            planReportChooser(QString::fromLatin1(kind), {2024, QDate(2024, 3, 5), false});
        // The code column has width 0, so it is hidden from the user but remains in the row the
        // choice is read from.
        EXPECT_EQ(dialog.widths(), (std::vector<int>{0, 700})) << kind;
        EXPECT_EQ(dialog.selected(), 0) << kind;
        // The first row is already selected at this point, yet without cmdOk the result must not
        // count as a choice.
        EXPECT_FALSE(chosenReport(QString::fromLatin1(kind), dialog.result))
            << "a dialog closed without a choice prints nothing";
        ASSERT_TRUE(dialog.select(2));
        ASSERT_TRUE(dialog.cmdOk());
        const auto e = chosenReport(QString::fromLatin1(kind), dialog.result);
        ASSERT_TRUE(e) << kind;
        EXPECT_EQ(e->code, kind == QLatin1String("R") ? "2" : "3");
    }
}

TEST_F(PlanReportData, TheScopeOfAClickComesFromTheWindowAndTheSession) {
    session->oorg.SetConsolidate(1);
    // The last argument opens the window on limits, which is what makes the scope name the limb
    // tables below.
    form_budb window(*session, kExpenditurePlan, true);
    const PlanReportScope s = planReportScope(*session, window);
    EXPECT_EQ(s.tables.table, "limb");
    EXPECT_EQ(s.tables.history, "limb_history");
    EXPECT_EQ(s.kind, "R");
    EXPECT_EQ(s.year, kYear);
    EXPECT_EQ(s.date, QDate(kYear, 3, 15));
    EXPECT_EQ(s.divisor, 1);
    EXPECT_EQ(s.organisations.sql, " = ?");
    // The mode is read when the scope is built, so the same open window gives a different scope on
    // the next call.
    session->oorg.SetConsolidate(2);
    EXPECT_TRUE(planReportScope(*session, window).organisations.sql.isEmpty())
        << "mode 2 reports every organisation";
}

}  // namespace
}  // namespace vorn::test
