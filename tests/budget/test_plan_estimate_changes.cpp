// The estimate changes of the working month from one fixture: their rows as the templates
// receive them (a golden listing), the month's window, the fields each report takes, lines
// summed and netted per date, and the changes written one sheet per date and read back by
// another spreadsheet program.

#include "budget/planreports/plan_estimate_changes.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QDirIterator>
#include <QFileInfo>

#include <set>

namespace vorn::test {
namespace {

using namespace vorn::budget;

QDate march(int day) {
    return QDate(2030, 3, day);
}

// The working date is 15 March 2030. Besides the fixture's rows: a second administrator with
// an expense kind and a target article the classifiers lack, two rows of one code with two
// types of means, and a 6xx kind in 10 01.
class PlanChanges : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        for (auto [razdel, im] : {std::pair{"1000", "Социальная политика"},
                                  std::pair{"1001", "Пенсионное обеспечение"}}) {
            ASSERT_TRUE(db->insert(u"tsp1n", {{"fl_year", kYear}, {"razdel", razdel}, {"im", im}}));
        }
        ASSERT_TRUE(
            db->insert(u"tsp13", {{"fl_year", kYear}, {"vrash", "612"}, {"im", "Субсидии"}}));
        ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "ВНБ"}, {"im", "в"}}));
        const int means2 = int(db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer());
        other = plan({.stat = "226", .statadm = "076", .cstat = "0120000000", .vrash = "999"});
        m1 = plan({.stat = "226", .id_means = int(means), .vrash = "244"});
        m2 = plan({.stat = "226", .id_means = means2, .vrash = "244"});
        social = plan({.razdel = "1001", .stat = "262", .vrash = "612"});
        subdivided = db->scalar(u"SELECT c_tab FROM budb WHERE podrazd = '0102000000'")->integer();

        // The fixture has a: 10 March sum1 +100 (in), 10 February sum2 -50 (out); c: 20
        // January (out).
        amend(a, march(1), "sum1", 10);
        amend(a, march(31), "sum2", 20);
        amend(a, QDate(kYear, 2, 28), "sum1", 5);      // the day before the month
        amend(a, QDate(kYear, 4, 1), "sum1", 7);       // the day after it
        amend(a, QDate(kYear - 1, 3, 15), "sum1", 9);  // the same month a year before
        // One row twice on one date, and its first plan year beside.
        amend(a, march(3), "sum1", 100);
        amend(a, march(3), "sum2", 50);
        amend(a, march(3), "y_2", 30);
        amend(a, march(17), "sum1", -20);
        amend(a, march(17), "y_3", 40);
        // A reduction of one row and an equal increase of another of one code.
        amend(c, march(31), "sum1", -25);
        amend(m1, march(31), "sum1", 25);
        amend(m1, march(17), "sum1", 70);
        amend(m2, march(17), "sum1", 80);
        amend(social, march(17), "sum1", 200);
        amend(social, march(17), "y_2", 210);
        amend(other, march(1), "sum1", 11);
        amend(other, march(24), "y_4", 60);  // its date has nothing else
        amend(subdivided, march(10), "sum1", 5);
    }

    static QByteArray listed(const char* label, const PlanReportResult& r) {
        QByteArray out = QByteArray("== ") + label + " " + r.templateName.toUtf8() + "\n";
        for (const ReportTable& t : r.tables) {
            out += "-- " + t.layout.name.toUtf8() + "\n" + listing(t);
        }
        return out;
    }

    static std::set<QDate> datesOf(const ReportTable& t) {
        std::set<QDate> dates;
        for (const auto& row : t.rows) {
            dates.insert(row[std::size_t(t.column("date_oper"))].date());
        }
        return dates;
    }

    // The amounts of `column` on the date's detail lines of that name, in their order.
    static QStringList amounts(const ReportTable& t, const QDate& date, const QString& name,
                               const char* column = "sum_izm") {
        QStringList out;
        for (const auto& row : t.rows) {
            if (row[std::size_t(t.column("date_oper"))].date() == date &&
                row[std::size_t(t.column("formatline"))].integer() == 0 &&
                row[std::size_t(t.column("im"))].text() == name) {
                out << row[std::size_t(t.column(column))].money().toString();
            }
        }
        return out;
    }

    std::int64_t other = 0, m1 = 0, m2 = 0, social = 0, subdivided = 0;
};

