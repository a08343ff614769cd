// The output stage of the plan reports: the 28 texts, the sheets per amendment date, and the
// print button of the plan window from the list to the workbook.

#include "budget/plan/form_budb.h"
#include "budget/planreports/plan_print.h"
#include "budget/planreports/plan_report_menu.h"
#include "budget/planreports/plan_report_output.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QFile>

namespace vorn::test {
namespace {

using namespace vorn::budget;

PlanTextValues values(const char* kind, const char* code, const char* unit = "2") {
    PlanTextValues v;
    v.kind = QString::fromLatin1(kind);
    v.code = QString::fromLatin1(code);
    v.year = 2024;
    v.date = QDate(2024, 3, 5);
    v.organfull = QStringLiteral("Школа № 5");
    v.vidbLabel = QStringLiteral(" Все бюджеты");
    v.podrazdLabel = QStringLiteral("  Отдел");
    v.setPar9Org = QStringLiteral("Администрация");
    v.setPar9Rub = QString::fromLatin1(unit);
    v.glbuhname = QStringLiteral("Главный бухгалтер");
    return v;
}

TEST(PlanReportTexts, ByPlanKindUnitAndCode) {
    struct Case {
        const char* kind;
        const char* code;
        const char* unit;
        int text;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"R", "1", "3", 1, "Бюджетная роспись по РАСХОДАМ на 2024 год"},
        {"R", "1", "3", 7, "05 | 03 | 24"},
        {"R", "1", "3", 11, "тыс.руб"},
        {"R", "1", "3", 21, "384"},
        {"R", "1", "3", 23, "\"5\" марта 2024 г."},
        {"R", "1", "3", 4, "по подразделению:     Отдел"},
        {"R", "1", "2", 11, "руб"},
        {"R", "1", "1", 21, "383"},
        {"R", "1", "", 21, "383"},
        {"R", "1", "2", 3, "по бюджету:    Все бюджеты"},
        {"R", "1", "2", 9, "Администрация"},
        {"R", "6", "2", 9, "Администрация на 2024 год"},
        {"D", "6", "2", 9, "Администрация на 2024 год"},
        {"D", "1", "2", 1, "Бюджетная роспись по ДОХОДАМ на 2024 год"},
        {"D", "1", "2", 4, ""},
        {"D", "1", "2", 10, "доходам"},
        {"D", "1", "2", 12, "Классификация доходов"},
        {"D", "1", "2", 13, "Наименование доходов"},
        {"I", "1", "2", 1, "Бюджетная роспись по ИСТОЧНИКАМ на 2024 год"},
        {"I", "1", "2", 10, "источникам финансирования дефицита"},
        {"I", "1", "2", 12, "Классификация ИФДБ"},
        {"R", "31", "2", 17, "2024"},
        {"R", "31", "2", 18, "2025"},
        {"R", "31", "2", 19, "2026"},
        {"R", "31", "2", 24, "2027"},
        {"R", "16", "2", 17, "2024 год"},
        {"R", "16", "2", 24, "2027 год"},
        {"R", "18", "2", 18, "2025"},
        {"R", "16", "2", 16, "Школа № 5"},
        {"R", "16", "2", 20, "Главный бухгалтер"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto t = planReportTexts(values(c.kind, c.code, c.unit));
        EXPECT_EQ(t[std::size_t(c.text)], QString::fromUtf8(c.expected))
            << c.kind << " " << c.code << " text " << c.text;
    }
}

TEST(PlanReportTexts, SheetNamesOfAmendmentDatesStayDistinct) {
    EXPECT_EQ(datedSheetNames({QDate(2024, 3, 3), QDate(2024, 3, 17)}),
              (QStringList{"Изм. 3", "Изм. 17"}));
    // The same day of another month or year keeps a name of its own.
    EXPECT_EQ(datedSheetNames({QDate(2023, 3, 3), QDate(2024, 3, 3), QDate(2024, 4, 3)}),
              (QStringList{"Изм. 3", "Изм. 3.03.24", "Изм. 3.04.24"}));
}

class PlanOutputTest : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        place.templatesFolder = prog.file("templates");
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.templatesFolder);
        QDir().mkpath(place.outputFolder);
        // A page repeated per date, showing the date's texts above its lines.
        QString error;
        auto wb = xlsx::Workbook::open(
            QDir(QStringLiteral(TEMPLATES_DIR)).filePath("t_Проверка страниц.xlsx"), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        wb->sheet(1).setText(2, 1, QStringLiteral("<TEXT7> / <TEXT23>"));
        ASSERT_TRUE(wb->save(QDir(place.templatesFolder).filePath("t_По датам.xlsx"), &error))
            << error.toStdString();
    }

