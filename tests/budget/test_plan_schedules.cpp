// The schedules, the limit card, the cash plan and the limit trees, from one fixture: their rows
// as the templates receive them (a golden listing), and the card and a schedule written into
// their templates and read back by another spreadsheet program.

#include "budget/planreports/plan_schedules.h"
#include "plan_workbook_fixture.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanSchedules : public PlanPrintFixture {};

TEST_F(PlanSchedules, RowsOfEveryReportFromOneFixture) {
    struct Run {
        const char* code;
        int consolidation;
        double divisor;
    };
    // Thousands only where the report honours them: 1 to 4 and 10 stay in roubles.
    const Run runs[] = {{"1", 1, 1},    {"2", 1, 1},    {"3", 1, 1},    {"10", 1, 1},
                        {"4", 1, 1},    {"5", 1, 1},    {"6", 1, 1},    {"15", 1, 1},
                        {"41", 1, 1},   {"6", 2, 1},    {"41", 2, 1},   {"1", 1, 1000},
                        {"5", 1, 1000}, {"6", 1, 1000}, {"41", 2, 1000}};
    QByteArray all;
    for (const Run& r : runs) {
        const auto result = build(r.code, scope(r.consolidation, r.divisor));
        ASSERT_TRUE(result) << r.code;
        ASSERT_EQ(result->tables.size(), 1u);
        all += QByteArray("== ") + r.code + " mode " + QByteArray::number(r.consolidation) +
               " divisor " + QByteArray::number(r.divisor) + " " + result->templateName.toUtf8() +
               "\n" + listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/schedules.txt", all), "");
}

TEST_F(PlanSchedules, NoRowsGiveEmptyTablesButTheTotalLines) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    for (const char* code : {"1", "4", "5", "6", "41"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result) << code;
        const auto& rows = result->tables[0].rows;
        // The schedules and the card keep their total line; the trees have nothing to head.
        const bool tree = QByteArray(code) == "6" || QByteArray(code) == "41";
        EXPECT_EQ(rows.size(), tree ? 0u : 1u) << code;
    }
}

TEST_F(PlanSchedules, ThePlanOnADateReadsThroughTheIndexesOfPlanAndAmendments) {
    const PlanReportScope s = scope();
    const auto dated = datedPlanOf("R", "29", s.date);
    ASSERT_TRUE(dated);
    for (const RowCondition& q : expenditureSumsQueries(s, dated)) {
        const QString plan = queryPlan(*db, q.sql, q.args).join(QLatin1Char('\n'));
        EXPECT_TRUE(plan.contains("budb_org_data")) << plan.toStdString();
        EXPECT_TRUE(plan.contains("budb_history_row")) << plan.toStdString();
    }
    // On 15 March the amendment of 10 March is already in the plan; none is taken off.
    const auto sums = expenditureSums(*db, s, dated);
    ASSERT_TRUE(sums);
    Money total;
    for (const ExpenditureRow& r : *sums) {
        total += r.year();
    }
    EXPECT_EQ(total.toString(), "3550.00");
    // On 1 March it is, with the whole first quarter's 100 of row a.
    PlanReportScope march = s;
    march.date = QDate(kYear, 3, 1);
    const auto earlier = expenditureSums(*db, march, datedPlanOf("R", "29", march.date));
    ASSERT_TRUE(earlier);
    total = Money();
    for (const ExpenditureRow& r : *earlier) {
        total += r.year();
    }
    EXPECT_EQ(total.toString(), "3450.00");
}

TEST_F(PlanSchedules, TheGrandTotalOfOrganisationsClosesTheTableWhateverTheirKeys) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 1000}, {"organfull", "Детский сад № 1000"}}));
    plan({.sum1 = 9, .org = 1000});
    const auto result = build("41", scope(2));
    ASSERT_TRUE(result);
    const auto& rows = result->tables[0].rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[0].text(), "Итого расходов");
    EXPECT_EQ(rows.back()[6].money().toString(), "3629.00");
    int last = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0].text() == QStringLiteral("Детский сад № 1000")) {
            last = int(i);
        }
    }
    ASSERT_GT(last, 0);
    EXPECT_LT(last, int(rows.size()) - 1);
    // A row of an organisation the database does not know is left out of every block.
    plan({.sum1 = 5, .org = 44});
    const auto again = build("41", scope(2));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tables[0].rows.back()[6].money().toString(), "3629.00");
}

class PlanScheduleWorkbooks : public PlanWorkbookFixture {};