TEST_F(PlanChanges, RowsOfEveryChangeFromOneFixture) {
    PlanReportScope indicator = scope();
    indicator.kosguAsIndicator = true;
    QByteArray all;
    for (const char* code : {"17", "25", "27", "28", "32"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result) << code;
        all += listed(code, *result);
    }
    for (const char* code : {"27", "32"}) {
        const auto result = build(code, indicator);
        ASSERT_TRUE(result) << code;
        all += listed((QByteArray(code) + " kosgu-as-indicator").constData(), *result);
    }
    const auto thousands = build("17", scope(1, 1000));
    ASSERT_TRUE(thousands);
    all += listed("17 thousands", *thousands);
    EXPECT_EQ(goldenDiff("budget/planreports/estimate_changes.txt", all), "");
}

TEST_F(PlanChanges, TheMonthOfTheWorkingDateInItsOwnYearOnly) {
    EXPECT_EQ(changeMonthOf(QDate(2030, 3, 15)).from, march(1));
    EXPECT_EQ(changeMonthOf(QDate(2030, 3, 15)).to, march(31));
    EXPECT_EQ(changeMonthOf(QDate(2028, 2, 29)).to, QDate(2028, 2, 29));
    // 28 February, 1 April and 15 March of the year before stay out; 24 March has a y_4
    // amendment alone, which only the reports of every field take.
    const std::set<QDate> every{march(1), march(3), march(10), march(17), march(24), march(31)};
    const std::set<QDate> quarters{march(1), march(3), march(10), march(17), march(31)};
    struct Case {
        const char* code;
        const std::set<QDate>& dates;
    };
    for (const Case& c : {Case{"17", every}, Case{"28", every}, Case{"25", quarters},
                          Case{"27", quarters}, Case{"32", quarters}}) {
        const auto result = build(c.code, scope());
        ASSERT_TRUE(result) << c.code;
        EXPECT_EQ(datesOf(result->tables[0]), c.dates) << c.code;
    }
}

TEST_F(PlanChanges, EachReportSumsTheFieldsItTakesPerLineAndDate) {
    const QString wages = QStringLiteral("Заработная плата");
    const QString works = QStringLiteral("Прочие работы, услуги");
    struct Case {
        const char* code;
        QDate date;
        const QString& name;
        QStringList amounts;
    };
    const Case cases[] = {
        // sum1 100 and sum2 50 of one row on one date, and its y_2 30 where every field counts.
        {"17", march(3), wages, {"180.00"}},
        {"28", march(3), wages, {"180.00"}},
        {"25", march(3), wages, {"150.00"}},
        {"27", march(3), wages, {"150.00"}},
        // The same row on another date: its own line there.
        {"17", march(17), wages, {"20.00"}},
        {"25", march(17), wages, {"-20.00"}},
        // -25 of one row and +25 of another of one code net to zero, unless the type of means
        // keeps them apart.
        {"17", march(31), works, {"0.00"}},
        {"28", march(31), works, {"0.00"}},
        {"27", march(31), works, {"0.00"}},
        {"25", march(31), works, {"-25.00", "25.00"}},
        // Two types of means under one code.
        {"25", march(17), works, {"70.00", "80.00"}},
        {"17", march(17), works, {"150.00"}},
    };
    for (const Case& c : cases) {
        const auto result = build(c.code, scope());
        ASSERT_TRUE(result) << c.code;
        EXPECT_EQ(amounts(result->tables[0], c.date, c.name), c.amounts)
            << c.code << " " << c.date.toString(Qt::ISODate).toStdString();
    }
    // The edition of 14.02.2018: the quarters, y_2 and y_3 as three amounts of one line.
    const auto r32 = build("32", scope());
    ASSERT_TRUE(r32);
    const ReportTable& first = r32->tables[0];
    ASSERT_EQ(first.layout.name, "tmpTable_0");
    const ReportTable& second = r32->tables[1];
    const QString fund = QStringLiteral("Фонд");
    EXPECT_EQ(amounts(second, march(3), fund), QStringList{"150.00"});
    EXPECT_EQ(amounts(second, march(3), fund, "y_2_izm"), QStringList{"30.00"});
    EXPECT_EQ(amounts(second, march(17), fund), QStringList{"-20.00"});
    EXPECT_EQ(amounts(second, march(17), fund, "y_3_izm"), QStringList{"40.00"});
    // A date without a 6xx kind has no rows in form section 3.
    EXPECT_EQ(datesOf(r32->tables[2]), std::set<QDate>{march(17)});
}

