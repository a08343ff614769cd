// The plan entries of a run: the rule table as a golden listing, the entries of one fixture
// under the state rule set and under that of budget and autonomous institutions as golden
// listings, and the cases a listing cannot show alone beside them.

#include "plan_test.h"

namespace vorn::test {
namespace {

using reporting::PlanOptions;

constexpr const char* kSrc710 = "000 01 06 05 01 05 0000 710";
constexpr const char* kSrc510 = "000 01 05 02 01 05 0000 510";
constexpr const char* kSrc610 = "000 01 05 02 01 05 0000 610";

class PlanEntriesTest : public PlanTest {
protected:
    // One budget row of four quarters and one of zero sums for each of kinds 1 to 4; income
    // of kinds 1, 2 (empty statan) and 3 (statan filled); sources of 810, 710, 510 and 610;
    // a 302 balance with a credit and one with a debit only; the obligation postings.
    void fixture() {
        for (const char* kind : {"1", "2", "3", "4"}) {
            planRow("budb", {.vidb = kind, .sums = {100, 200, 300, 400}});
            planRow("limb", {.vidb = kind, .sums = {10, 20, 30, 40}});
        }
        planRow("budb", {.sums = {0, 0, 0, 0}, .stat = "226"});
        planRow("limb", {.sums = {0, 0, 0, 0}, .stat = "226"});
        planRow("budb", {.fl_what = "D", .sums = {50, 0, 0, 0}, .razdel = kIncome130});
        planRow("budb", {.fl_what = "D", .vidb = "2", .sums = {60, 0, 0, 0}, .razdel = kIncome130});
        planRow("budb", {.fl_what = "D",
                         .vidb = "3",
                         .sums = {70, 0, 0, 0},
                         .razdel = kIncome130,
                         .statan = "189"});
        planRow("budb", {.fl_what = "D", .vidb = "4", .sums = {80, 0, 0, 0}, .razdel = kIncome130});
        for (const char* code : {kSrc810, kSrc710, kSrc510, kSrc610}) {
            planRow("budb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = code});
            planRow("limb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = code});
        }
        planRow("budb", {.fl_what = "I", .vidb = "2", .sums = {500, 0, 0, 0}, .razdel = kSrc510});
        planRow("budb", {.fl_what = "I", .vidb = "2", .sums = {500, 0, 0, 0}, .razdel = kSrc610});
        planRow("budb", {.fl_what = "I", .vidb = "4", .sums = {500, 0, 0, 0}, .razdel = kSrc510});
        bal({.sch = "302 11 730", .sumk = 77, .kodandop = kIncome130});
        bal({.sch = "302 21 730", .sumd = 66});
        bal({.sch = "302 22 730", .sumk = 55, .month = 4});
        post({.schd = "501 13 211", .schk = "502 11 211", .sum = 11, .month = 3});
        post({.schd = "506 10 211", .schk = "502 11 211", .sum = 12, .vidb = "2", .month = 5});
        post({.schd = "502 17 211", .schk = "502 11 211", .sum = 13, .month = 4, .flags = 1});
        post({.schd = "501 13 211", .schk = "502 17 211", .sum = 14, .month = 2, .flags = 2});
        post({.schd = "501 12 211", .schk = "501 14 211", .sum = 15, .month = 6, .flags = 4});
        post({.schd = "502 11 211",
              .schk = "502 32 211",
              .sum = 16,
              .kodandopd = kIncome130,
              .kodandopk = kSrc510});
        post({.schd = "502 13 211", .schk = "502 21 211", .sum = 17});
        // After the report month: no obligation entry.
        post({.schd = "501 13 211", .schk = "502 11 211", .sum = 18, .month = 7});
    }

    QByteArray all() {
        QByteArray out;
        for (const char* c :
             {reporting::kLimitEntries, reporting::kIncomeEntries, reporting::kSourceEntries}) {
            out += QByteArray("== ") + c + '\n' + entries(c);
        }
        return out;
    }
};

TEST_F(PlanEntriesTest, TheRuleTable) {
    EXPECT_EQ(goldenDiff("reporting/plan_rules.txt", reporting::rules::listing()), "");
}

TEST_F(PlanEntriesTest, StateRuleSetFromThePlan) {
    fixture();
    ASSERT_TRUE(steps(false, {.fromPlan = true}));
    EXPECT_EQ(goldenDiff("reporting/plan_entries_state.txt", all()), "");
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kLimitsPre1)));
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kLimitsPre2)));
    // A budget row of four quarters: eight limit entries and one allocation.
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl11 WHERE vidb = '1' AND st = '211' "
                    "AND nd GLOB '501*'"),
              8);
    EXPECT_EQ(pairs(reporting::kLimitEntries, QStringLiteral("vidb = '1' AND nd GLOB '503*'")),
              QStringList({"503 15 211/503 12 211/1000.00", "503 15 226/503 12 226/0.00"}));
    // Not budget: placeholders, and the allocations on 504 11 / 504 12.
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl11 WHERE vidb IN ('2', '4') AND nd = ?",
                    {reporting::kPlaceholder}),
              16);
    EXPECT_EQ(pairs(reporting::kLimitEntries, QStringLiteral("vidb = '4' AND nd GLOB '504*'")),
              QStringList({"504 11 211/504 12 211/1000.00"}));
    EXPECT_EQ(pairs(reporting::kIncomeEntries, QStringLiteral("vidb IN ('2', '4')")),
              QStringList({"504 11 000/504 12 000/60.00", "504 11 000/504 12 000/80.00"}));
}

