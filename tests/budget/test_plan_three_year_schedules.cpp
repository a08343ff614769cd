// The schedules of the year beside the two plan years, from the fixture of the schedules: the
// expenditure schedule by kinds and by groups of kinds and the sources schedule as the
// templates receive them (a golden listing), and the expenditure schedule read back by another
// spreadsheet program.

#include "budget/planreports/plan_three_year_schedules.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QFileInfo>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanThreeYear : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        for (auto [code, name] : {std::pair{"200", "Закупка товаров"},
                                  {"240", "Иные закупки"},
                                  {"800", "Иные ассигнования"},
                                  {"870", "Резервные средства"}}) {
            ASSERT_TRUE(db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", code}, {"im", name}}));
        }
        // 870 reaches its group only, 800 neither its group nor a subgroup.
        plan({.razdel = "0111", .sum1 = 40, .cstat = "0100000000", .vrash = "870"});
        plan({.razdel = "0111", .sum1 = 9, .cstat = "0100000000", .vrash = "800"});
        // An article and a kind the classifiers of the year lack.
        plan({.razdel = "0111", .sum1 = 3, .cstat = "0990000000", .vrash = "999"});
        ASSERT_TRUE(db->insert(
            u"tsp1n", {{"fl_year", kYear}, {"razdel", "0111"}, {"im", "Резервные фонды"}}));

        plan({.kind = "I", .razdel = "075 01 05 02 01 10 0000 510", .sum1 = 100});
        // The same source under a second administrator, and a code the classifier lacks.
        plan({.kind = "I", .razdel = "076 01 05 02 01 10 0000 510", .sum1 = 1});
        plan({.kind = "I", .razdel = "075 01 02 00 00 10 0000 710", .sum1 = 7});
    }

    std::optional<PlanReportResult> buildOf(const QString& kind, const char* code,
                                            const QString& subdivision = "0000000000") {
        PlanReportScope s = scope();
        s.kind = kind;
        s.subdivision = subdivision;
        const PlanReportDefinition* d = planReportDefinition(kind, code);
        EXPECT_TRUE(d) << code;
        if (!d) {
            return std::nullopt;
        }
        const auto totals = amendmentTotals(*db, s.tables);
        EXPECT_TRUE(totals);
        return d->build({*db, s, *totals, session->oorg.GetCur_organfull()});
    }
};

TEST_F(PlanThreeYear, RowsOfEveryScheduleFromOneFixture) {
    QByteArray all;
    for (auto [kind, code] : {std::pair{"R", "22"}, {"R", "23"}, {"I", "5"}}) {
        const auto result = buildOf(kind, code);
        ASSERT_TRUE(result) << code;
        all += QByteArray("== ") + kind + " " + code + " " + result->templateName.toUtf8() + "\n" +
               listing(result->tables[0]);
    }
    EXPECT_EQ(goldenDiff("budget/planreports/three_year_schedules.txt", all), "");
}

TEST_F(PlanThreeYear, TheExpenditureSchedulesIgnoreTheSubdivisionAndNoRowsGiveNothing) {
    for (const char* code : {"22", "23"}) {
        const auto whole = buildOf(kExpenditurePlan, code);
        const auto part = buildOf(kExpenditurePlan, code, "0102000000");
        ASSERT_TRUE(whole && part);
        EXPECT_EQ(listing(whole->tables[0]), listing(part->tables[0])) << code;
    }
    ASSERT_TRUE(db->exec(u"DELETE FROM budb WHERE fl_what = 'R'"));
    for (const char* code : {"22", "23"}) {
        const auto none = buildOf(kExpenditurePlan, code);
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->tables[0].rows.empty()) << code;
    }
}

// A plan row saved without an expense kind (the window lets the user confirm it) is a line of
// its own under its article, and the article's row sums it once.
TEST_F(PlanThreeYear, ALineWithoutAnExpenseKindStandsUnderItsArticleCountedOnce) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb WHERE fl_what = 'R'"));
    plan({.sum1 = 100, .cstat = "0110000010", .vrash = ""});
    plan({.sum1 = 20, .cstat = "0110000010", .vrash = "111"});
    const auto r = buildOf(kExpenditurePlan, "22");
    ASSERT_TRUE(r);
    const ReportTable& t = r->tables[0];
    const int vrash = t.column("vrash");
    const int cstat = t.column("cstat");
    const int sum = t.column("sum_g1");
    ASSERT_TRUE(vrash >= 0 && cstat >= 0 && sum >= 0);
    QStringList underArticle;
    for (const auto& row : t.rows) {
        if (row[std::size_t(cstat)].text() == "0110000010") {
            underArticle << row[std::size_t(vrash)].text() + "=" +
                                row[std::size_t(sum)].money().toString();
        }
    }
    // The article's row (no kind) first, then its two lines.
    EXPECT_EQ(underArticle, (QStringList{"=120.00", "=100.00", "111=20.00"}));
    EXPECT_EQ(t.rows.back()[std::size_t(sum)].money().toString(), "120.00");
}

TEST_F(PlanThreeYear, TheSourcesTotalCountsTheReducingOperationsAgainstIt) {
    const auto r = buildOf(kSourcesPlan, "5");
    ASSERT_TRUE(r);
    const auto& rows = r->tables[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    // Each administrator's line with its stored sign; the unknown code only in the total.
    EXPECT_EQ(rows[0][2].text(), "07501050201100000510");
    EXPECT_EQ(rows[0][3].money().toString(), "100.00");
    EXPECT_EQ(rows[1][2].text(), "07601050201100000510");
    EXPECT_EQ(rows[2][2].text(), "Итого источников");
    EXPECT_EQ(rows[2][3].money().toString(), "-94.00");
}

TEST_F(PlanThreeYear, TheExpenditureScheduleReadBackByAnotherProgram) {
    desktop::setShowingEnabled(false);
    const auto result = buildOf(kExpenditurePlan, "22");
    ASSERT_TRUE(result);
    PlanOutputPlace place;
    place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
    place.outputFolder = prog.file("out");
    QDir().mkpath(place.outputFolder);
    const PlanTextValues v = planTextValues(*session, kExpenditurePlan, "22", " Все бюджеты", "");
    const PlanOutput out = runPlanOutput(*db, *result, v, place);
    ASSERT_TRUE(out.printed);
    const QString office = prog.file("office");
    QDir().mkpath(office);
    const auto lo = convertWithOffice(out.file, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                      prog.file("profile"));
    if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the schedule: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = officeCsvRows(QString::fromUtf8(
        readFile(QDir(office).filePath(QFileInfo(out.file).completeBaseName() + ".csv"))));
    QStringList seen;
    for (const QStringList& r : rows) {
        if (r.value(1).startsWith("ВСЕГО РАСХОДОВ") || r.value(1).startsWith("И Т О Г О") ||
            r.value(1) == "Школа № 5") {
            seen << r.mid(1).join("|");
        }
    }
    EXPECT_EQ(seen.size(), 3) << seen.join("\n").toStdString();
    for (const QString& s : seen) {
        EXPECT_TRUE(s.endsWith("|3,602.00|10.00|20.00")) << s.toStdString();
    }
    expectOtherReaderAccepts(out.file);
}

}  // namespace
}  // namespace vorn::test