TEST_F(PlanChanges, TheChosenSubdivisionLimitsEveryChange) {
    PlanReportScope s = scope();
    s.subdivision = QStringLiteral("0102000000");
    for (const char* code : {"17", "25", "27", "28", "32"}) {
        const auto result = build(code, s);
        ASSERT_TRUE(result) << code;
        const ReportTable& t = result->tables[0];
        EXPECT_EQ(datesOf(t), std::set<QDate>{march(10)}) << code;
        ASSERT_FALSE(t.rows.empty()) << code;
        EXPECT_EQ(t.rows.back()[std::size_t(t.column("sum_izm"))].money().toString(), "5.00")
            << code;
    }
}

// Prints a change into its template; each sheet as LibreOffice reads it, a line per row with
// the cells between "|", by the sheet's name; empty with `skipped` set when it gave no verdict.
class PlanChangeWorkbooks : public PlanChanges {
protected:
    void SetUp() override {
        PlanChanges::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
    }

    PlanOutput print(const char* code) {
        const auto result = build(code, scope());
        EXPECT_TRUE(result) << code;
        if (!result) {
            return {};
        }
        const PlanTextValues v = planTextValues(*session, "R", code, " Все бюджеты", "  Отдел");
        return runPlanOutput(*db, *result, v, place);
    }

    std::map<QString, QString> sheets(const PlanOutput& out) {
        expectOtherReaderAccepts(out.file);
        const QString office = prog.file("office");
        QDir(office).removeRecursively();
        QDir().mkpath(office);
        // Every sheet into a file of its own, named after the workbook and the sheet.
        const auto lo = convertWithOffice(
            out.file,
            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1", office,
            prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString base = QFileInfo(out.file).completeBaseName() + "-";
        std::map<QString, QString> bySheet;
        QDirIterator it(office, {"*.csv"});
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            QStringList lines;
            for (const QStringList& r : officeCsvRows(QString::fromUtf8(readFile(f.filePath())))) {
                lines << r.join(QStringLiteral("|"));
            }
            QString name = f.completeBaseName();
            if (name.startsWith(base)) {
                name = name.mid(base.size());
            }
            bySheet[name] = lines.join(QLatin1Char('\n'));
        }
        return bySheet;
    }

    // The first filled cell after each cell that reads `word`, in the sheet's order.
    static QStringList after(const QString& sheet, const QString& word) {
        QStringList found;
        for (const QString& line : sheet.split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QLatin1Char('|'));
            for (qsizetype i = 0; i < cells.size(); ++i) {
                if (cells[i].trimmed() != word) {
                    continue;
                }
                for (qsizetype j = i + 1; j < cells.size(); ++j) {
                    if (!cells[j].isEmpty()) {
                        found << cells[j];
                        break;
                    }
                }
            }
        }
        return found;
    }

    PlanOutputPlace place;
    QString skipped;
};