TEST_F(PlanEntriesTest, StateSourcesAndObligations) {
    fixture();
    ASSERT_TRUE(steps(false));
    EXPECT_EQ(pairs(reporting::kSourceEntries, QStringLiteral("vidb = '1' AND ist <> ''")),
              QStringList({
                  "503 15 810/504 10 810/-500.00",  // D1
                  "507 10 710/504 10 710/500.00",
                  "507 10 510/504 10 510/-500.00",
                  "503 15 610/504 10 610/500.00",
                  "501 15 810/504 10 810/-500.00",  // D2
                  "507 10 710/504 10 710/500.00",
              }));
    // The balance of 302 with a credit only, without a debit account.
    EXPECT_EQ(pairs(reporting::kSourceEntries, QStringLiteral("rtrim(nd) = ''")),
              QStringList({"/502 11 /77.00"}));
    // 502 11 / 502 32 as posted, its codes by their layout.
    const auto d8 = db->query(
        u"SELECT rasdd, ist, rasdd1, ist1 FROM tmp_cursor_gl12_2 WHERE nd = '502 11 211'");
    ASSERT_TRUE(d8 && d8->size() == 1);
    EXPECT_EQ((*d8)[0][0].text(), kIncome130);
    EXPECT_EQ((*d8)[0][1].text(), "");
    EXPECT_EQ((*d8)[0][2].text(), "");
    EXPECT_EQ((*d8)[0][3].text(), kSrc510);
}

// The postings of a kind the run does not take give no entry, budget or not.
TEST_F(PlanEntriesTest, PostingsOfAKindOutsideTheRunGiveNoEntry) {
    for (const char* kind : {"1", "5"}) {
        const double sum = *kind == '1' ? 21 : 22;
        post({.schd = "501 15 211", .schk = "501 13 211", .sum = sum, .vidb = kind, .month = 3});
        post({.schd = "501 13 211", .schk = "502 11 211", .sum = sum, .vidb = kind, .month = 3});
    }
    ASSERT_TRUE(steps(false, {.fromPlan = false}));
    EXPECT_EQ(pairs(reporting::kLimitEntries), QStringList({"501 15 211/501 13 211/21.00"}));
    EXPECT_EQ(pairs(reporting::kSourceEntries), QStringList({"501 13 211/502 11 211/21.00"}));
}

