// The consolidated schedule for the year and the plan period from the plan fixture: its lines
// (a golden listing) whatever unit and subdivision it is given, and the workbook read back by
// another spreadsheet program.

#include "budget/planreports/plan_consolidated.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// A named subsection beside one the classifier lacks, and a second administrator under the
// codes of another row.
class PlanConsolidated : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        ASSERT_TRUE(
            db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", "0102"}, {"im", "Глава"}}));
        plan({.stat = "226", .statadm = "001", .sum1 = 13, .cstat = "0110000010", .vrash = "244"});
    }
};

TEST_F(PlanConsolidated, LinesOfTheScheduleFromOneFixture) {
    QByteArray all;
    struct Run {
        int consolidation;
        double divisor;
        const char* subdivision;
    };
    // Roubles and every subdivision whatever the scope says.
    for (const Run& r : {Run{1, 1, "0000000000"}, Run{2, 1000, "0102000000"}}) {
        PlanReportScope s = scope(r.consolidation, r.divisor);
        s.subdivision = QString::fromLatin1(r.subdivision);
        const auto result = build("8", s);
        ASSERT_TRUE(result);
        all += "== mode " + QByteArray::number(r.consolidation) + " divisor " +
               QByteArray::number(r.divisor) + " subdivision " + r.subdivision + " " +
               result->templateName.toUtf8() + "\n" + listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/consolidated.txt", all), "");
}

TEST_F(PlanConsolidated, TheScheduleReadBackWithItsLines) {
    const QString file = print("8");
    ASSERT_FALSE(file.isEmpty());
    const auto office = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
    }
    const QStringList* line = rowWith(office, "001");
    ASSERT_TRUE(line) << dump(office);
    EXPECT_EQ(*line,
              (QStringList{"Глава", "001", "01", "02", "0110000010", "244", "13.00", "", ""}))
        << dump(office);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
