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

// The edition of 14.02.2018: a 6xx kind in 10 01, a purchase in 01 06, the others, and a plan
// year amended after the working date.
class PlanEstimates2018 : public PlanEstimates {
protected:
    void SetUp() override {
        PlanEstimates::SetUp();
        for (auto [razdel, im] :
             {std::pair{"1000", "Социальная политика"}, std::pair{"1001", "Пенсионное обеспечение"},
              std::pair{"0106", "Финансовые органы"}}) {
            ASSERT_TRUE(db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", razdel}, {"im", im}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", "612"}, {"im", "Субсидии"}}));
        pension = plan({.razdel = "1001", .stat = "241", .sum1 = 800, .vrash = "612"});
        plan({.razdel = "0106", .stat = "226", .sum1 = 90, .vrash = "244"});
        ASSERT_TRUE(
            db->exec(u"UPDATE budb SET year2 = 700, year3 = 600 WHERE c_tab = ?", {pension}));
        amend(pension, QDate(kYear, 3, 15), "sum1", 100);  // on the date: off 36 and 44
        amend(pension, QDate(kYear, 6, 1), "y_2", 50);     // stays in the plan year
    }

    // The rows' totals of each table, "-" for a table without rows.
    static std::string totals(const PlanReportResult& r) {
        QStringList out;
        for (const ReportTable& t : r.tables) {
            if (t.rows.empty()) {
                out << "-";
                continue;
            }
            out << t.rows.back()[std::size_t(t.column("sum_g1"))].money().toString();
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }

    std::int64_t pension = 0;
};

TEST_F(PlanEstimates2018, RowsOfTheFormSectionsFromOneFixture) {
    PlanReportScope indicator = scope();
    indicator.kosguAsIndicator = true;
    QByteArray all;
    for (const char* code : {"31", "36", "44"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result) << code;
        all += QByteArray("== ") + code + " " + result->templateName.toUtf8() + "\n";
        for (const ReportTable& t : result->tables) {
            all += "-- " + t.layout.name.toUtf8() + "\n" + listing(t);
        }
    }
    for (const char* code : {"31", "44"}) {
        const auto result = build(code, indicator);
        ASSERT_TRUE(result) << code;
        all += QByteArray("== ") + code + " kosgu-as-indicator\n";
        for (const ReportTable& t : result->tables) {
            all += "-- " + t.layout.name.toUtf8() + "\n" + listing(t);
        }
    }
    EXPECT_EQ(goldenDiff("budget/planreports/estimates2018.txt", all), "");
}

TEST_F(PlanEstimates2018, EachReportRoutesItsRowsToItsSections) {
    // 612 in 10 01 (800, 100 off on the date), 244 in 01 06 (90), the rest 3650 of which the
    // 6xx kinds are none.
    struct Case {
        const char* code;
        const char* totals;
    };
    const Case cases[] = {
        {"31", "4540.00 3740.00 800.00 -"},  // 31 routes by the kind alone
        {"36", "4440.00 3650.00 790.00 700.00"},
        {"44", "3650.00 790.00 700.00 4440.00"},
    };
    for (const Case& c : cases) {
        const auto result = build(c.code, scope());
        ASSERT_TRUE(result) << c.code;
        ASSERT_EQ(result->tables.size(), 4u);
        EXPECT_EQ(totals(*result), c.totals) << c.code;
    }
    // The plan years stay as stored, with their amendments.
    const auto r36 = build("36", scope());
    const ReportTable& fifth = r36->tables[3];
    EXPECT_EQ(fifth.rows.back()[std::size_t(fifth.column("sum_g2"))].money().toString(), "700.00");
}

TEST_F(PlanEstimates2018, ASectionWithoutRowsHasNoTotal) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb WHERE vrash LIKE '6%' OR razdel LIKE '0106%'"));
    const auto result = build("44", scope());
    ASSERT_TRUE(result);
    EXPECT_EQ(totals(*result), "3650.00 - - 3650.00");
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    EXPECT_EQ(totals(*build("36", scope())), "- - - -");
}