TEST_F(PlanEntriesTest, StateRuleSetFromThePostingsInFebruary) {
    // Report month February: the limit postings to March, the allocations of the whole year,
    // the obligations of the opening month to February; with the speed-up only the latter.
    session->odate.SetCurDate(QDate(2024, 2, 10));
    for (int month : {1, 3, 4, 11}) {
        post({.schd = "501 15 211", .schk = "501 13 211", .sum = double(month), .month = month});
        post({.schd = "503 15 000", .schk = "503 12 000", .sum = double(month), .month = month});
        post({.schd = "501 11 211", .schk = "501 12 211", .sum = double(month), .month = month});
        post({.schd = "501 13 211", .schk = "502 11 211", .sum = double(month), .month = month});
    }
    // A kind that is not budget gets placeholders.
    post({.schd = "501 15 211", .schk = "501 13 211", .sum = 99, .vidb = "2", .month = 1});
    ASSERT_TRUE(steps(false, {.fromPlan = false}));
    EXPECT_EQ(goldenDiff("reporting/plan_entries_postings.txt", all()), "");
    ASSERT_TRUE(steps(false, {.fromPlan = false}, true));
    EXPECT_EQ(pairs(reporting::kLimitEntries),
              QStringList({"501 15 211/501 13 211/1.00", "0         /0         /99.00",
                           "503 15 211/503 12 211/1.00", "501 11 211/501 12 211/1.00"}));
    EXPECT_EQ(pairs(reporting::kSourceEntries), QStringList({"501 13 211/502 11 211/1.00"}));
}

TEST_F(PlanEntriesTest, AutonomousRuleSetFromThePlan) {
    fixture();
    ASSERT_TRUE(steps(true));
    EXPECT_EQ(goldenDiff("reporting/plan_entries_autonomous.txt", all()), "");
    // prik 33: the allocations on 504 10 / 506 10 with the credit blank but its additional code.
    const auto alloc = db->query(
        u"SELECT nd, nk, rasdr1, st1, cst1, cstv1, cstv FROM tmp_cursor_gl11 WHERE vidb = '2' "
        u"AND nd GLOB '504*'");
    ASSERT_TRUE(alloc && alloc->size() == 1);
    EXPECT_EQ((*alloc)[0][0].text(), "504 10 211");
    EXPECT_EQ((*alloc)[0][1].text(), "506 10 211");
    EXPECT_EQ((*alloc)[0][2].text() + (*alloc)[0][3].text() + (*alloc)[0][4].text(), "");
    EXPECT_EQ((*alloc)[0][5].text(), "   12");
    EXPECT_EQ((*alloc)[0][6].text(), "11112");
    // Income: kind 2 with an empty statan takes the code's KOSGU, 130 turned into 131; kind 3
    // its statan as it stands; kind 4 (no row of the year) 504 11 000 / 504 12 000.
    EXPECT_EQ(pairs(reporting::kIncomeEntries),
              QStringList({"507 10 000/504 10 000/50.00", "507 10 131/504 10 131/60.00",
                           "507 10 189/504 10 189/70.00", "504 11 000/504 12 000/80.00"}));
    // Sources: 510 and 610 under both prik; kind 4 as prik 33, never negated.
    EXPECT_EQ(pairs(reporting::kSourceEntries, QStringLiteral("(ist || ist1) GLOB '*5?0' OR "
                                                              "(ist || ist1) GLOB '*610'")),
              QStringList({"507 10 000/504 10 000/-500.00", "503 15 000/504 10 000/500.00",
                           "504 10 000/507 10 000/500.00", "507 10 000/504 10 000/500.00",
                           "504 10 000/507 10 000/500.00"}));
    const auto codes = db->query(
        u"SELECT ist, ist1 FROM tmp_cursor_gl12_2 WHERE vidb = '2' AND nd = '504 10 000'");
    ASSERT_TRUE(codes && codes->size() == 1);
    EXPECT_EQ((*codes)[0][0].text(), kSrc510);
    EXPECT_EQ((*codes)[0][1].text(), "");
}