TEST_F(PlanChangeWorkbooks, TheEdition2018GivesASheetPerDateEachWithItsTotals) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb_history"));
    amend(a, march(3), "sum1", 100);
    amend(a, march(3), "y_2", 30);
    amend(a, march(17), "sum1", -20);
    amend(social, march(17), "sum1", 200);
    amend(social, march(17), "y_3", 40);
    amend(social, march(17), "y_4", 99);  // never in this edition
    const PlanOutput out = print("32");
    ASSERT_TRUE(out.printed);
    EXPECT_EQ(out.sheets, 2);
    QString error;
    auto wb = xlsx::Workbook::open(out.file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    ASSERT_EQ(wb->sheetCount(), 2);
    EXPECT_EQ(wb->sheet(1).name(), "Изм. 3");
    EXPECT_EQ(wb->sheet(2).name(), "Изм. 17");
    const auto read = sheets(out);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
    }
    ASSERT_EQ(read.size(), 2u);
    const QString third = read.at("Изм. 3");
    const QString seventeenth = read.at("Изм. 17");
    for (const QString& s : {third, seventeenth}) {
        EXPECT_TRUE(s.contains("0501013")) << s.toStdString();
        EXPECT_TRUE(s.contains("Школа № 5")) << s.toStdString();
    }
    EXPECT_TRUE(third.contains("\"3\" марта 2030 г.")) << third.toStdString();
    EXPECT_TRUE(seventeenth.contains("\"17\" марта 2030 г.")) << seventeenth.toStdString();
    // Form sections 1 and 2 on the 3rd (nothing of a 6xx kind); 1, 2 and 3 on the 17th.
    EXPECT_EQ(after(third, "Всего"), (QStringList{"100.00", "100.00"})) << third.toStdString();
    EXPECT_EQ(after(seventeenth, "Всего"), (QStringList{"180.00", "-20.00", "200.00"}))
        << seventeenth.toStdString();
    EXPECT_TRUE(third.contains("30.00")) << third.toStdString();
    EXPECT_FALSE(seventeenth.contains("99.00")) << seventeenth.toStdString();
    EXPECT_TRUE(seventeenth.contains("Пенсионное обеспечение")) << seventeenth.toStdString();
    EXPECT_FALSE(third.contains("Пенсионное обеспечение")) << third.toStdString();
}

TEST_F(PlanChangeWorkbooks, TheChangesOfOneBlockReadBackPerDate) {
    struct Case {
        const char* code;
        const char* total;  // the word before the total's amount
        int sheets;
    };
    for (const Case& c : {Case{"17", "Всего", 6}, Case{"25", "Всего", 5}, Case{"27", "Всего", 5},
                          Case{"28", "Итого расходы:", 6}}) {
        const PlanOutput out = print(c.code);
        ASSERT_TRUE(out.printed) << c.code;
        EXPECT_EQ(out.sheets, c.sheets) << c.code;
        const auto read = sheets(out);
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
        }
        ASSERT_TRUE(read.count("Изм. 3")) << c.code;
        const QString third = read.at("Изм. 3");
        if (QByteArray(c.code) != "28") {
            EXPECT_TRUE(third.contains("0501013")) << c.code << third.toStdString();
        }
        EXPECT_TRUE(third.contains("Заработная плата")) << c.code << third.toStdString();
        // 25 and 27 leave the plan year's 30 out.
        const QString sum = QByteArray(c.code) == "17" || QByteArray(c.code) == "28"
                                ? QStringLiteral("180.00")
                                : QStringLiteral("150.00");
        EXPECT_EQ(after(third, c.total), QStringList{sum}) << c.code << third.toStdString();
        if (QByteArray(c.code) == "28") {
            // The lines are numbered anew on every sheet: the first under the column numbers
            // is 1 on each.
            for (const auto& [name, text] : read) {
                const QStringList lines = text.split(QLatin1Char('\n'));
                const qsizetype heading = lines.indexOf(QStringLiteral("1|2|3|4"));
                ASSERT_GE(heading, 0) << name.toStdString();
                ASSERT_LT(heading + 1, lines.size()) << name.toStdString();
                EXPECT_TRUE(lines[heading + 1].startsWith(QStringLiteral("1|")))
                    << name.toStdString() << text.toStdString();
            }
        }
    }
}

TEST_F(PlanChangeWorkbooks, NoAmendmentInTheMonthMakesNoWorkbookAndSaysNothing) {
    ASSERT_TRUE(db->exec(u"DELETE FROM budb_history WHERE date_oper >= ? AND date_oper <= ?",
                         {march(1), march(31)}));
    for (const char* code : {"17", "25", "27", "28", "32"}) {
        const auto result = build(code, scope());
        ASSERT_TRUE(result) << code;
        for (const ReportTable& t : result->tables) {
            EXPECT_TRUE(t.rows.empty()) << code;
        }
        EXPECT_FALSE(print(code).printed) << code;
    }
    EXPECT_TRUE(QDir(place.outputFolder).isEmpty());
    EXPECT_TRUE(desktop::shown().isEmpty());
}

}  // namespace
}  // namespace vorn::test
