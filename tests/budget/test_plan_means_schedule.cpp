// The schedule with the types of means from the plan fixture: one line per plan row (equal rows
// kept apart), its subdivision's line after its lines, the grand total, and the chosen
// subdivision narrowing it (a golden listing); the workbook read back by another spreadsheet
// program.

#include "budget/planreports/plan_means_schedule.h"
#include "plan_workbook_fixture.h"
#include "support/testsupport.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanMeansSchedule : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        plan({.stat = "226",
              .podrazd = "0102000000",
              .sum1 = 9,
              .id_means = int(means),
              .cstat = "0100000000",
              .vrash = "244"});
        plan({.stat = "999", .podrazd = "0109000000", .sum1 = 3});
    }
};

TEST_F(PlanMeansSchedule, LinesOfEverySubdivisionFromOneFixture) {
    QByteArray all;
    for (const char* subdivision : {"0000000000", "0102000000"}) {
        PlanReportScope s = scope(1, 1000);
        s.subdivision = QString::fromLatin1(subdivision);
        const auto result = build("12", s);
        ASSERT_TRUE(result);
        all += QByteArray("== subdivision ") + subdivision + " " + result->templateName.toUtf8() +
               "\n" + listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/means_schedule.txt", all), "");
}

TEST_F(PlanMeansSchedule, NoPlanRowsGiveAnEmptyTable) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    const auto result = build("12", scope());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->tables[0].rows.empty());
}

TEST_F(PlanMeansSchedule, TheScheduleReadBackInRoublesWithItsSubdivisionLines) {
    // Thousands in the settings: the schedule keeps its roubles, and its heading says so.
    const shell::KeyPart own(true);
    session->oadm.SelectParameter("set_par9_rub", own, {}, "2");
    ASSERT_TRUE(session->oadm.UpdateParameter("set_par9_rub", QStringLiteral("3"), own));
    const QString file = print("12");
    ASSERT_FALSE(file.isEmpty());
    const auto office = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
    }
    ASSERT_TRUE(rowWith(office, "Единица измерения: руб")) << dump(office);
    const QStringList* means = rowWith(office, "БЮДЖ");
    ASSERT_TRUE(means) << dump(office);
    EXPECT_EQ(means->value(2), "Прочие работы, услуги") << dump(office);
    EXPECT_EQ(means->value(3), "9.00") << dump(office);
    const QStringList* total = rowWith(office, "ВСЕГО:");
    ASSERT_TRUE(total) << dump(office);
    EXPECT_EQ(total->value(9), "3,562.00") << dump(office);
    ASSERT_TRUE(rowWith(office, "0102000000  Отдел")) << dump(office);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
