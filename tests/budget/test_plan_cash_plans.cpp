// The consolidated quarterly cash plan and the monthly cash plan of the expenditure plan: their
// rows from the plan fixture (a golden listing), their edge cases, and both written into their
// templates and read back by another spreadsheet program.

#include "budget/planreports/plan_cash_plans.h"
#include "budget/planreports/plan_report_menu.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// The fixture's plan with what the cash plans must keep apart: months filled on one row and
// never on the others, an expense kind the classifier does not name, a second administrator
// under the codes of another row, one set of codes in two subdivisions, and a row of an
// organisation the configuration does not know.
class PlanCashPlans : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        ASSERT_TRUE(
            db->exec(u"UPDATE budb SET month1 = 400, month2 = 350, month3 = 250, "
                     u"month4 = 500, sum3 = 30, sum4 = 40 WHERE c_tab = ?",
                     {a}));
        plan({.stat = "290", .sum1 = 11, .vrash = "853"});
        plan({.stat = "226", .statadm = "001", .sum1 = 13, .cstat = "0110000010", .vrash = "244"});
        plan({.razdel = "0702",
              .stat = "226",
              .podrazd = "0103000000",
              .sum1 = 7,
              .cstat = "0100000000",
              .vrash = "244"});
        plan({.sum1 = 5, .org = 44});
    }

    PlanReportScope chosen(int consolidation, double divisor, const char* subdivision) {
        PlanReportScope s = scope(consolidation, divisor);
        s.subdivision = QString::fromLatin1(subdivision);
        return s;
    }
};

TEST_F(PlanCashPlans, RowsOfBothPlansFromOneFixture) {
    struct Run {
        const char* code;
        int consolidation;
        double divisor;
        const char* subdivision;
    };
    // 21 keeps roubles and every subdivision whatever it is given; 39 honours both.
    const Run runs[] = {{"21", 1, 1, "0000000000"},    {"21", 2, 1, "0000000000"},
                        {"21", 2, 1000, "0102000000"}, {"39", 1, 1, "0000000000"},
                        {"39", 2, 1000, "0000000000"}, {"39", 1, 1, "0102000000"}};
    QByteArray all;
    for (const Run& r : runs) {
        const auto result = build(r.code, chosen(r.consolidation, r.divisor, r.subdivision));
        ASSERT_TRUE(result) << r.code;
        ASSERT_EQ(result->tables.size(), 1u);
        all += QByteArray("== ") + r.code + " mode " + QByteArray::number(r.consolidation) +
               " divisor " + QByteArray::number(r.divisor) + " subdivision " + r.subdivision + " " +
               result->templateName.toUtf8() + "\n" + listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/cash_plans.txt", all), "");
}

TEST_F(PlanCashPlans, TheMonthlyLinesKeepTheStoredQuartersAndOrderWithoutTheAdministrator) {
    const auto lines = monthlyCashLines(*db, scope());
    ASSERT_TRUE(lines);
    QStringList order;
    for (const MonthlyCashLine& l : *lines) {
        order << l.statadm + ":" + l.razdel + ":" + l.cstat + ":" + l.vrash + ":" + l.im;
    }
    // Administrator 001 follows 075 under one article: the first plan row keeps its place;
    // 853 has no name in the classifier and keeps its line.
    EXPECT_EQ(order, (QStringList{"075:0102:0110000010:111:Фонд", "075:0102:0110000010:244:Закупка",
                                  "001:0102:0110000010:244:Закупка",
                                  "075:0102:0110000010:853:", "075:0702:0100000000:244:Закупка"}));
    const MonthlyCashLine& first = lines->front();
    // Rows a and b: their quarters as stored (b's months never filled), the months not added up.
    EXPECT_EQ(first.quarters[0].toString(), "2000.00");
    EXPECT_EQ(first.months[0].toString(), "400.00");
    EXPECT_EQ(first.months[3].toString(), "500.00");
    EXPECT_EQ(first.year().toString(), "3070.00");
    // Two subdivisions of one set of codes are one line.
    EXPECT_EQ(lines->back().quarters[0].toString(), "57.00");
}

TEST_F(PlanCashPlans, NoPlanRowsGiveEmptyTablesWithoutTotals) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    for (const char* code : {"21", "39"}) {
        const auto result = build(code, scope(2));
        ASSERT_TRUE(result) << code;
        EXPECT_TRUE(result->tables[0].rows.empty()) << code;
    }
}

TEST_F(PlanCashPlans, TheListPrintsOnlyTheMonthlyPlanInItsUnit) {
    const auto monthly = planReport("R", "39");
    const auto consolidated = planReport("R", "21");
    ASSERT_TRUE(monthly && consolidated);
    EXPECT_TRUE(monthly->thousands);
    EXPECT_FALSE(consolidated->thousands);
}

TEST_F(PlanCashPlans, TheConsolidatedPlanReadBackWithBlankHeadingsAndItsTotals) {
    const QString file = print("21", scope(2));
    ASSERT_FALSE(file.isEmpty());
    const auto rows = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the plan: " << skipped.toStdString();
    }
    const QStringList* heading = rowWith(rows, "Гимназия № 7");
    ASSERT_TRUE(heading) << dump(rows);
    // The heading's zero amounts print as empty cells.
    EXPECT_EQ(heading->mid(8, 5), (QStringList{"", "", "", "", ""})) << dump(rows);
    const QStringList* school = rowWith(rows, "Итого по Школа № 5");
    ASSERT_TRUE(school) << dump(rows);
    EXPECT_EQ(school->mid(8, 5),
              (QStringList{"2,581.00", "1,000.00", "30.00", "40.00", "3,651.00"}))
        << dump(rows);
    const QStringList* total = rowWith(rows, "Всего:");
    ASSERT_TRUE(total) << dump(rows);
    // Both organisations; the row of the organisation missing from the configuration is not.
    EXPECT_EQ(total->value(12), "3,721.00");
    expectOtherReaderAccepts(file);
}

TEST_F(PlanCashPlans, TheMonthlyPlanReadBackWithMonthsBesideQuarters) {
    const QString file = print("39");
    ASSERT_FALSE(file.isEmpty());
    const auto rows = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the plan: " << skipped.toStdString();
    }
    const QStringList* total = rowWith(rows, "ИТОГО РАСХОДОВ");
    ASSERT_TRUE(total) << dump(rows);
    // Year, January to March, the first quarter, April.
    EXPECT_EQ(total->mid(6, 6),
              (QStringList{"3,651.00", "400.00", "350.00", "250.00", "2,581.00", "500.00"}))
        << dump(rows);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