    static PlanReportResult changes(const std::vector<std::pair<QDate, QString>>& lines) {
        using namespace db::col;
        ReportTable t;
        t.layout.name = QStringLiteral("tmpTable");
        t.layout.columns = {D("date_oper"),      C("im", 50),      C("kod_str", 1), C("razd1_v", 2),
                            C("razd2_v", 2),     C("cstat_v", 10), C("vrash_v", 3), C("stat", 3),
                            C("kod_an_pok", 20), B("sum_izm", 2),  I("formatline")};
        for (const auto& [d, im] : lines) {
            t.rows.push_back({d, im, "", "01", "02", "0110000010", "111", "211", "", 5.0, 0});
        }
        return {QStringLiteral("t_По датам.xlt"), {t}};
    }

    PlanOutputPlace place;
};

TEST_F(PlanOutputTest, OneSheetPerAmendmentDateWithItsDateAndLinesOnly) {
    const auto result = changes({{QDate(2030, 3, 17), "Семнадцатое"},
                                 {QDate(2030, 3, 3), "Третье"},
                                 {QDate(2030, 3, 17), "Ещё семнадцатое"}});
    const PlanOutput out = runPlanOutput(*db, result, values("R", "17"), place);
    ASSERT_TRUE(out.printed);
    EXPECT_EQ(out.sheets, 2);
    QString error;
    auto wb = xlsx::Workbook::open(out.file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    ASSERT_EQ(wb->sheetCount(), 2);
    EXPECT_EQ(wb->sheet(1).name(), "Изм. 3");
    EXPECT_EQ(wb->sheet(2).name(), "Изм. 17");
    EXPECT_EQ(wb->sheet(1).text(2, 1), "03 | 03 | 30 / \"3\" марта 2030 г.");
    EXPECT_EQ(wb->sheet(2).text(2, 1), "17 | 03 | 30 / \"17\" марта 2030 г.");
    EXPECT_EQ(wb->sheet(1).text(4, 1), "Третье");
    EXPECT_EQ(wb->sheet(1).text(5, 1), "");
    EXPECT_EQ(wb->sheet(2).text(4, 1), "Семнадцатое");
    EXPECT_EQ(wb->sheet(2).text(5, 1), "Ещё семнадцатое");
    expectOtherReaderAccepts(out.file);
}

TEST_F(PlanOutputTest, NoAmendmentDateMakesNoWorkbookAndSaysNothing) {
    const PlanOutput out = runPlanOutput(*db, changes({}), values("R", "27"), place);
    EXPECT_FALSE(out.printed);
    EXPECT_TRUE(QDir(place.outputFolder).isEmpty());
    EXPECT_TRUE(desktop::shown().isEmpty());
}

TEST_F(PlanOutputTest, TheTwoTablesOfTheNoticeGoToTheirTwoBlocks) {
    QString error;
    auto wb = xlsx::Workbook::open(
        QDir(QStringLiteral(TEMPLATES_DIR)).filePath("t_Проверка шаблона.xlsx"), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    wb->sheet(1).setText(20, 1, QStringLiteral("<TableName1>="));
    ASSERT_TRUE(wb->save(QDir(place.templatesFolder).filePath("t_Две таблицы.xlsx"), &error));
    auto table = [](const char* name, const char* text) {
        ReportTable t;
        t.layout.name = QString::fromLatin1(name);
        t.layout.columns = {db::col::C("im", 20), db::col::I("formatline")};
        t.rows = {{text, 0}};
        return t;
    };
    const PlanReportResult result{QStringLiteral("t_Две таблицы.xlt"),
                                  {table("tmpTable1", "вторая"), table("tmpTable", "первая")}};
    const PlanOutput out = runPlanOutput(*db, result, values("R", "9"), place);
    ASSERT_TRUE(out.printed);
    auto printed = xlsx::Workbook::open(out.file, &error);
    ASSERT_TRUE(printed) << error.toStdString();
    QStringList column;
    for (int r = 1; r <= 30; ++r) {
        const QString t = printed->sheet(1).text(r, 1);
        if (t == QStringLiteral("первая") || t == QStringLiteral("вторая")) {
            column << t;
        }
    }
    // tmpTable to the first block, tmpTable1 to the second, whatever order the report gave.
    EXPECT_EQ(column, (QStringList{"первая", "вторая"}));
}

class PlanPrintButton : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        window = std::make_unique<form_budb>(*session, "R", false);
        ASSERT_TRUE(window->Init());
    }

    PlanOutput press(std::optional<QString> choice) {
        PlanPrint print(
            *session, *window,
            [&](grids::form_select_any_arr& menu) {
                EXPECT_EQ(menu.widths(), (std::vector<int>{0, 700}));
                EXPECT_EQ(menu.rows().cell(menu.selected(), 0).trimmed(), "1");
                grids::SelectAnyArrResult r;
                if (choice) {
                    r.m_Flag_SelectAny = true;
                    r.m_String_SelectAny = *choice;
                }
                return r;
            },
            place);
        return print.cmdPrint();
    }

    PlanOutputPlace place;
    std::unique_ptr<form_budb> window;
};

