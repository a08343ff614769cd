// The plan steps of the earlier editions: the plan as stored, the following years from the
// rows of the next two years, the limits and allocations on their own accounts, the sources
// and the income KOSGU of the autonomous mode.

#include "plan_test.h"

namespace vorn::test {
namespace {

using reporting::ExchangeVariant;
using reporting::PlanOptions;

constexpr const char* kSrc710 = "000 01 06 05 01 05 0000 710";
constexpr const char* kSrc510 = "000 01 05 02 01 05 0000 510";
constexpr const char* kSrc540 = "000 01 05 02 01 05 0000 540";
constexpr const char* kSrc610 = "000 01 05 02 01 05 0000 610";

class PlanVariantsTest : public PlanTest {
protected:
    // Steps 7 to 10 of a run of the edition.
    bool steps(ExchangeVariant variant, bool autonomous, const PlanOptions& o = {}) {
        const auto check = reporting::checksBeforeRun(
            *session, {dbFolder, {"1", "2", "3", "4"}, autonomous, variant});
        EXPECT_TRUE(check.values) << check.refusal.toStdString();
        if (!check.values) {
            return false;
        }
        reporting::countWith(*session, *check.values);
        const auto sets = reporting::takeSourceSets(*session, *check.values, false);
        reporting::PlanValues plan;
        const bool ok = sets && reporting::buildPlanFigures(*session, *check.values, o, &plan) &&
                        reporting::buildPlanEntries(*session, *check.values, *sets, o, plan) &&
                        reporting::buildNextYearsAndUnion(*session, *check.values, autonomous);
        EXPECT_TRUE(ok) << db->lastError().message.toStdString()
                        << db->lastError().statement.toStdString();
        return ok;
    }
};

TEST_F(PlanVariantsTest, ThePlanAsStoredAndTheLimitsOfTheEdition) {
    // A row of 400 a quarter amended by 100 in the third quarter after the report month June.
    const auto row = planRow("budb", {.sums = {400, 400, 400, 400}});
    amend("budb_history", row, QDate(2024, 8, 1), "sum3", 100);
    planRow("limb", {.sums = {10, 20, 30, 40}});
    struct Case {
        ExchangeVariant variant;
        bool fromPlan;
        QStringList want;  // tmp_cursor_gl11, nd/nk/gsum
    };
    const Case cases[] = {
        // The current edition takes the amendment out; the earlier ones keep it, and have no
        // limits of the chief administrator.
        {ExchangeVariant::Current,
         true,
         {"501 11 211/501 12 211/10.00", "501 11 211/501 12 211/20.00",
          "501 11 211/501 12 211/30.00", "501 11 211/501 12 211/40.00",
          "501 15 211/501 13 211/10.00", "501 15 211/501 13 211/20.00",
          "501 15 211/501 13 211/30.00", "501 15 211/501 13 211/40.00",
          "503 15 211/503 12 211/1500.00"}},
        // 2016 and 2017: the quarters of limb on 501 15 / 501 12, the allocations whole.
        {ExchangeVariant::On2018,
         true,
         {"501 15 211/501 12 211/10.00", "501 15 211/501 12 211/20.00",
          "501 15 211/501 12 211/30.00", "501 15 211/501 12 211/40.00",
          "503 15 211/503 12 211/1600.00"}},
        // Before 2016: budb only, the two quarters to June in one, 503 19 / 503 11.
        {ExchangeVariant::On2015,
         true,
         {"501 15 211/501 13 211/800.00", "503 19 211/503 11 211/1600.00"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(steps(c.variant, false, {.fromPlan = c.fromPlan}));
        QStringList got = pairs(reporting::kLimitEntries);
        // The current edition numbers the limits anew after the allocations: compare as sets.
        got.sort();
        EXPECT_EQ(got, c.want) << reporting::variantName(c.variant);
    }
}

TEST_F(PlanVariantsTest, LimitsAndAllocationsFromPostings) {
    post({.schd = "501 15 211", .schk = "501 13 211", .sum = 1, .month = 6});
    post({.schd = "501 15 211", .schk = "501 13 211", .sum = 2, .month = 7});
    post({.schd = "501 15 211", .schk = "501 12 211", .sum = 3, .month = 5});
    post({.schd = "501 11 211", .schk = "501 12 211", .sum = 4, .month = 5});
    post({.schd = "503 15 211", .schk = "503 12 211", .sum = 5, .month = 12});
    post({.schd = "503 19 211", .schk = "503 11 211", .sum = 6, .month = 12});
    struct Case {
        ExchangeVariant variant;
        QStringList want;
    };
    const Case cases[] = {
        {ExchangeVariant::Current,
         {"501 15 211/501 13 211/1.00", "503 15 211/503 12 211/5.00",
          "501 11 211/501 12 211/4.00"}},
        {ExchangeVariant::On2018, {"501 15 211/501 12 211/3.00", "503 15 211/503 12 211/5.00"}},
        {ExchangeVariant::On2015, {"501 15 211/501 13 211/1.00", "503 19 211/503 11 211/6.00"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(steps(c.variant, false, {.fromPlan = false}));
        EXPECT_EQ(pairs(reporting::kLimitEntries), c.want) << reporting::variantName(c.variant);
    }
}

// The following years of a group whose working year is 1000, by the rows of the next two
// years; the pair of entries carries their sum.
TEST_F(PlanVariantsTest, TheFollowingYearsFromTheirRows) {
    struct Case {
        const char* name;
        std::vector<PlanRow> rows;  // beside the group's working-year row
        const char* on2018;         // gsum of the group's entries
        const char* on2015;
    };
    const Case cases[] = {
        {"no rows", {}, "2000.00", "2000.00"},
        {"next year", {{.sums = {1100, 0, 0, 0}, .year = 2025}}, "2200.00", "2100.00"},
        {"year after", {{.sums = {1200, 0, 0, 0}, .year = 2026}}, "2200.00", "2200.00"},
        {"both",
         {{.sums = {1100, 0, 0, 0}, .year = 2025}, {.sums = {1200, 0, 0, 0}, .year = 2026}},
         "2300.00",
         "2300.00"},
        // Another group's row fills the year for the whole plan kind.
        {"other group",
         {{.sums = {900, 0, 0, 0}, .razdel = "0801", .year = 2025}},
         "0.00",
         "1000.00"},
        // A row of zeros fills its year too.
        {"zeros", {{.sums = {0, 0, 0, 0}, .year = 2025}}, "0.00", "1000.00"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        planRow("budb", {.sums = {100, 200, 300, 400}});
        for (const PlanRow& r : c.rows) {
            planRow("budb", r);
        }
        for (const auto& [variant, want] : {std::pair{ExchangeVariant::On2018, c.on2018},
                                            std::pair{ExchangeVariant::On2015, c.on2015}}) {
            // The option of the current edition changes nothing here.
            ASSERT_TRUE(steps(variant, false, {.nextAssigFromCurrent = true}));
            const QString w = QString::fromLatin1(want);
            EXPECT_EQ(pairs(reporting::kNextYearR, QStringLiteral("rasdr = '0702'")),
                      QStringList({"503 29 211/503 21 211/" + w, "501 25 211/501 23 211/" + w}))
                << c.name << " " << reporting::variantName(variant);
        }
    }
}

TEST_F(PlanVariantsTest, TheFollowingYearsOfTheSources) {
    planRow("budb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = kSrc610});
    planRow("budb", {.fl_what = "I", .sums = {300, 0, 0, 0}, .razdel = kSrc810});
    // 2016 and 2017 keep 810 and 540 alone; before 2016 every code, its sign kept.
    ASSERT_TRUE(steps(ExchangeVariant::On2018, false));
    EXPECT_EQ(pairs(reporting::kNextYearI),
              QStringList({"503 29 000/503 21 000/600.00", "501 25 000/501 23 000/600.00"}));
    ASSERT_TRUE(steps(ExchangeVariant::On2015, true));
    QStringList got = pairs(reporting::kNextYearI);
    got.sort();
    EXPECT_EQ(got, QStringList({"501 25 000/501 23 000/1000.00", "501 25 000/501 23 000/600.00",
                                "503 29 000/503 21 000/1000.00", "503 29 000/503 21 000/600.00"}));
}

TEST_F(PlanVariantsTest, TheSourcesPlanOfAStateInstitution) {
    for (const char* code : {kSrc610, kSrc540, kSrc510, kSrc710}) {
        planRow("budb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = code});
        planRow("limb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = code});
    }
    // 502 postings between the sources' accounts give entries in the current edition only.
    post({.schd = "502 11 211", .schk = "502 12 211", .sum = 16});
    struct Case {
        ExchangeVariant variant;
        QStringList want;
    };
    const Case cases[] = {
        {ExchangeVariant::On2018,
         {"503 15 610/504 10 610/500.00", "503 15 540/504 10 540/-500.00",
          "507 10 510/504 10 510/-500.00", "507 10 710/504 10 710/500.00"}},
        {ExchangeVariant::On2015,
         {"503 19 610/503 11 610/500.00", "503 19 540/503 11 540/-500.00",
          "507 10 510/504 10 510/-500.00", "507 10 710/504 10 710/500.00"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(steps(c.variant, false));
        EXPECT_EQ(pairs(reporting::kSourceEntries), c.want) << reporting::variantName(c.variant);
    }
    ASSERT_TRUE(steps(ExchangeVariant::Current, false));
    EXPECT_EQ(pairs(reporting::kSourceEntries, QStringLiteral("nd GLOB '502*'")),
              QStringList({"502 11 211/502 12 211/16.00"}));
}

TEST_F(PlanVariantsTest, TheAutonomousMode) {
    // Kind 1: vbrefer 1, prik 191; kind 2: prik 33.
    planRow("budb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = kSrc510});
    planRow("budb", {.fl_what = "I", .sums = {500, 0, 0, 0}, .razdel = kSrc610});
    planRow("budb", {.fl_what = "I", .vidb = "2", .sums = {500, 0, 0, 0}, .razdel = kSrc510});
    planRow("budb", {.fl_what = "D",
                     .vidb = "2",
                     .sums = {60, 0, 0, 0},
                     .razdel = kIncome130,
                     .statan = "189"});
    post({.schd = "501 13 211", .schk = "502 11 211", .sum = 11, .vidb = "1", .month = 3});
    // Before the change date (none within the year) written as the kind's, not as booked.
    post({.schd = "506 10 211", .schk = "502 11 211", .sum = 12, .vidb = "2", .month = 5});
    struct Case {
        ExchangeVariant variant;
        QStringList sources;
        const char* income;  // kind 2's
    };
    const Case cases[] = {
        {ExchangeVariant::Current,
         {"507 10 000/504 10 000/-500.00", "503 15 000/504 10 000/500.00",
          "504 10 000/507 10 000/500.00", "501 13 211/502 11 211/11.00",
          "504 12 211/502 11 211/12.00"},
         "507 10 189/504 10 189/60.00"},
        {ExchangeVariant::On2018,
         {"504 10 000/503 11 000/-500.00", "504 10 000/503 11 000/500.00",
          "504 10 000/507 10 000/500.00", "501 13 211/502 11 211/11.00",
          "504 12 211/502 11 211/12.00"},
         "507 10 130/504 10 130/60.00"},
        // Before 2016 no posting 506 10 to 502 11.
        {ExchangeVariant::On2015,
         {"504 10 000/503 11 000/-500.00", "504 10 000/503 11 000/500.00",
          "504 10 000/507 10 000/500.00", "501 13 211/502 11 211/11.00"},
         "507 10 130/504 10 130/60.00"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(steps(c.variant, true));
        EXPECT_EQ(pairs(reporting::kSourceEntries), c.sources) << reporting::variantName(c.variant);
        EXPECT_EQ(pairs(reporting::kIncomeEntries, QStringLiteral("vidb = '2'")),
                  QStringList({QString::fromLatin1(c.income)}))
            << reporting::variantName(c.variant);
    }
}

TEST_F(PlanVariantsTest, ReportMonthFiveBeforeTwentySixteen) {
    session->odate.SetCurDate(QDate(2024, 5, 15));
    planRow("budb", {.sums = {100, 200, 300, 400}});
    ASSERT_TRUE(steps(ExchangeVariant::On2015, false));
    const auto rows = db->query(u"SELECT nd, nk, gsum, dv FROM tmp_cursor_gl11 ORDER BY tmp_count");
    ASSERT_TRUE(rows);
    QStringList got;
    for (const db::Row r : *rows) {
        got << r[0].text() + "/" + r[1].text() + "/" + r[2].money().toString() + "/" + r[3].text();
    }
    EXPECT_EQ(got, QStringList({"501 15 211/501 13 211/300.00/2024-01-01",
                                "503 19 211/503 11 211/1000.00/2024-01-01"}));
    // The run's own counter numbers the entries from 1.
    EXPECT_EQ(count("SELECT min(tmp_count) FROM tmp_cursor_gl11"), 1);
}

}  // namespace
}  // namespace vorn::test
