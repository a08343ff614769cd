// The schedule with the types of means from the plan fixture: one line per plan row (equal rows
// kept apart), its subdivision's line after its lines, the grand total, and the chosen
// subdivision narrowing it (a golden listing).

#include "budget/planreports/plan_means_schedule.h"
#include "plan_print_fixture.h"
#include "support/testsupport.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanMeansSchedule : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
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

}  // namespace
}  // namespace vorn::test