TEST_F(PlanPrintButton, TheChosenReportIsPrintedAndCancelLeavesNothing) {
    const auto cursors = [&] {
        return db->scalar(u"SELECT count(*) FROM sqlite_temp_master")->integer();
    };
    const auto before = cursors();
    EXPECT_FALSE(press(std::nullopt).printed);
    EXPECT_TRUE(QDir(place.outputFolder).isEmpty());
    EXPECT_EQ(cursors(), before) << "a cancelled print leaves nothing behind";

    const PlanOutput out = press(QStringLiteral("5"));
    ASSERT_TRUE(out.printed);
    EXPECT_TRUE(out.file.endsWith("300315 Кассовый план.xlsx")) << out.file.toStdString();
    EXPECT_EQ(desktop::shown().size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(out.file, &error);
    ASSERT_TRUE(wb);
    // The window's own choices reach the texts: all budget kinds, the whole organisation.
    bool kinds = false;
    for (int r = 1; r <= 10; ++r) {
        kinds = kinds || wb->sheet(1).text(r, 1).startsWith("по бюджету:");
    }
    EXPECT_TRUE(kinds);
}

TEST_F(PlanPrintButton, ThousandsOnlyWhereTheListSaysSo) {
    const shell::KeyPart own(true);
    session->oadm.SelectParameter("set_par9_rub", own, {}, "2");
    ASSERT_TRUE(session->oadm.UpdateParameter("set_par9_rub", QStringLiteral("3"), own));
    // The text in `column` of the first row with a cell (of the first twelve) that begins with
    // `label`.
    auto total = [&](const char* code, const QString& label, int column) {
        const PlanOutput out = press(QString::fromLatin1(code));
        EXPECT_TRUE(out.printed) << code;
        QString error;
        auto wb = xlsx::Workbook::open(out.file, &error);
        if (!wb) {
            return QString();
        }
        const xlsx::Sheet s = wb->sheet(1);
        for (int r = 1; r <= 40; ++r) {
            for (int c = 1; c <= 12; ++c) {
                if (s.text(r, c).startsWith(label)) {
                    return s.text(r, column);
                }
            }
        }
        return QString();
    };
    // The window stands on budget kind 1: 2 050 roubles of the working organisation. The cash
    // plan, the consolidated schedule for three years and the schedule by sections and KOSGU
    // print them in thousands; the schedule by KOSGU and the notice keep their roubles.
    const QString all = QStringLiteral("ВСЕГО:");
    const QString expenditure = QStringLiteral("Итого расходов");
    EXPECT_EQ(total("5", all, 4), "2.05");
    EXPECT_EQ(total("22", QStringLiteral("ВСЕГО РАСХОДОВ"), 8), "2.05");
    EXPECT_EQ(total("13", expenditure, 8), "2.05");
    EXPECT_EQ(total("2", all, 9), "2050");
    EXPECT_EQ(total("9", expenditure, 14), "2050");
    // Each heading names the unit its report prints in.
    const struct {
        const char* code;
        const char* unit;
    } units[] = {{"5", "тыс.руб"}, {"13", "тыс.руб"}, {"2", "руб"},  {"3", "руб"}, {"4", "руб"},
                 {"8", "руб"},     {"9", "руб"},      {"12", "руб"}, {"21", "руб"}};
    for (const auto& u : units) {
        EXPECT_EQ(total(u.code, QStringLiteral("Единица измерения:"), 1).section(u' ', 2),
                  QString::fromUtf8(u.unit))
            << u.code;
    }
}

// The reports as LibreOffice lays them out on their pages, with a line of the size a town's
// consolidated plan holds: 1 234 567 890,12 in a quarter.
class PlanReportPages : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        ASSERT_TRUE(db->exec(u"UPDATE budb SET sum3 = 1234567890.12, month7 = 1234567890.12"));
        plan({.kind = "D", .razdel = "000 1 01 02010 01 0000 110", .sum1 = 1234567890.12});
        plan({.kind = "I", .razdel = "000 01 05 02 01 10 0000 510", .sum1 = 1234567890.12});
    }

    // The report's pages as text; empty with `skipped` set when LibreOffice gave no verdict.
    QString pages(const char* kind, const char* code) {
        budget::PlanReportScope s = scope();
        s.kind = QString::fromLatin1(kind);
        const budget::PlanReportDefinition* d = budget::planReportDefinition(s.kind, code);
        EXPECT_TRUE(d) << kind << code;
        if (!d) {
            return {};
        }
        const auto totals = budget::amendmentTotals(*db, s.tables);
        const budget::PlanReportInput in{*db, s, *totals, session->oorg.GetCur_organfull(),
                                         &session->oadm};
        const auto result = d->build(in);
        EXPECT_TRUE(result) << kind << code;
        if (!result) {
            return {};
        }
        PlanOutputPlace place;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        const PlanOutput out = runPlanOutput(
            *db, *result, planTextValues(*session, s.kind, code, " Все бюджеты", "  Отдел"), place);
        EXPECT_TRUE(out.printed) << kind << code;
        const QString dir = prog.file(QStringLiteral("pages-%1%2").arg(kind, code));
        QDir().mkpath(dir);
        const PrintedPages p = printedPages(out.file, dir, prog.file("profile"));
        if (p.run.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = p.run.text;
            return {};
        }
        EXPECT_EQ(p.run.verdict, OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
        EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "") << kind << code;
        return p.pages.join(u'\n');
    }

    QString skipped;
};

