// The flat extracts of the plan and of its cash execution from one fixture: their rows as the
// templates receive them (a golden listing), the windows of the plan on the working date, the
// selection of the postings, and two of them written into their templates and read back by
// another spreadsheet program.

#include "budget/planreports/plan_ebudget.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QFileInfo>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class PlanEbudget : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        // Row a: 1000 + 500 now, 10 and 20 in the plan years. The working date is 15 March.
        amend(a, QDate(kYear, 3, 15), "sum3", 7);      // on the working date: stays
        amend(a, QDate(kYear, 3, 16), "sum4", 11);     // the next day: taken off
        amend(a, QDate(kYear + 1, 1, 5), "sum1", 13);  // after the year: stays
        amend(a, QDate(kYear, 5, 1), "sum2", 2);       // any quarter counts for the year
        amend(a, QDate(kYear, 5, 1), "y_2", 4);
        amend(a, QDate(kYear, 5, 1), "y_4", 99);  // the fourth year is never read
        plan({.stat = "226", .sum1 = 40, .vrash = "247"});
        plan({.stat = "290", .sum1 = 15, .vrash = "300"});
        // A code netting to zero on the working date.
        const auto zero = plan({.razdel = "0801", .sum1 = 25, .vrash = "112"});
        amend(zero, QDate(kYear, 4, 1), "sum1", 25);
        // Two transfers; the second kind has no name in the classifier.
        const auto t1 = plan(
            {.razdel = "1403", .stat = "251", .sum1 = 500, .cstat = "0120000000", .vrash = "540"});
        ASSERT_TRUE(
            db->exec(u"UPDATE budb SET statdop = '100', year2 = 600 WHERE c_tab = ?", {t1}));
        plan({.razdel = "1403", .stat = "251", .sum1 = 30, .cstat = "0120000000", .vrash = "521"});
        ASSERT_TRUE(db->insert(
            u"tsp13",
            {{"fl_year", kYear}, {"vrash", "540"}, {"im", "Иные межбюджетные трансферты"}}));
        ASSERT_TRUE(db->exec(u"UPDATE budb SET year2 = 10, year3 = 20 WHERE c_tab = ?", {a}));
    }

    PlanReportInput input(const PlanReportScope& s) {
        totals = *amendmentTotals(*db, s.tables);
        PlanReportInput in{*db, s, totals, session->oorg.GetCur_organfull()};
        in.printSettings.registerCode = QStringLiteral("01234567");
        in.oktmo = QStringLiteral("45000000");
        return in;
    }

    std::optional<PlanReportResult> report(const char* code, const PlanReportScope& s) {
        const PlanReportDefinition* d = planReportDefinition("R", code);
        EXPECT_TRUE(d) << code;
        return d ? d->build(input(s)) : std::nullopt;
    }

    // One posting in a document of its own.
    void post(const QDate& date, const char* schd, const char* schk, double sum,
              const char* vrash = "111", bool backkass = false, int org = 5,
              const char* razdel = "0102") {
        ASSERT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}}));
        const auto doc = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", doc},
                                           {"sumop", sum},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"vidb", "1"},
                                           {"backkass", backkass},
                                           {"statadm", "075"},
                                           {"razdel", razdel},
                                           {"cstat", "0110000010"},
                                           {"vrash", vrash},
                                           {"statdop", "200"}}));
    }

    void postings() {
        const QDate d(kYear, 3, 1);
        post(d, "302 11 000", "201 11 000", 1000);                      // paid out: +
        post(d, "201 11 000", "201 34 000", 100, "111", true);          // a marked return: -
        post(d, "201 11 000", "201 34 000", 55);                        // unmarked: not taken
        post(d, "304 05 000", "201 11 000", 30);                        // once, +
        post(d, "304 05 000", "302 25 000", 20);                        // -
        post(QDate(kYear, 3, 15), "302 11 000", "201 21 000", 7);       // the working date: in
        post(QDate(kYear, 3, 16), "302 11 000", "201 11 000", 9);       // the next day: out
        post(QDate(kYear - 1, 12, 31), "302 11 000", "201 11 000", 8);  // last year: out
        post(d, "302 11 000", "201 11 000", 70, "111", false, 7);       // another organisation
        post(d, "302 11 000", "201 11 000", 40, "244");                 // nets to zero: kept
        post(d, "304 05 000", "302 26 000", 40, "244");
    }

    std::map<std::int64_t, AmendmentTotals> totals;
};

TEST(EbudgetAmount, FifteenCharactersWithADecimalCommaAndNothingCut) {
    const std::pair<Money, const char*> cases[] = {
        {Money::parse(u"1234.5").value(), "        1234,50"},
        {Money(), "           0,00"},
        {Money::parse(u"-1234.5").value(), "       -1234,50"},
        {Money::parse(u"1234567.89").value(), "     1234567,89"},
        {Money::parse(u"123456789012.34").value(), "123456789012,34"},
        {Money::parse(u"-1234567890123.45").value(), "-1234567890123,45"},
    };
    for (const auto& [m, text] : cases) {
        EXPECT_EQ(ebudgetAmount(m), QString::fromLatin1(text)) << text;
    }
}

