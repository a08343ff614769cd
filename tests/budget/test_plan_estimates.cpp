// The budget estimates of form 0501012 from one fixture: their rows as the templates receive
// them (a golden listing), the figures on a date around their windows, and an estimate written
// into its template and read back by another spreadsheet program.

#include "budget/planreports/plan_estimates.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QFileInfo>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanEstimates : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        // A second administrator with an expense kind the classifier lacks, and KOSGU codes
        // whose group (210) or both group and subgroup (226) are levels of their own.
        plan({.stat = "226", .statadm = "076", .sum1 = 40, .cstat = "0100000000", .vrash = "999"});
        plan({.stat = "210", .statadm = "076", .sum2 = 60});
    }

    QByteArray run(const char* code, const PlanReportScope& s, const char* label) {
        const auto result = build(code, s);
        EXPECT_TRUE(result) << code;
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->tables.size(), 1u);
        return QByteArray("== ") + code + " " + label + " " + result->templateName.toUtf8() + "\n" +
               listing(result->tables[0]);
    }
};

TEST_F(PlanEstimates, RowsOfEveryEstimateFromOneFixture) {
    PlanReportScope indicator = scope();
    indicator.kosguAsIndicator = true;
    QByteArray all;
    for (const char* code : {"14", "20", "16", "24", "26", "19", "29"}) {
        all += run(code, scope(), "roubles");
    }
    all += run("29", indicator, "kosgu-as-indicator");
    all += run("16", scope(2, 1000), "mode 2 thousands");
    EXPECT_EQ(goldenDiff("budget/planreports/estimates.txt", all), "");
}

TEST_F(PlanEstimates, NoPlanRowsGiveNoLines) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    for (const char* code : {"14", "20", "16", "19", "24", "26", "29"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result) << code;
        EXPECT_TRUE(result->tables[0].rows.empty()) << code;
    }
}

TEST_F(PlanEstimates, TheFiguresOnADateTakeOffTheirWindows) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    ASSERT_TRUE(db->exec(u"DELETE FROM budb_history"));
    const std::int64_t row = plan({.sum1 = 1000, .sum2 = 500});
    ASSERT_TRUE(db->exec(u"UPDATE budb SET sum3 = 200, sum4 = 100 WHERE c_tab = ?", {row}));
    amend(row, QDate(kYear, 2, 9), "sum1", 40);   // the day before: stays
    amend(row, QDate(kYear, 2, 10), "sum1", 30);  // on the date: off
    amend(row, QDate(kYear, 3, 15), "sum2", 20);  // another quarter than 19's first
    amend(row, QDate(kYear, 3, 1), "y_2", 7);     // never off the year
    amend(row, QDate(kYear, 12, 30), "sum3", 5);
    amend(row, QDate(kYear, 12, 31), "sum4", 10);
    amend(row, QDate(kYear - 1, 12, 31), "sum1", 3);  // another year's: stays
    struct Case {
        const char* code;
        QDate date;
        const char* total;
    };
    const Case cases[] = {
        {"19", QDate(kYear, 2, 10), "970.00"},    // sum1 less 30
        {"19", QDate(kYear, 2, 9), "930.00"},     // less 40 and 30
        {"19", QDate(kYear, 4, 1), "1500.00"},    // two quarters, nothing dated in the second
        {"19", QDate(kYear, 12, 31), "1790.00"},  // the year less the 10 of 31 December
        {"29", QDate(kYear, 2, 10), "1735.00"},   // less 30, 20, 5, 10; y_2 not
        {"29", QDate(kYear, 12, 31), "1790.00"},
        {"16", QDate(kYear, 2, 10), "1800.00"},  // as stored
    };
    for (const Case& c : cases) {
        PlanReportScope s = scope();
        s.date = c.date;
        const auto result = build(c.code, s);
        ASSERT_TRUE(result) << c.code;
        const ReportTable& t = result->tables[0];
        ASSERT_FALSE(t.rows.empty()) << c.code;
        EXPECT_EQ(t.rows.back()[std::size_t(t.column("sum_g"))].money().toString(), c.total)
            << c.code << " " << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(PlanEstimates, TheAmountUnitDividesEveryRowFromItsOwnSum) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    plan({.stat = "211", .sum1 = 1234567.89});
    for (const char* stat : {"212", "213", "214"}) {
        plan({.stat = stat, .sum1 = 4});
    }
    const auto result = build("16", scope(1, 1000));
    ASSERT_TRUE(result);
    const ReportTable& t = result->tables[0];
    const int stat = t.column("stat");
    const int sum = t.column("sum_g");
    std::map<QString, QString> byStat;
    for (const auto& r : t.rows) {
        byStat[r[std::size_t(stat)].text()] = r[std::size_t(sum)].money().toString();
    }
    EXPECT_EQ(byStat["211"], "1234.57");
    EXPECT_EQ(byStat["213"], "0.00");  // 0,004 thousand each
    EXPECT_EQ(t.rows.back()[std::size_t(sum)].money().toString(), "1234.58");
}

class PlanEstimateWorkbooks : public PlanEstimates {
protected:
    void SetUp() override {
        PlanEstimates::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }
};

TEST_F(PlanEstimateWorkbooks, TheEstimatesReadBackWithTheirTotals) {
    for (const char* code : {"14", "16", "20", "26"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result);
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanTextValues v = planTextValues(*session, "R", code, " Все бюджеты", "  Отдел");
        const PlanOutput out = runPlanOutput(*db, *result, v, place);
        ASSERT_TRUE(out.printed) << code;
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(out.file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                          office, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict: " << lo.text.toStdString();
        }
        ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const auto rows = officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(out.file).completeBaseName() + ".csv"))));
        QStringList text;
        for (const QStringList& r : rows) {
            text << r.join(QStringLiteral("|"));
        }
        const QString sheet = text.join(QStringLiteral("\n"));
        EXPECT_TRUE(sheet.contains("Школа № 5")) << code << sheet.toStdString();
        // 1000+500 twice, 300, 200, 50, 40, 60 of organisation 5.
        EXPECT_TRUE(sheet.contains("3,650.00")) << code << sheet.toStdString();
        if (QByteArray(code) != "14") {
            EXPECT_TRUE(sheet.contains("0501012")) << code << sheet.toStdString();
        }
        expectOtherReaderAccepts(out.file);
    }
}

}  // namespace
}  // namespace vorn::test
