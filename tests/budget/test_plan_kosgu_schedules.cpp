// The schedules by sections and KOSGU (variant 1, variant 2 and by quarters) from the plan
// fixture: their rows (a golden listing) in roubles and in thousands, the administrators kept
// apart or joined under one heading, the subdivision chosen, and each written into its template
// and read back by another spreadsheet program.

#include "budget/planreports/plan_kosgu_schedules.h"
#include "plan_workbook_fixture.h"

namespace vorn::test {
namespace {

using namespace vorn::budget;

// A second administrator under the article and kind of another row's KOSGU 226, and a KOSGU
// the classifier lacks.
class PlanKosguSchedules : public PlanWorkbookFixture {
protected:
    void SetUp() override {
        PlanWorkbookFixture::SetUp();
        plan({.stat = "226", .statadm = "001", .sum1 = 13, .cstat = "0110000010", .vrash = "244"});
        plan({.stat = "297", .sum2 = 4, .cstat = "0110000010", .vrash = "244"});
    }

    // The rows of a table whose column `column` holds `text`.
    static std::vector<std::vector<db::Value>> rowsWith(const ReportTable& t, const char* column,
                                                        const QString& text) {
        std::vector<std::vector<db::Value>> out;
        const int c = t.column(QString::fromLatin1(column));
        for (const auto& r : t.rows) {
            if (r[std::size_t(c)].text() == text) {
                out.push_back(r);
            }
        }
        return out;
    }
};

TEST_F(PlanKosguSchedules, RowsOfTheThreeSchedulesFromOneFixture) {
    QByteArray all;
    for (const char* code : {"7", "13", "11"}) {
        for (double divisor : {1.0, 1000.0}) {
            const auto result = build(code, scope(2, divisor));
            ASSERT_TRUE(result);
            all += QByteArray("== ") + code + " divisor " + QByteArray::number(divisor) + " " +
                   result->templateName.toUtf8() + "\n" + listing(result->tables[0]);
        }
    }
    EXPECT_EQ(goldenDiff("budget/planreports/kosgu_schedules.txt", all), "");
}

TEST_F(PlanKosguSchedules, AdministratorsUnderOneArticle) {
    const auto first = build("7", scope());
    const auto second = build("13", scope());
    ASSERT_TRUE(first && second);
    const ReportTable& v1 = first->tables[0];
    const ReportTable& v2 = second->tables[0];
    const QString article = QStringLiteral("Ц");
    // Variant 1: each administrator has its own article heading, the administrator shown.
    const auto headings1 = rowsWith(v1, "im", article);
    ASSERT_EQ(headings1.size(), 2u);
    EXPECT_EQ(headings1[0][1].text(), "001");
    EXPECT_EQ(headings1[0][7].money(), Money::fromStored(13));
    EXPECT_EQ(headings1[1][1].text(), "075");
    EXPECT_EQ(headings1[1][7].money(), Money::fromStored(3000 + 300 + 200 + 4));
    // Variant 2: one heading summing both, two detail lines of 226 without an administrator
    // (the third is the one of another section).
    const auto headings2 = rowsWith(v2, "im", article);
    ASSERT_EQ(headings2.size(), 1u);
    EXPECT_EQ(headings2[0][7].money(), Money::fromStored(3000 + 300 + 200 + 13 + 4));
    EXPECT_EQ(v2.column("statadm_v"), -1);
    const auto details = rowsWith(v2, "im", QStringLiteral("Прочие работы, услуги"));
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0][7].money(), Money::fromStored(13));
    EXPECT_EQ(details[1][7].money(), Money::fromStored(300));
    // The recipient's row names it first and carries neither a name nor amounts; the total
    // is "Итого расходов" with every amount.
    const auto& org = v2.rows.front();
    EXPECT_EQ(org[0].text(), "Школа № 5");
    EXPECT_EQ(org[1].text(), "");
    EXPECT_TRUE(org[7].money().isZero() && org[8].money().isZero() && org[9].money().isZero());
    EXPECT_EQ(org.back().integer(), 2);
    const auto& total = v2.rows.back();
    EXPECT_EQ(total[0].text(), "");
    EXPECT_EQ(total[1].text(), "Итого расходов");
    EXPECT_EQ(total[7].money(), Money::fromStored(2000 + 1000 + 300 + 200 + 50 + 13 + 4));
    EXPECT_EQ(total[8].money(), Money::fromStored(10));
    EXPECT_EQ(total.back().integer(), 3);
}

TEST_F(PlanKosguSchedules, AmendmentsAfterTheWorkingDateAreNeverTakenOff) {
    for (const char* code : {"7", "13", "11"}) {
        const auto before = build(code, scope());
        ASSERT_TRUE(before);
        amend(c, QDate(kYear, 3, 16), "sum1", 40);
        amend(a, QDate(kYear, 12, 31), "sum4", -25);
        amend(a, QDate(kYear, 11, 1), "y_2", 5);
        const auto after = build(code, scope());
        ASSERT_TRUE(after);
        EXPECT_EQ(listing(after->tables[0]), listing(before->tables[0])) << code;
        ASSERT_TRUE(
            db->exec(u"DELETE FROM budb_history WHERE date_oper > ?", {QDate(kYear, 3, 15)}));
    }
}

TEST_F(PlanKosguSchedules, TheChosenSubdivisionAndAnEmptyPlan) {
    PlanReportScope s = scope();
    s.subdivision = QStringLiteral("0102000000");
    for (const char* code : {"7", "13", "11"}) {
        const auto result = build(code, s);
        ASSERT_TRUE(result);
        const ReportTable& t = result->tables[0];
        ASSERT_FALSE(t.rows.empty()) << code;
        const int year = t.column(code == QByteArray("11") ? "sum_g" : "sum_g1");
        EXPECT_EQ(t.rows.back()[std::size_t(year)].money(), Money::fromStored(50)) << code;
    }
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    for (const char* code : {"7", "13", "11"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->tables[0].rows.empty()) << code;
    }
}

TEST_F(PlanKosguSchedules, EachScheduleReadBackFromItsTemplate) {
    struct Case {
        const char* code;
        int total;  // the column of the year's total as the sheet holds it
        QStringList amounts;
    };
    const Case cases[] = {
        {"7", 7, {"3,567.00", "10.00", "20.00"}},
        {"13", 7, {"3,567.00", "10.00", "20.00"}},
        {"11", 7, {"3,567.00", "2,563.00", "1,004.00", "", ""}},
    };
    for (const Case& c : cases) {
        const QString file = print(c.code);
        ASSERT_FALSE(file.isEmpty()) << c.code;
        const auto office = officeRows(file);
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << "LibreOffice did not read the schedule: " << skipped.toStdString();
        }
        const QStringList* total = rowWith(office, "Итого расходов");
        ASSERT_TRUE(total) << c.code << dump(office);
        EXPECT_EQ(total->mid(c.total, c.amounts.size()), c.amounts) << c.code << dump(office);
        const QStringList* org = rowWith(office, "Школа № 5");
        ASSERT_TRUE(org) << c.code << dump(office);
        if (QByteArray(c.code) == "13") {
            // The recipient in the first column, its amounts empty.
            EXPECT_EQ(org->value(0), "Школа № 5");
            EXPECT_EQ(org->mid(7, 3), (QStringList{"", "", ""})) << dump(office);
        }
        expectOtherReaderAccepts(file);
    }
}

}  // namespace
}  // namespace vorn::test