TEST_F(PlanEbudget, RowsOfEveryExtractFromOneFixture) {
    postings();
    QByteArray out;
    for (const char* code : {"37", "42", "43", "38", "40"}) {
        const auto r = report(code, scope());
        ASSERT_TRUE(r) << code;
        out += QByteArray("== ") + code + " " + r->templateName.toUtf8() + "\n";
        out += listing(r->tables.at(0));
    }
    EXPECT_EQ(goldenDiff("budget/planreports/ebudget.txt", out), "");
}

TEST_F(PlanEbudget, ThePlanOnTheWorkingDateTakesOffTheLaterAmendmentsOfTheYear) {
    const auto rowOfA = [&](const QDate& date) {
        session->odate.SetCurDate(date);
        const auto rows =
            ebudgetPlanRows(*db, scope(), planTables(false), windowFromDayAfter(date));
        EXPECT_TRUE(rows);
        return rows->at(0);  // row a, the first key
    };
    // 1500 - 11 (16 March) - 2 (1 May); 10 - 4; 20 (y_4 is never read).
    EbudgetPlanRow r = rowOfA(QDate(kYear, 3, 15));
    EXPECT_EQ(r.year.toString(), "1487.00");
    EXPECT_EQ(r.year2.toString(), "6.00");
    EXPECT_EQ(r.year3.toString(), "20.00");
    // On 31 December that day's amendments are taken off, and only they.
    amend(a, QDate(kYear, 12, 31), "sum1", 3);
    r = rowOfA(QDate(kYear, 12, 31));
    EXPECT_EQ(r.year.toString(), "1497.00");
    EXPECT_EQ(r.year2.toString(), "10.00");
}

TEST_F(PlanEbudget, TheScheduleWithLimitRowsShowsEachSideAsItIs) {
    // A limit of row a's code, and a code that only limits have.
    plan({.sum1 = 900}, "limb");
    plan({.razdel = "0801", .sum1 = 60, .vrash = "113"}, "limb");
    const auto r = report("37", scope());
    ASSERT_TRUE(r);
    const ReportTable& t = r->tables[0];
    std::map<QString, QString> byCode;
    for (const auto& row : t.rows) {
        QStringList cells;
        for (std::size_t i = 6; i < 12; ++i) {
            cells << row[i].text().trimmed();
        }
        byCode[row[2].text() + "/" + row[4].text()] = cells.join("|");
    }
    // Allocations of a and b (1487 + 1500, 6 + 0, 20 + 0) beside the one limit row.
    EXPECT_EQ(byCode["0102/111"], "2987,00|6,00|20,00|900,00|0,00|0,00");
    EXPECT_EQ(byCode["0102/244"], "500,00|0,00|0,00|0,00|0,00|0,00");
    EXPECT_EQ(byCode["0801/113"], "0,00|0,00|0,00|60,00|0,00|0,00");
    EXPECT_FALSE(byCode.contains("0801/112")) << "a code netting to zero has no row";
}

TEST(EbudgetSchedule, TheEconomicArticleIsAKeyOnlyWhenTheSettingSaysSo) {
    const Money m = Money::fromWhole(10);
    const std::vector<EbudgetPlanRow> rows = {
        {"075", "0102", "0110000010", "244", "226", "", m, m, m},
        {"075", "0102", "0110000010", "244", "221", "", m, m, m}};
    EbudgetSettings s;
    const ReportTable merged = ebudgetSchedule(rows, {}, s);
    ASSERT_EQ(merged.rows.size(), 1u);
    EXPECT_EQ(merged.rows[0][5].text(), "   ");
    EXPECT_EQ(merged.rows[0][6].text(), "          20,00");
    EXPECT_EQ(merged.rows[0][1].text(), "00000000");
    s.kosguColumn = true;
    const ReportTable apart = ebudgetSchedule(rows, {}, s);
    ASSERT_EQ(apart.rows.size(), 2u);
    EXPECT_EQ(apart.rows[0][5].text(), "221");
    EXPECT_EQ(apart.rows[1][5].text(), "226");
}

TEST_F(PlanEbudget, TheScheduleAndTransfersReadAllocationsAndTheDistributionTheWindowsPair) {
    plan({.sum1 = 900}, "limb");
    PlanReportScope s = scope(1, 1000);
    s.tables = planTables(true);  // the window shows the limits
    const auto schedule = report("37", s);
    const auto transfers = report("42", s);
    const auto distribution = report("43", s);
    ASSERT_TRUE(schedule && transfers && distribution);
    EXPECT_EQ(schedule->tables[0].rows.at(0)[6].text().trimmed(), "2987,00")
        << "roubles from the allocations";
    EXPECT_EQ(transfers->tables[0].rows.at(1)[11].text().trimmed(), "500,00");
    // The limits, in thousands: the one limit row.
    ASSERT_EQ(distribution->tables[0].rows.size(), 1u);
    EXPECT_EQ(distribution->tables[0].rows[0][5].text().trimmed(), "0,90");
}

