// The plan as it stood at the end of the report month, and the figures of the following
// years, as tables of rows and their sums.

#include "plan_test.h"

namespace vorn::test {
namespace {

using reporting::PlanOptions;

class PlanFiguresTest : public PlanTest {
protected:
    // The four quarters of a row of a plan cursor, "s1 s2 s3 s4".
    QString quarters(const char* cursor, std::int64_t row) {
        const auto r = db->query(
            QStringLiteral("SELECT sum1, sum2, sum3, sum4 FROM %1 WHERE c_tab = ?").arg(cursor),
            {row});
        EXPECT_TRUE(r && r->size() == 1);
        if (!r || r->size() != 1) {
            return {};
        }
        QStringList out;
        for (int i = 0; i < 4; ++i) {
            out << (*r)[0][i].money().toString();
        }
        return out.join(QLatin1Char(' '));
    }

    // The groups of a following-years cursor, "razdel: g2 g3 g4".
    QStringList years(const char* cursor) {
        QStringList out;
        const auto rows = db->query(QStringLiteral("SELECT coalesce(rasdr, ''), ist, sum_g2, "
                                                   "sum_g3, sum_g4 FROM %1 ORDER BY 1, 2")
                                        .arg(QLatin1String(cursor)));
        EXPECT_TRUE(rows);
        for (const db::Row r : *rows) {
            out << (r[0].text() + r[1].text()).trimmed() + QStringLiteral(": ") +
                       r[2].money().toString() + QLatin1Char(' ') + r[3].money().toString() +
                       QLatin1Char(' ') + r[4].money().toString();
        }
        return out;
    }
};

TEST_F(PlanFiguresTest, QuartersStandAsAtTheEndOfTheReportMonth) {
    // Report month June.
    const auto budb = planRow("budb", {.sums = {100, 200, 1000, 400}});
    const auto limb = planRow("limb", {.sums = {100, 200, 1000, 400}});
    const auto untouched = planRow("budb", {.sums = {1, 2, 3, 4}});
    const auto outOfScope = planRow("budb", {.vidb = "9", .sums = {1, 2, 3, 4}});
    struct Case {
        QDate date;
        const char* field;
        double sum;
        const char* what;
    };
    const Case cases[] = {
        {QDate(2024, 7, 5), "sum3", 200, "after the report month: taken back"},
        {QDate(2024, 12, 31), "sum3", -50, "a negative one raises the quarter"},
        {QDate(2024, 6, 30), "sum3", 7, "in the report month: kept"},
        {QDate(2025, 1, 10), "sum2", 9, "in a later year: kept"},
        {QDate(2024, 9, 1), "sum1", 30, "another quarter, its own"},
        {QDate(2024, 9, 1), "y_2", 500, "a following year's: never"},
    };
    for (const Case& c : cases) {
        amend("budb_history", budb, c.date, c.field, c.sum);
    }
    amend("limb_history", limb, QDate(2024, 8, 1), "sum4", 40);
    figures(values(false));
    EXPECT_EQ(quarters("cur_budb", budb), "70.00 200.00 850.00 400.00");
    EXPECT_EQ(quarters("cur_limb", limb), "100.00 200.00 1000.00 360.00");
    EXPECT_EQ(quarters("cur_budb", untouched), "1.00 2.00 3.00 4.00");
    EXPECT_EQ(count("SELECT count(*) FROM cur_budb WHERE c_tab = ?", {outOfScope}), 0);
    // Closed as the step ends.
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cursor_b_h")));
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cursor_l_h")));
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmpTable_pre_years")));
}

TEST_F(PlanFiguresTest, DecemberTakesNothingBack) {
    session->odate.SetCurDate(QDate(2024, 12, 10));
    const auto row = planRow("budb", {.sums = {0, 0, 1000, 0}});
    amend("budb_history", row, QDate(2024, 12, 20), "sum3", 200);
    figures(values(false));
    EXPECT_EQ(quarters("cur_budb", row), "0.00 0.00 1000.00 0.00");
}

TEST_F(PlanFiguresTest, RunValuesOfThePlanSteps) {
    const auto v = values(false);
    auto plan = figures(v);
    EXPECT_EQ(plan.changeDate, QDate(2024, 1, 1));
    EXPECT_EQ(plan.quarter[2], QDate(2024, 7, 1));
    EXPECT_EQ(plan.limitsSource, "cur_limb");
    EXPECT_FALSE(plan.autonomous);
    plan = figures(v, {.limFromAssig = true});
    EXPECT_EQ(plan.limitsSource, "cur_budb");
    // The stored change date: a date of the year, of an earlier year, unreadable.
    const struct {
        const char* stored;
        QDate expected;
    } dates[] = {{"01.07.2024", QDate(2024, 7, 1)},
                 {"01.07.2023", QDate(2024, 1, 1)},
                 {"01.07.2025", QDate(2025, 7, 1)},
                 {"31.02.2024", QDate(2024, 1, 1)},
                 {"", QDate(2024, 1, 1)}};
    for (const auto& d : dates) {
        session->oadm.InsertParameter("date_change_plan", d.stored, true, true);
        session->oadm.UpdateParameter("date_change_plan", d.stored, true, true);
        EXPECT_EQ(reporting::changeDate(*session, 2024), d.expected) << d.stored;
    }
}

TEST_F(PlanFiguresTest, LimitsFromAllocationsTakeTheAllocationsNetOfTheirOwnAmendments) {
    const auto budb = planRow("budb", {.sums = {0, 0, 300, 0}});
    planRow("limb", {.sums = {0, 0, 999, 0}});
    amend("budb_history", budb, QDate(2024, 7, 1), "sum3", 100);
    ASSERT_TRUE(steps(false, {.limFromAssig = true}));
    EXPECT_EQ(pairs(reporting::kLimitEntries, QStringLiteral("nd GLOB '501*'")),
              QStringList({"501 15 211/501 13 211/200.00", "501 11 211/501 12 211/200.00"}));
}

TEST_F(PlanFiguresTest, FollowingYears) {
    struct Case {
        const char* what;
        std::vector<PlanRow> rows;
        bool fromCurrent;
        QStringList groups;
    };
    const Case cases[] = {
        {"none filled: the year total thrice",
         {{.sums = {1, 2, 3, 4}}},
         false,
         {"0702: 10.00 10.00 10.00"}},
        {"only year2 filled: repeated",
         {{.sums = {1, 2, 3, 4}, .years = {50, 0, 0}}},
         false,
         {"0702: 50.00 50.00 50.00"}},
        {"a year summing to zero or less is empty",
         {{.sums = {1, 2, 3, 4}, .years = {50, 20, 0}},
          {.sums = {0, 0, 0, 0}, .years = {0, -30, 0}, .razdel = "0801"}},
         false,
         {"0702: 50.00 50.00 50.00", "0801: 0.00 0.00 0.00"}},
        {"ticked: the year total thrice",
         {{.sums = {1, 2, 3, 4}, .years = {50, 60, 70}}},
         true,
         {"0702: 10.00 10.00 10.00"}},
        {"two rows of one group summed",
         {{.sums = {1, 2, 3, 4}, .years = {5, 6, 7}}, {.sums = {1, 0, 0, 0}, .years = {1, 1, 1}}},
         false,
         {"0702: 6.00 7.00 8.00"}},
        {"a row without a section has no following years",
         {{.sums = {1, 0, 0, 0}, .razdel = ""}},
         false,
         {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        for (const PlanRow& r : c.rows) {
            planRow("budb", r);
        }
        figures(values(false), {.nextAssigFromCurrent = c.fromCurrent});
        EXPECT_EQ(years(reporting::kYearsR), c.groups) << c.what;
    }
}

TEST_F(PlanFiguresTest, FollowingYearsOfSourcesKeep810And540) {
    const char* k540 = "000 01 03 01 00 05 0000 540";
    const char* k610 = "000 01 05 02 01 05 0000 610";
    planRow("budb",
            {.fl_what = "I", .sums = {100, 0, 0, 0}, .years = {0, 0, 0}, .razdel = kSrc810});
    planRow("budb", {.fl_what = "I", .sums = {5, 0, 0, 0}, .years = {7, 0, 0}, .razdel = k540});
    planRow("budb", {.fl_what = "I", .sums = {5, 0, 0, 0}, .years = {9, 0, 0}, .razdel = k610});
    // The expenditure rows have flags of their own.
    planRow("budb", {.sums = {1, 0, 0, 0}, .years = {0, 0, 3}});
    figures(values(false));
    // The sources' year2 is filled (by 540 and 610 together), the others are not.
    EXPECT_EQ(years(reporting::kYearsI),
              QStringList({QString::fromLatin1(k540) + ": 7.00 7.00 7.00",
                           QString::fromLatin1(kSrc810) + ": 0.00 0.00 0.00"}));
    EXPECT_EQ(years(reporting::kYearsR), QStringList({"0702: 1.00 1.00 3.00"}));
    const auto kinds = db->query(u"SELECT prik, vbrefer, statadm FROM tmp_cursor_budb_years_i");
    ASSERT_TRUE(kinds && !kinds->empty());
    EXPECT_EQ((*kinds)[0][0].text(), "191");
    EXPECT_EQ((*kinds)[0][1].text(), "1");
    EXPECT_EQ((*kinds)[0][2].text(), "000");
}

}  // namespace
}  // namespace vorn::test
