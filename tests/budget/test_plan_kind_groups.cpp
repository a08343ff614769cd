// The schedule by groups and subgroups of expense kinds: its two tables from the plan fixture
// (a golden listing), the split between the working year and the plan years, and both tables
// written into the template and read back by another spreadsheet program.

#include "budget/planreports/plan_kind_groups.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// The fixture with kinds 240 and 200 beside 244, a row of the plan years only, a row without
// a target article, and a second administrator under the codes of another row.
class PlanKindGroups : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        for (auto [kind, name] :
             {std::pair{"200", "Закупка товаров"}, std::pair{"240", "Иные закупки"}}) {
            ASSERT_TRUE(db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", kind}, {"im", name}}));
        }
        plan({.stat = "226", .sum1 = 4, .cstat = "0100000000", .vrash = "240"});
        plan({.stat = "226", .sum1 = 6, .cstat = "0100000000", .vrash = "200"});
        const auto later = plan({.stat = "310", .cstat = "0100000000", .vrash = "244"});
        ASSERT_TRUE(db->exec(u"UPDATE budb SET year2 = 15, year3 = 0 WHERE c_tab = ?", {later}));
        plan({.stat = "290", .sum1 = 9, .cstat = "", .vrash = "244"});
        plan({.stat = "226", .statadm = "001", .sum1 = 1, .cstat = "0110000010", .vrash = "244"});
    }
};

TEST_F(PlanKindGroups, BothTablesFromOneFixture) {
    QByteArray all;
    for (double divisor : {1.0, 1000.0}) {
        const auto result = build("18", scope(2, divisor));
        ASSERT_TRUE(result);
        ASSERT_EQ(result->tables.size(), 2u);
        for (const ReportTable& t : result->tables) {
            all += "== " + t.layout.name.toUtf8() + " divisor " + QByteArray::number(divisor) +
                   " " + result->templateName.toUtf8() + "\n" + listing(t);
        }
    }
    EXPECT_EQ(goldenDiff("budget/planreports/kind_groups.txt", all), "");
}

TEST_F(PlanKindGroups, TheLevelsAndTheSplitBetweenTheYears) {
    const auto s = kindGroupSchedule(*db, scope(), "Школа № 5");
    ASSERT_TRUE(s);
    auto codes = [](const std::vector<LadderRow>& rows, const QString& cstat) {
        QStringList out;
        for (const LadderRow& r : rows) {
            if (r.cstat == cstat && !r.vrash.isEmpty()) {
                out << r.vrash + "=" + r.sums[0].toString();
            }
        }
        return out;
    };
    // Section 0102: the row 240 under its group 200, the row 200 alone (two rows 200); the
    // plan years' row of 244 is not in the working year's table, nor the others in the second.
    // Section 0702: 244 under its subgroup 240 and group 200.
    EXPECT_EQ(codes(s->year, "0100000000"), (QStringList{"200=4.00", "200=6.00", "240=4.00",
                                                         "200=50.00", "240=50.00", "244=50.00"}));
    EXPECT_EQ(codes(s->planYears, "0100000000"),
              (QStringList{"200=15.00", "240=15.00", "244=15.00"}));
    // Administrators 001 and 075 under one article and kind: one detail row.
    int details = 0;
    for (const LadderRow& r : s->year) {
        details += r.gr2 == kLevelDetail && r.cstat == "0110000010" && r.vrash == "244";
    }
    EXPECT_EQ(details, 1);
}

TEST_F(PlanKindGroups, NoPlanYearsGiveAnEmptySecondTable) {
    ASSERT_TRUE(db->exec(u"UPDATE budb SET year2 = 0, year3 = 0"));
    const auto result = build("18", scope());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->tables[0].rows.empty());
    EXPECT_TRUE(result->tables[1].rows.empty());
}

TEST_F(PlanKindGroups, BothAreasReadBackWithTheirTotals) {
    const QString file = print("18");
    ASSERT_FALSE(file.isEmpty());
    const auto office = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
    }
    std::vector<QStringList> totals;
    for (const QStringList& r : office) {
        if (r.value(0) == QStringLiteral("Итого расходов")) {
            totals.push_back(r);
        }
    }
    ASSERT_EQ(totals.size(), 2u) << dump(office);
    EXPECT_EQ(totals[0].value(5), "3,570.00") << dump(office);
    EXPECT_EQ(totals[1].mid(5, 2), (QStringList{"25.00", "20.00"})) << dump(office);
    // The target article in the mask of the year; bare years in the headings.
    ASSERT_TRUE(rowWith(office, "01 1 00 00010")) << dump(office);
    ASSERT_TRUE(rowWith(office, "Сумма на 2031 год")) << dump(office);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