// Prints a report into its template and gives the cells as LibreOffice reads them, a line per
// row; empty with `skipped` set when it gave no verdict.
template <class Base>
class EstimateWorkbooks : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }

    QString sheet(const char* code) {
        const auto result = this->build(code, this->scope());
        EXPECT_TRUE(result) << code;
        if (!result) {
            return {};
        }
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = this->prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanTextValues v =
            planTextValues(*this->session, "R", code, " Все бюджеты", "  Отдел");
        const PlanOutput out = runPlanOutput(*this->db, *result, v, place);
        EXPECT_TRUE(out.printed) << code;
        if (!out.printed) {
            return {};
        }
        expectOtherReaderAccepts(out.file);
        const QString office = this->prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(out.file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                          office, this->prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        QStringList lines;
        for (const QStringList& r : officeCsvRows(QString::fromUtf8(readFile(
                 QDir(office).filePath(QFileInfo(out.file).completeBaseName() + ".csv"))))) {
            lines << r.join(QStringLiteral("|"));
        }
        return lines.join(QLatin1Char('\n'));
    }

    // The estimate as LibreOffice lays it out on its pages.
    PrintedPages pages(const char* code) {
        const auto result = this->build(code, this->scope());
        EXPECT_TRUE(result) << code;
        if (!result) {
            return {};
        }
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = this->prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanTextValues v =
            planTextValues(*this->session, "R", code, " Все бюджеты", "  Отдел");
        const PlanOutput out = runPlanOutput(*this->db, *result, v, place);
        EXPECT_TRUE(out.printed) << code;
        const QString pdf = this->prog.file(QStringLiteral("pages-") + code);
        QDir().mkpath(pdf);
        return printedPages(out.file, pdf, this->prog.file("profile"));
    }

    QString skipped;
};

using PlanEstimateWorkbooks = EstimateWorkbooks<PlanEstimates>;
using PlanEstimate2018Workbooks = EstimateWorkbooks<PlanEstimates2018>;

TEST_F(PlanEstimateWorkbooks, TheEstimatesReadBackWithTheirTotals) {
    for (const char* code : {"14", "16", "20", "26"}) {
        const QString text = sheet(code);
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
        }
        EXPECT_TRUE(text.contains("Школа № 5")) << code << text.toStdString();
        // 1000+500 twice, 300, 200, 50, 40, 60 of organisation 5.
        EXPECT_TRUE(text.contains("3,650.00")) << code << text.toStdString();
        if (QByteArray(code) != "14") {
            EXPECT_TRUE(text.contains("0501012")) << code << text.toStdString();
        }
    }
}

TEST_F(PlanEstimate2018Workbooks, TheFormSectionsReadBackEachWithItsTotal) {
    const QString text = sheet("36");
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
    }
    const std::string all = text.toStdString();
    EXPECT_TRUE(text.contains("0501012")) << all;
    EXPECT_TRUE(text.contains("Финансовые органы")) << all;
    // Each area in its place: the whole estimate, the other expenditure, the 6xx kinds with
    // 01 06, and 10 01, each closed by its own total.
    QStringList totals;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (cells[i].trimmed() == QStringLiteral("Всего")) {
                for (qsizetype j = i + 1; j < cells.size(); ++j) {
                    if (!cells[j].isEmpty()) {
                        totals << cells[j];
                        break;
                    }
                }
            }
        }
    }
    EXPECT_EQ(totals, (QStringList{"4,440.00", "3,650.00", "790.00", "700.00"})) << all;
    const qsizetype first = text.indexOf("Раздел 1.");
    const qsizetype fifth = text.indexOf("Раздел 5.");
    EXPECT_GE(first, 0) << all;
    EXPECT_GT(fifth, first) << all;
}

// The approval block at the top right of each edition takes a long name of the organisation
// whole, in lines of its own width, and no text of the form runs over another or past the page.
TEST_F(PlanEstimate2018Workbooks, TheApprovalBlockPrintsALongNameWhole) {
    const QString name = QStringLiteral(
        "Муниципальное бюджетное общеобразовательное учреждение \"Средняя общеобразовательная "
        "школа № 5 с углублённым изучением отдельных предметов имени Л. Н. Толстого\"");
    ASSERT_TRUE(db->update(u"konfigb", {{"organfull", name}}, u"c_tab = 5"));
    ASSERT_TRUE(session->oorg.FillValues());
    const PrintedPages printed = pages("36");
    if (printed.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << printed.run.text.toStdString();
    }
    ASSERT_EQ(printed.run.verdict, OtherProgram::Verdict::Accepted)
        << printed.run.text.toStdString();
    keepForReview(printed.pdf, QStringLiteral("budget/estimate pages.pdf"));
    ASSERT_FALSE(printed.pages.isEmpty());
    EXPECT_TRUE(printed.pages[0].simplified().contains("Л. Н. Толстого\""))
        << printed.pages[0].toStdString();
    EXPECT_EQ(printed.misplacedWords().join('\n').toStdString(), "");
}

}  // namespace
}  // namespace vorn::test