// A figure wider than its cell is drawn smaller, never as ###, in the schedules, the cash
// plans, the estimates and the distributions of every plan kind; and the signatures' captions
// stand whole beside the names, not cut off by them.
TEST_F(PlanReportPages, LargeAmountsPrintAsFiguresAndTheSignaturesWhole) {
    const struct {
        const char* kind;
        const char* code;
        const char* figure;  // the widest figure of the page, or nothing to look for
    } cases[] = {
        {"R", "1", "1,234,567,890.12"},
        {"R", "3", "1,234,567,890.12"},
        {"R", "5", nullptr},
        {"R", "39", "1,234,567,890.12"},
        {"R", "21", "1,234,567,890.12"},
        {"R", "31", nullptr},
        {"R", "8", nullptr},
        {"R", "33", nullptr},
        {"D", "1", "1,234,567,890.12"},
        {"D", "5", "1,234,567,890.12"},
        {"D", "7", nullptr},
        {"I", "6", "1,234,567,890.12"},
    };
    for (const auto& c : cases) {
        const QString text = pages(c.kind, c.code);
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
        }
        const std::string all = text.toStdString();
        EXPECT_FALSE(text.contains(u"###")) << c.kind << c.code << "\n" << all;
        if (c.figure) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.figure))) << c.kind << c.code << all;
        }
        for (const char* caption : {"Руководитель", "Главный бухгалтер"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(caption)))
                << c.kind << c.code << " " << caption << "\n"
                << all;
        }
    }
}

// A long name of the organisation wraps in the approval blocks and headings of the estimate
// changes, the limit card, the schedules and distributions and the income and sources
// registers: every place that prints it prints it to its end.
TEST_F(PlanReportPages, ALongNameOfTheOrganisationPrintsWholeWhereverItStands) {
    ASSERT_TRUE(db->update(
        u"konfigb",
        {{"organfull",
          "Муниципальное бюджетное общеобразовательное учреждение \"Средняя общеобразовательная "
          "школа № 5 с углублённым изучением отдельных предметов имени Л. Н. Толстого\""}},
        u"c_tab = 5"));
    ASSERT_TRUE(session->oorg.FillValues());
    const struct {
        const char* kind;
        const char* code;
    } cases[] = {{"R", "17"}, {"R", "25"}, {"R", "27"}, {"R", "32"}, {"R", "28"},
                 {"R", "4"},  {"R", "18"}, {"R", "34"}, {"R", "35"}, {"D", "6"},
                 {"D", "7"},  {"I", "4"},  {"I", "5"}};
    for (const auto& c : cases) {
        const QString text = pages(c.kind, c.code).simplified();
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict: " << skipped.toStdString();
        }
        const auto starts = text.count(u"Муниципальное бюджетное");
        EXPECT_GT(starts, 0) << c.kind << c.code << text.toStdString();
        EXPECT_EQ(text.count(u"Л. Н. Толстого\""), starts)
            << c.kind << c.code << text.toStdString();
    }
}

TEST_F(PlanPrintButton, EveryReportOfTheListHasItsBuilder) {
    const PlanMenuContext context{2026, QDate(2026, 12, 27), false};
    for (const char* kind : {"R", "D", "I"}) {
        const auto menu = planReportMenu(QString::fromLatin1(kind), context);
        EXPECT_FALSE(menu.empty()) << kind;
        for (const PlanMenuRow& row : menu) {
            EXPECT_NE(planReportDefinition(QString::fromLatin1(kind), row.code.trimmed()), nullptr)
                << kind << row.code.toStdString() << row.caption.trimmed().toStdString();
        }
    }
}

}  // namespace
}  // namespace vorn::test