TEST_F(PlanEbudget, TheCashExecutionCountsEachPostingOnceWithItsSign) {
    postings();
    const auto rows = ebudgetCashRows(*db, scope());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // 1000 - 100 + 30 - 20 + 7.
    EXPECT_EQ((*rows)[0].vrash, "111");
    EXPECT_EQ((*rows)[0].sum.toString(), "917.00");
    EXPECT_EQ((*rows)[1].vrash, "244");
    EXPECT_TRUE((*rows)[1].sum.isZero());
    // The organisations joined add into the same rows.
    const auto both = ebudgetCashRows(*db, scope(2));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->at(0).sum.toString(), "987.00");
    // A marked return to "201 21" counts as one to "201 11" does; unmarked, or from another
    // account, it does not.
    post(QDate(kYear, 3, 1), "201 21 000", "201 34 000", 3, "111", true);
    post(QDate(kYear, 3, 1), "201 21 000", "201 34 000", 5);
    post(QDate(kYear, 3, 1), "201 31 000", "201 34 000", 11, "111", true);
    const auto returned = ebudgetCashRows(*db, scope());
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->at(0).sum.toString(), "914.00");
}

TEST_F(PlanEbudget, TheCashSelectionReadsTheAccountIndexes) {
    const RowCondition q = ebudgetCashQuery(scope());
    auto plan = db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.args);
    ASSERT_TRUE(plan);
    QString text;
    for (const auto& r : *plan) {
        text += r[3].text() + "\n";
    }
    EXPECT_TRUE(text.contains("operab_schd")) << text.toStdString();
    EXPECT_TRUE(text.contains("operab_schk")) << text.toStdString();
    EXPECT_FALSE(text.contains("SCAN o ")) << text.toStdString();
}

class PlanEbudgetWorkbooks : public PlanEbudget {
protected:
    void SetUp() override {
        PlanEbudget::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }

    // The cells of the written workbook as LibreOffice reads them; empty with `skipped` set
    // when it gave no verdict.
    std::vector<QStringList> printed(const char* code) {
        const auto result = report(code, scope());
        EXPECT_TRUE(result);
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanTextValues v = planTextValues(*session, "R", code, " Все бюджеты", "");
        const PlanOutput out = runPlanOutput(*db, *result, v, place);
        EXPECT_TRUE(out.printed) << code;
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(out.file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                          office, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        expectOtherReaderAccepts(out.file);
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(out.file).completeBaseName() + ".csv"))));
    }

    QString skipped;
};

TEST_F(PlanEbudgetWorkbooks, TheScheduleAndTheCashExecutionKeepTheirAmountTexts) {
    postings();
    const auto schedule = printed("37");
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the workbook: " << skipped.toStdString();
    }
    ASSERT_GE(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].value(0), "Код главы");
    EXPECT_EQ(schedule[1].value(0), "075");
    // The output stage trims the texts of every cell, as it does for all reports; the amount
    // stays a text with its decimal comma, never a number the reader reformats.
    EXPECT_EQ(schedule[1].value(6), "2987,00");
    EXPECT_EQ(schedule[1].value(12), "01.01.2099");
    const auto cash = printed("38");
    ASSERT_GE(cash.size(), 3u);
    EXPECT_EQ(cash[1].value(9), "917,00");
    EXPECT_EQ(cash[1].value(10), "917,00");
    EXPECT_EQ(cash[2].value(9), "0,00");
}

// The other three extracts in their templates: the codes keep their leading zeros and the
// amounts their texts, and a kind without a classifier name leaves its cell empty.
TEST_F(PlanEbudgetWorkbooks, TheTransfersTheDistributionAndTheObligationsKeepTheirTexts) {
    postings();
    const auto transfers = printed("42");
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice did not read the workbook: " << skipped.toStdString();
    }
    ASSERT_GE(transfers.size(), 3u);
    EXPECT_EQ(transfers[1].mid(2, 11), (QStringList{"", "45000000", "01234567", "075", "14", "03",
                                                    "0120000000", "521", "", "30,00", "0,00"}));
    EXPECT_EQ(transfers[2].value(2), "Иные межбюджетные трансферты");
    EXPECT_EQ(transfers[2].mid(10, 4), (QStringList{"100", "500,00", "600,00", "0,00"}));

    const auto distribution = printed("43");
    ASSERT_GE(distribution.size(), 7u);
    EXPECT_EQ(distribution[2],
              (QStringList{"2", "01", "02", "0110000010", "240", "540,00", "0,00", "0,00"}));
    EXPECT_EQ(distribution[6].mid(4), (QStringList{"540", "500,00", "600,00", "0,00"}));

    const auto obligations = printed("40");
    ASSERT_GE(obligations.size(), 3u);
    EXPECT_EQ(obligations[1],
              (QStringList{"075", "Школа № 5", "01", "02", "0110000010", "111", "200", "917,00"}));
    EXPECT_EQ(obligations[2].value(7), "0,00") << "a group netting to zero is kept";
}

}  // namespace
}  // namespace vorn::test