TEST_F(PlanEntriesTest, AutonomousObligationsAroundTheChangeDate) {
    session->oadm.InsertParameter("date_change_plan", "01.07.2024", true, true);
    session->odate.SetCurDate(QDate(2024, 7, 15));
    const struct {
        int month;
        int day;
        const char* schd;
        const char* vidb;
        const char* expected;
    } cases[] = {
        {6, 30, "506 10 211", "1", "501 13 211"},  // before: by vbrefer, not as booked
        {6, 30, "501 13 211", "2", "504 12 211"},
        {6, 30, "501 13 211", "4", "504 12 211"},  // no row of the year: not budget
        {7, 1, "501 13 211", "1", "506 10 211"},   // from the change date on
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(
            db->insert(u"documents", {{"c_org", 5}, {"datdok", QDate(2024, c.month, c.day)}}));
        const auto counter = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", c.schd},
                                           {"schk", "502 11 211"},
                                           {"sumop", c.day},
                                           {"vidb", c.vidb},
                                           {"stat", "211"}}));
    }
    ASSERT_TRUE(steps(true));
    QStringList expected;
    for (const auto& c : cases) {
        expected << QString::fromLatin1(c.expected) + QStringLiteral("/502 11 211/") +
                        Money::fromUnits(c.day * 100).toString();
    }
    EXPECT_EQ(pairs(reporting::kSourceEntries), expected);
    // Without a change within the year every posting lies before it.
    session->oadm.UpdateParameter("date_change_plan", "01.01.2024", true, true);
    ASSERT_TRUE(steps(true));
    EXPECT_EQ(pairs(reporting::kSourceEntries).last(), "501 13 211/502 11 211/1.00");
}

TEST_F(PlanEntriesTest, AutonomousPostingsOfTheLimits) {
    post({.schd = "504 10 211", .schk = "506 10 211", .sum = 5, .vidb = "2"});
    post({.schd = "503 15 211", .schk = "503 12 211", .sum = 6, .vidb = "3"});
    post({.schd = "501 15 211", .schk = "501 13 211", .sum = 7, .vidb = "4"});
    ASSERT_TRUE(steps(true, {.fromPlan = false}));
    EXPECT_EQ(pairs(reporting::kLimitEntries),
              QStringList({"0         /0         /7.00", "503 15 211/503 12 211/6.00",
                           "504 10 211/506 10 211/5.00"}));
}

class NextYearsTest : public PlanTest {};

TEST_F(NextYearsTest, EntriesOfTheFollowingYearsAndTheUnion) {
    // The next year is filled over the kind, the second (-30 in all) and third are not: they
    // repeat the next year's figures, a negative one too.
    planRow("budb", {.sums = {10, 0, 0, 0}, .years = {20, -30, 0}});
    planRow("budb", {.sums = {0, 0, 0, 0}, .years = {-5, 0, 0}, .razdel = "0801"});
    // A zero next year gives no entry.
    planRow("budb", {.sums = {7, 0, 0, 0}, .years = {0, 0, 0}, .razdel = "0901"});
    planRow("budb", {.vidb = "2", .sums = {10, 0, 0, 0}, .years = {10, 0, 0}});
    planRow("budb", {.vidb = "3", .sums = {10, 0, 0, 0}, .years = {10, 0, 0}});
    planRow("budb", {.vidb = "4", .sums = {10, 0, 0, 0}, .years = {10, 0, 0}});
    planRow("budb", {.fl_what = "I", .sums = {0, 0, 0, 0}, .years = {40, 0, 0}, .razdel = kSrc810});
    planRow("budb", {.fl_what = "D", .sums = {1, 0, 0, 0}, .razdel = kIncome130});
    ASSERT_TRUE(steps(false));
    EXPECT_EQ(goldenDiff("reporting/plan_next_years_state.txt",
                         entries(reporting::kNextYearR) + entries(reporting::kNextYearI)),
              "");
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl12_3 WHERE rasdr = '0901'"), 0);
    EXPECT_EQ(pairs(reporting::kNextYearR, QStringLiteral("rasdr = '0801'")),
              QStringList({"503 25 211/503 22 211/-5.00", "501 25 211/501 23 211/-5.00",
                           "503 35 211/503 32 211/-5.00", "501 35 211/501 33 211/-5.00",
                           "503 45 211/503 42 211/-5.00", "501 45 211/501 43 211/-5.00"}));
    // Kind 3 (budget, prik 33) gets the 503 pair outside the autonomous mode, the 504/506 pair
    // in it; kind 4 (no row of the year) the 504/506 pair.
    EXPECT_EQ(pairs(reporting::kNextYearR, QStringLiteral("vidb = '3' AND nd GLOB '50[34] 2*'")),
              QStringList({"503 25 211/503 22 211/10.00"}));
    EXPECT_EQ(pairs(reporting::kNextYearI, QStringLiteral("nd GLOB '50? 2*'")),
              QStringList({"503 25 000/503 22 000/40.00", "501 25 000/501 23 000/40.00"}));
    // The union: every entry of the four cursors, running numbers kept.
    EXPECT_EQ(count("SELECT count(*) FROM tmp_cursor_gl12"),
              count("SELECT (SELECT count(*) FROM tmp_cursor_gl12_1) + (SELECT count(*) FROM "
                    "tmp_cursor_gl12_2) + (SELECT count(*) FROM tmp_cursor_gl12_3) + (SELECT "
                    "count(*) FROM tmp_cursor_gl12_4)"));
    EXPECT_EQ(count("SELECT count(DISTINCT tmp_count) FROM tmp_cursor_gl12"),
              count("SELECT count(*) FROM tmp_cursor_gl12"));
    ASSERT_TRUE(steps(true));
    EXPECT_EQ(pairs(reporting::kNextYearR, QStringLiteral("vidb = '3' AND nd GLOB '50[34] 2*'")),
              QStringList({"504 20 211/506 20 211/10.00"}));
    EXPECT_EQ(pairs(reporting::kNextYearR, QStringLiteral("vidb = '4' AND nd GLOB '50[34] 2*'")),
              QStringList({"504 20 211/506 20 211/10.00"}));
}

