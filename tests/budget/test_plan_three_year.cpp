// The three-year distributions of allocations from the plan fixture: their rows as the
// templates receive them (a golden listing), the expense-kind levels, the article groups,
// equal rows kept apart, and one distribution read back by another spreadsheet program.

#include "budget/planreports/plan_three_year.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// The fixture with kinds 111, 112 and 119 under one article, 540 alone, 100 alone, 100 beside
// 110 with equal sums, a kind the classifier does not name, two articles of one group, an
// article of a group the classifier lacks, and a second administrator.
class PlanThreeYear : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        const char* kinds[][2] = {{"100", "Выплаты персоналу"}, {"110", "Казенные учреждения"},
                                  {"200", "Закупка товаров"},   {"240", "Иные закупки"},
                                  {"500", "Межбюджетные"},      {"540", "Иные трансферты"}};
        for (auto& k : kinds) {
            ASSERT_TRUE(db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", k[0]}, {"im", k[1]}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", "0102"}, {"im", "Глава"}}));
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"fl_year", kYear}, {"cstat", "0120000010"}, {"im", "Ст. 1"}}));
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"fl_year", kYear}, {"cstat", "0120000020"}, {"im", "Ст. 2"}}));
        ASSERT_TRUE(
            db->insert(u"tsp12", {{"fl_year", kYear}, {"cstat", "0220000010"}, {"im", "Ст. 3"}}));
        plan({.sum1 = 20, .vrash = "112"});
        plan({.sum1 = 30, .vrash = "119"});
        plan({.sum1 = 40, .cstat = "0120000010", .vrash = "540"});
        plan({.sum1 = 60, .cstat = "0120000020", .vrash = "100"});
        plan({.sum1 = 60, .cstat = "0120000020", .vrash = "110"});
        plan({.sum1 = 8, .cstat = "0220000010", .vrash = "850"});
        plan({.statadm = "001", .sum1 = 5, .cstat = "0120000010", .vrash = "540"});
    }

    std::vector<ThreeYearRow> rows(ThreeYearReport report, const PlanReportScope& s) {
        const auto r = threeYearRows(*db, s, report, "Школа № 5");
        EXPECT_TRUE(r);
        return r.value_or(std::vector<ThreeYearRow>{});
    }
};

TEST_F(PlanThreeYear, RowsOfEveryDistributionFromOneFixture) {
    struct Run {
        const char* code;
        int consolidation;
        double divisor;
    };
    const Run runs[] = {{"33", 1, 1}, {"34", 1, 1}, {"35", 1, 1}, {"33", 2, 1000}};
    QByteArray all;
    for (const Run& r : runs) {
        const auto result = build(r.code, scope(r.consolidation, r.divisor));
        ASSERT_TRUE(result) << r.code;
        ASSERT_EQ(result->tables.size(), 1u);
        all += QByteArray("== ") + r.code + " mode " + QByteArray::number(r.consolidation) +
               " divisor " + QByteArray::number(r.divisor) + " " + result->templateName.toUtf8() +
               "\n" + listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/three_year.txt", all), "");
}

TEST_F(PlanThreeYear, TheLevelsOfTheExpenseKinds) {
    auto find = [](const std::vector<ThreeYearRow>& rows, const QString& cstat,
                   const QString& vrash) {
        QStringList sums;
        for (const ThreeYearRow& r : rows) {
            if (r.cstat == cstat && r.vrash == vrash) {
                sums << r.sums[0].toString();
            }
        }
        return sums;
    };
    struct Case {
        ThreeYearReport report;
        const char* cstat;
        const char* vrash;
        QStringList sums;
    };
    using R = ThreeYearReport;
    // 111, 112 and 119 (a and b: 1500 each, 20, 30) as their group and subgroup only; 540 as its
    // group and itself; 100 beside 110 of equal sums: two rows 100; 850 unnamed: a row in 34,
    // none in 35.
    const Case cases[] = {
        {R::BySections, "0110000010", "100", {"3050.00"}},
        {R::BySections, "0110000010", "110", {"3050.00"}},
        {R::BySections, "0110000010", "111", {}},
        {R::BySections, "0120000010", "500", {"5.00", "40.00"}},
        {R::Departmental, "0120000010", "540", {"5.00", "40.00"}},
        {R::BySections, "0120000020", "100", {"60.00", "60.00"}},
        {R::BySections, "0220000010", "850", {"8.00"}},
        {R::ByArticles, "0220000010", "850", {}},
        {R::ByArticles, "0120000020", "110", {"60.00"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(rows(c.report, scope()), c.cstat, c.vrash), c.sums)
            << int(c.report) << " " << c.cstat << " " << c.vrash;
    }
}

TEST_F(PlanThreeYear, TheArticleGroupsOfTheDistributionByArticles) {
    const auto r = rows(ThreeYearReport::ByArticles, scope());
    QStringList groups;
    for (const ThreeYearRow& row : r) {
        if (row.cstat.endsWith("00000000") && row.vrash.isEmpty()) {
            groups << row.cstat + " " + row.im.trimmed() + " " + row.sums[0].toString();
        }
    }
    // 01: both articles of the group and the article 0110000010 under it (the article that is
    // its group, 0100000000, has only its article row); 02: a group the classifier lacks.
    EXPECT_EQ(groups, (QStringList{"0100000000 Прогр 3715.00", "0100000000 Прогр 50.00",
                                   "0200000000 Отсутствует в справочнике КЦСР! 8.00"}));
    const auto missing = std::find_if(
        r.begin(), r.end(), [](const ThreeYearRow& row) { return row.cstat == "0200000000"; });
    ASSERT_NE(missing, r.end());
    EXPECT_EQ(missing->im.size(), QString("Отсутствует в справочнике КЦСР!").size() + 220);
}

TEST_F(PlanThreeYear, TheDepartmentalStructureOrdersByAdministratorAndIgnoresTheSubdivision) {
    const auto r = rows(ThreeYearReport::Departmental, scope());
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front().gr1, 1);
    EXPECT_EQ(r.back().im, " ВСЕГО РАСХОДОВ");
    QString previous;
    for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        EXPECT_LE(previous, r[i].statadm) << i;
        previous = r[i].statadm;
    }
    EXPECT_EQ(r[1].statadm, "001");
    PlanReportScope narrowed = scope();
    narrowed.subdivision = QStringLiteral("0102000000");
    const auto same = rows(ThreeYearReport::Departmental, narrowed);
    ASSERT_EQ(same.size(), r.size());
    EXPECT_EQ(same.back().sums[0].toString(), r.back().sums[0].toString());
}

TEST_F(PlanThreeYear, NoPlanRowsGiveAnEmptyTable) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    for (const char* code : {"33", "34", "35"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->tables[0].rows.empty()) << code;
    }
}

TEST_F(PlanThreeYear, TheDistributionBySectionsReadBackWithItsThreeYears) {
    const QString file = print("34");
    ASSERT_FALSE(file.isEmpty());
    const auto office = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the distribution: " << skipped.toStdString();
    }
    ASSERT_TRUE(rowWith(office, "2031 год")) << dump(office);
    const auto total = std::find_if(office.begin(), office.end(), [](const QStringList& r) {
        return r.value(1).trimmed() == QStringLiteral("ВСЕГО РАСХОДОВ");
    });
    ASSERT_NE(total, office.end()) << dump(office);
    EXPECT_EQ(total->mid(5, 3), (QStringList{"3,773.00", "10.00", "20.00"})) << dump(office);
    expectOtherReaderAccepts(file);
}

}  // namespace
}  // namespace vorn::test