TEST_F(PlanScheduleWorkbooks, TheLimitCardReadBackWithItsTotal) {
    const QString file = print("4");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(
        file.endsWith("300315 Карточка учета лимитов бюджетных обязательств (Ф-0504062).xlsx"))
        << file.toStdString();
    const auto rows = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the card: " << skipped.toStdString();
    }
    const QStringList* okud = rowWith(rows, "0504062");
    ASSERT_TRUE(okud);
    ASSERT_TRUE(rowWith(rows, "15 | 03 | 30"));
    ASSERT_TRUE(rowWith(rows, "12345678"));
    const QStringList* total = rowWith(rows, "ВСЕГО:");
    ASSERT_TRUE(total) << dump(rows);
    // 1000+500 twice, 300, 200, 50: 3550; the month's amendment of row a only: 100.
    EXPECT_EQ(total->value(1), "3,550.00");
    EXPECT_EQ(total->value(2), "100.00");
    // A line amended only in another month shows an empty cell beside its year.
    int emptyChanges = 0;
    for (const QStringList& r : rows) {
        if (r.value(0).contains(".50211") && r.value(2).isEmpty()) {
            ++emptyChanges;
        }
    }
    EXPECT_EQ(emptyChanges, 4);
    expectOtherReaderAccepts(file);
}

TEST_F(PlanScheduleWorkbooks, TheScheduleByKosguReadBackWithItsGroupsAndTotal) {
    const QString file = print("3");
    ASSERT_FALSE(file.isEmpty());
    QString error;
    auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(1).text(1, 1), "Бюджетная роспись по РАСХОДАМ на 2030 год");
    const auto rows = officeRows(file);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
    }
    const QStringList* total = rowWith(rows, "ВСЕГО:");
    ASSERT_TRUE(total) << dump(rows);
    // First quarter: 2550 stored, 120 of it amended, 2430 before.
    EXPECT_EQ(total->mid(2, 3), (QStringList{"2,430.00", "120.00", "2,550.00"}));
    // The KOSGU itself names each group line.
    ASSERT_TRUE(rowWith(rows, "226"));
    expectOtherReaderAccepts(file);
}

// A line of a hundred and fifty million, as a town's roll holds, is printed in its amounts'
// columns on the page, not as ###.
TEST_F(PlanScheduleWorkbooks, TheAmendedScheduleShowsLargeAmountsOnThePage) {
    plan({.stat = "226", .sum1 = 150'000'000.25, .cstat = "0110000010", .vrash = "244"});
    const QString file = print("3");
    ASSERT_FALSE(file.isEmpty());
    QTemporaryDir pagesDir;
    const PrintedPages p =
        printedPages(file, pagesDir.path(), pagesDir.filePath(QStringLiteral("profile")));
    if (p.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not lay out the schedule: " << p.run.text.toStdString();
    }
    EXPECT_EQ(p.run.verdict, OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
    const QString all = p.pages.join(u'\n');
    // 2430 before the amendments and the new line: the widest figure, the total.
    EXPECT_TRUE(all.contains(u"150,002,430.25")) << all.toStdString();
    EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
}

TEST_F(PlanScheduleWorkbooks, BothWaysOfWritingMakeOneWorkbook) {
    QString error;
    const QString fast = print("2");
    auto a = xlsx::Workbook::open(fast, &error);
    ASSERT_TRUE(a) << error.toStdString();
    const QString slow = print("2", true);
    ASSERT_NE(fast, slow);
    auto b = xlsx::Workbook::open(slow, &error);
    ASSERT_TRUE(b) << error.toStdString();
    const xlsx::Sheet x = a->sheet(1);
    const xlsx::Sheet y = b->sheet(1);
    for (int r = 1; r <= 30; ++r) {
        for (int c = 1; c <= 12; ++c) {
            EXPECT_EQ(x.text(r, c), y.text(r, c)) << r << ":" << c;
        }
    }
}

TEST_F(PlanScheduleWorkbooks, NoPlanRowsStillFillTheTemplate) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    const QString file = print("6");
    ASSERT_FALSE(file.isEmpty());
    QString error;
    auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    bool title = false;
    for (int r = 1; r <= 8; ++r) {
        title =
            title || wb->sheet(1).text(r, 1).startsWith("Лимиты бюджетных обязательств на 2030");
    }
    EXPECT_TRUE(title);
}

}  // namespace
}  // namespace vorn::test