TEST_F(NextYearsTest, EqualEntriesBothStayInTheUnion) {
    planRow("budb", {.fl_what = "D", .sums = {5, 0, 0, 0}, .razdel = kIncome130});
    planRow("budb", {.fl_what = "D", .sums = {5, 0, 0, 0}, .razdel = kIncome130});
    ASSERT_TRUE(steps(false));
    EXPECT_EQ(pairs(reporting::kPlanUnion),
              QStringList({"507 10 000/504 10 000/5.00", "507 10 000/504 10 000/5.00"}));
}

TEST_F(NextYearsTest, TheUnionStandsInTheOrderOfTheNumbers) {
    // The income and sources cursors as the earlier steps leave them, each in the order of its
    // numbers: one after the other, the later one first, their numbers interleaved, one of
    // them empty. The union's rows follow the numbers.
    const struct {
        std::vector<int> income;
        std::vector<int> sources;
    } cases[] = {
        {{1, 2}, {3, 4, 5}},
        {{6, 7}, {1, 2}},
        {{1, 4}, {2, 3, 5}},
        {{}, {1, 2}},
    };
    for (const auto& c : cases) {
        const auto v = values(false);
        figures(v);
        for (const auto& [cursor, numbers] : {std::pair{reporting::kIncomeEntries, c.income},
                                              {reporting::kSourceEntries, c.sources}}) {
            ASSERT_TRUE(reporting::createPlanCursor(*session, QLatin1String(cursor)));
            for (int n : numbers) {
                ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 (tmp_count, nd) VALUES (?, ?)")
                                         .arg(QLatin1String(cursor)),
                                     {n, QStringLiteral("n%1").arg(n)}));
            }
        }
        ASSERT_TRUE(reporting::buildNextYearsAndUnion(*session, v, false));
        std::vector<int> all = c.income;
        all.insert(all.end(), c.sources.begin(), c.sources.end());
        std::sort(all.begin(), all.end());
        QStringList expected;
        for (int n : all) {
            expected << QStringLiteral("%1 n%1").arg(n);
        }
        QStringList got;
        const auto rows = db->query(u"SELECT tmp_count, nd FROM tmp_cursor_gl12 ORDER BY rowid");
        ASSERT_TRUE(rows);
        for (const db::Row r : *rows) {
            got << r[0].text() + QLatin1Char(' ') + r[1].text();
        }
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace vorn::test
