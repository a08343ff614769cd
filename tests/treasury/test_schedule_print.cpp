// The print of an expense schedule and of a register: the cut of the sections of empty tables,
// the codes and sums as the settings write them, the variant list, and the workbooks read back
// with their tags, lines and cut rows.

#include "treasury/schedules/schedule_print.h"

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "schedule_fixture.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::RowCut;

// Cuts are numbered by the rows as they stand after the extra lines went in and before anything is
// removed. A table holds three line rows in the template, so n lines above three push the rows
// below down by n - 3. With four allocations and six limits the financing section moves from
// 92..103 down by 1 + 3, which gives the cut 96..107.
TEST(ScheduleCuts, EachCombinationOfTablesWithLinesCutsItsSections) {
    struct Case {
        // Counts of allocations, limits and financing lines, in that order. Two empty tables side
        // by side make one cut, while empty tables with a filled one between them make two, as
        // with {0, 4, 0}.
        std::array<int, 3> lines;
        bool registerSheet;
        std::vector<RowCut> cuts;
    };
    // With no lines at all the schedule's cut starts at 57 instead of 60 and runs to 120, past the
    // last table's 103. The register sheet behaves alike at its upper end: 21 instead of 22,
    // ending at 56.
    const Case cases[] = {
        {{0, 0, 0}, false, {{57, 120}}}, {{5, 0, 0}, false, {{73, 105}}},
        {{2, 0, 0}, false, {{71, 103}}}, {{0, 4, 0}, false, {{60, 70}, {93, 104}}},
        {{4, 6, 0}, false, {{96, 107}}}, {{0, 0, 1}, false, {{60, 91}}},
        {{7, 0, 2}, false, {{75, 95}}},  {{0, 1, 9}, false, {{60, 70}}},
        {{1, 1, 1}, false, {}},          {{0, 0, 0}, true, {{21, 56}}},
        {{5, 0, 0}, true, {{34, 58}}},   {{0, 5, 0}, true, {{22, 31}, {49, 58}}},
        {{4, 5, 0}, true, {{50, 59}}},   {{0, 0, 3}, true, {{22, 46}}},
        {{4, 0, 3}, true, {{33, 47}}},   {{0, 2, 3}, true, {{22, 31}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scheduleCuts(c.lines, c.registerSheet), c.cuts)
            << c.lines[0] << "," << c.lines[1] << "," << c.lines[2] << " register "
            << c.registerSheet;
    }
}

// Prints into a temporary folder with showing switched off, so a test finds the path of the
// workbook in desktop::shown() and reads the cells back from the saved file.
class SchedulePrint : public test::ScheduleDatabase {
protected:
    void SetUp() override {
        ScheduleDatabase::SetUp();
        desktop::setShowingEnabled(false);
        // The list of shown files outlives a test, so it is emptied here; shown() below insists on
        // exactly one entry.
        desktop::clearShown();
        // The chapter 075 goes into the table before FillValues runs. It differs from the 901 of
        // the schedules with a register, so a test can tell which of the two was printed.
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg}, {"glava", "075"}}));
        ASSERT_TRUE(session->oorg.FillValues());
        folders.templates = QStringLiteral(TEMPLATES_DIR);
        folders.output = out.path();
        // The underscore in the name is deliberate: the prints are expected to show a blank in its
        // place. Of these parties only 12 has a Treasury body, which the fallback in the header
        // test depends on.
        party(11, "Министерство_образования", "01234567", "", "");
        party(12, "Школа № 5", "00345678", "4500", "УФК по области");
        party(13, "Финансовое управление", "00999999", "", "");
        party(14, "Отделение УФК", "00444444", "", "");
    }
    void party(std::int64_t key, const char* name, const char* code, const char* body,
               const char* bodyName) {
        ASSERT_TRUE(db->insert(u"bankrekb", {{"c_tab", key},
                                             {"org", name},
                                             {"kod_bp", code},
                                             {"kod_tofk", body},
                                             {"mn_ok", bodyName}}));
    }
    // The register's date is 5 March, while the schedules made by bareSchedule carry 10 March, so
    // a cell that took its date from the wrong record shows up. The three keys refer to the
    // parties inserted in SetUp.
    std::int64_t fullRegister() {
        const std::int64_t r = reestr("7", QDate(2024, 3, 5));
        EXPECT_TRUE(
            db->exec(u"UPDATE AP_Reestr SET ID_GRS = 11, ID_UBP = 12, ID_FO = 13, "
                     u"LS_UBP = '02111', DOL_RUK = 'Директор', NAME_RUK = 'Иванов И.И.', "
                     u"DOL_ISP = 'Бухгалтер', NAME_ISP = 'Петрова А.А.', "
                     u"TEL_ISP = '22-33-44' WHERE ID = ?",
                     {r}));
        return r;
    }
    // A schedule of the register with no enabled line of any kind.
    std::int64_t bareSchedule(std::int64_t reg, const char* nom) {
        const std::int64_t s = schedule(reg, nom, QDate(2024, 3, 10));
        EXPECT_TRUE(
            db->exec(u"UPDATE AP_Docum SET ID_UBP = 12, NOTE_RR = 'Особо' WHERE ID = ?", {s}));
        return s;
    }
    // The line is made first and then updated, because the target code and the enabled flag are
    // set by its key. A disabled line stays in the table but must count neither for the sums nor
    // for the cut.
    void addLine(std::int64_t doc, int tip, const char* kbk, double sum, const char* target = "",
                 bool enabled = true) {
        const std::int64_t id = line(doc, tip, kbk, sum);
        EXPECT_TRUE(db->exec(u"UPDATE AP_Docum_Table SET Pod_Kod = ?, Enable = ? WHERE ID = ?",
                             {QString::fromUtf8(target), enabled, id}));
    }
    // A count other than one is reported but does not stop the test, and value(0) of an empty list
    // is an empty path. Callers therefore have to assert the returned pointer before they take a
    // sheet from it.
    std::unique_ptr<xlsx::Workbook> shown() {
        EXPECT_EQ(desktop::shown().size(), 1);
        QString error;
        auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        return wb;
    }
    // Every text of a sheet with a tag left in it.
    static QStringList tagsLeft(const xlsx::Sheet& s) {
        // Each hit is kept as "row:column text", so a failed comparison with the empty list names
        // the cells. The scan reaches column 112, the last one the tests read on the sheets of a
        // register print.
        QStringList left;
        for (int r = 1; r <= 200; ++r) {
            for (int c = 1; c <= 112; ++c) {
                const QString t = s.content(r, c);
                if (t.contains(u'<') && t.contains(u'>')) {
                    left << QStringLiteral("%1:%2 %3").arg(r).arg(c).arg(t);
                }
            }
        }
        return left;
    }
    // Looks in the first column for the exact text and returns the first row that has it. The
    // tests read -1 as proof that a section was cut, so the text must match the template's heading
    // to the letter; a misspelt one would pass unnoticed.
    static int rowOf(const xlsx::Sheet& s, const QString& text) {
        for (int r = 1; r <= 300; ++r) {
            if (s.content(r, 1) == text) {
                return r;
            }
        }
        return -1;
    }

    QTemporaryDir out;
    SchedulePrintFolders folders;
    SchedulePrintSettings settings;
};

TEST_F(SchedulePrint, AllTablesDisabledPrintsTheHeaderAndCutsRows57To120) {
    const std::int64_t s = bareSchedule(fullRegister(), "15");
    // The one line is disabled, so the counts are {0, 0, 0} and the cut is the long one from 57 to
    // 120.
    addLine(s, 1, "90107010100000001244226", 10, "", false);
    ASSERT_TRUE(printSchedule(*session, s, "1", settings, true, folders));
    auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet sh = wb->sheet(1);
    EXPECT_EQ(sh.content(1, 1), "РАСХОДНОЕ РАСПИСАНИЕ № 15");
    // The approval date is one day after the date given to the register, and the approval in row
    // 26 is likewise one day after the schedule's 10 March.
    EXPECT_EQ(sh.content(2, 1), "Реестр расходных расписаний № 7, утверждён 06.03.2024");
    EXPECT_EQ(sh.content(3, 95), "10.03.2024") << "the workbook date is the formation date";
    EXPECT_EQ(sh.content(4, 32).trimmed(), "Министерство образования");
    EXPECT_EQ(sh.content(4, 95), "901");
    EXPECT_EQ(sh.content(7, 32).trimmed(), "Школа № 5");
    EXPECT_EQ(sh.content(7, 95), "00345678");
    EXPECT_EQ(sh.content(8, 95), "02111");
    EXPECT_EQ(sh.content(10, 32).trimmed(), "Финансовое управление");
    // No Treasury body of its own: the manager's.
    EXPECT_EQ(sh.content(13, 32).trimmed(), "УФК по области");
    EXPECT_EQ(sh.content(13, 95), "4500");
    EXPECT_EQ(sh.content(16, 95), "00345678");
    EXPECT_EQ(sh.content(17, 95), "03123456789");
    EXPECT_EQ(sh.content(22, 32).trimmed(), "Бюджет города");
    EXPECT_EQ(sh.content(26, 32), "11.03.2024");
    EXPECT_EQ(sh.content(27, 32).trimmed(), "Особо");
    // The signature block stands in row 121 of the template and moves up by the 64 rows of
    // 57..120, to row 57.
    EXPECT_EQ(rowOf(sh, "Руководитель"), 121 - 64);
    EXPECT_EQ(rowOf(sh, "Раздел 1. Бюджетные данные"), -1);
    EXPECT_EQ(sh.content(57, 20), "Директор");
    EXPECT_EQ(sh.content(57, 58), "Иванов И.И.");
    EXPECT_EQ(sh.content(59, 83), "22-33-44");
    // The date under the signatures is the register's 5 March, unlike the 10 March in the header.
    EXPECT_EQ(sh.content(61, 1), "«05» марта 2024 г.");
    EXPECT_EQ(tagsLeft(sh), QStringList());
}

TEST_F(SchedulePrint, FiveAllocationLinesCutRows73To105AndWriteTheirColumnsInCodeOrder) {
    const std::int64_t s = bareSchedule(fullRegister(), "3");
    // Inserted out of order on purpose: the loop below expects 901 to 905 in rows 64 to 68, which
    // holds only if the print sorts by code.
    for (const char* kbk :
         {"90507010100000001244226", "90107010100000001244226", "90307010100000001244226",
          "90207010100000001244226", "90407010100000001244226"}) {
        addLine(s, 1, kbk, 1234.5);
    }
    // A disabled line of limits must not keep the limits section alive; its heading is looked for
    // further down and has to be missing.
    addLine(s, 2, "90107010100000001244226", 99, "", false);
    settings.setDashes(true);
    settings.article = true;
    // Sign 3 is the dash as decimal sign, so 1234.5 prints as "1 234-50".
    settings.sign = 3;
    ASSERT_TRUE(printSchedule(*session, s, "1", settings, true, folders));
    auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet sh = wb->sheet(1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sh.content(64 + i, 1), QStringLiteral("90%1-0701-0100000001-244-226").arg(i + 1));
        EXPECT_EQ(sh.content(64 + i, 21), "1 234-50");
        // The lines of the fixture carry half the first amount in the second column and 0.01 in
        // the third: 1234.5 gives 617.25.
        EXPECT_EQ(sh.content(64 + i, 48), "617-25");
        EXPECT_EQ(sh.content(64 + i, 75), "0-01");
        EXPECT_EQ(sh.content(64 + i, 102), "Оплата");
    }
    // Five lines need two rows more than the template's three, so the total moves from row 67 to
    // 69. It adds up each column by itself: 5 × 1234.5 = 6172.5, 5 × 617.25 = 3086.25 and 5 × 0.01
    // = 0.05.
    EXPECT_EQ(sh.content(69, 1), "Итого");
    EXPECT_EQ(sh.content(69, 21), "6 172-50");
    EXPECT_EQ(sh.content(69, 48), "3 086-25");
    EXPECT_EQ(sh.content(69, 75), "0-05");
    EXPECT_EQ(rowOf(sh, "2. Лимиты бюджетных обязательств"), -1);
    // Row 121 goes down by the two added rows and up by the 33 rows of the cut 73..105, ending at
    // 90.
    EXPECT_EQ(rowOf(sh, "Руководитель"), 121 + 2 - 33);
    EXPECT_EQ(tagsLeft(sh), QStringList());
}

// The code splits into groups of 3, 4, 10, 3 and 3 digits, the last being the article. With the
// article off its place is held by three blanks, which show only when a target code follows;
// without one the printed code ends at the separator.
TEST_F(SchedulePrint, CodesFollowTheSeparatorAndTheArticleSettings) {
    struct Case {
        bool dashes, points, article;
        const char* target;
        const char* printed;
    };
    const Case cases[] = {
        {false, false, false, "", "90107010100000001244"},
        {false, false, true, "", "90107010100000001244226"},
        {true, false, false, "", "901-0701-0100000001-244-"},
        {true, false, false, "0701000001", "901-0701-0100000001-244-   -0701000001"},
        {true, false, true, "0701000001", "901-0701-0100000001-244-226-0701000001"},
        {false, true, true, "", "901.0701.0100000001.244.226"},
    };
    for (const Case& c : cases) {
        SchedulePrintSettings s;
        // Points are set before dashes, so the last case also proves that setDashes(false) leaves
        // points that are already on alone.
        s.setPoints(c.points);
        s.setDashes(c.dashes);
        s.article = c.article;
        EXPECT_EQ(printedScheduleCode(session->oorg, "90107010100000001244226", c.target, s),
                  c.printed);
    }
    SchedulePrintSettings s;
    // The setter called last wins: switching points on clears the dashes set just before.
    s.setDashes(true);
    s.setPoints(true);
    EXPECT_FALSE(s.dashes) << "one separator at a time";
    EXPECT_EQ(s.separator(), ".");
}

TEST_F(SchedulePrint, BlankedFieldsAndTheDateLeaveTheirCellsEmpty) {
    const std::int64_t s = bareSchedule(fullRegister(), "4");
    addLine(s, 3, "90107010100000001244226", 50, "0701000001");
    // Blanking works by field name. The manager's name in row 7 is not in the set and must still
    // print, which shows that the neighbours of a blanked field are left alone.
    settings.blanked = {"AP_GRBS", "AP_Doc_Num", "AP_Date", "AP_Isp_Telefon"};
    ASSERT_TRUE(printSchedule(*session, s, "2", settings, true, folders));
    ASSERT_EQ(desktop::shown().size(), 1);
    // Variant "2" prints from the second template, and the saved name is the day as six digits, a
    // blank and the template's name.
    EXPECT_TRUE(
        QFileInfo(desktop::shown()[0])
            .fileName()
            .startsWith(QDate::currentDate().toString("yyMMdd") + " AP_Расходное расписание_1"));
    auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet sh = wb->sheet(1);
    EXPECT_EQ(sh.content(1, 1).trimmed(), "РАСХОДНОЕ РАСПИСАНИЕ №");
    // Blanks and points are stripped before comparing, so the cell may keep the punctuation of a
    // date but none of its digits.
    EXPECT_EQ(sh.content(3, 95).remove(u' ').remove(u'.'), "") << "no date";
    EXPECT_EQ(sh.content(4, 32).trimmed(), "");
    EXPECT_EQ(sh.content(7, 32).trimmed(), "Школа № 5");
    // Financing only: the tables of allocations and limits go, financing moves up to row 60.
    EXPECT_EQ(sh.content(60, 1), "3. Предельные объёмы финансирования");
    // The article is off by default, so three blanks stand between the 20 digits and the target
    // code even without a separator.
    EXPECT_EQ(sh.content(64, 1), "90107010100000001244   0701000001");
    EXPECT_EQ(sh.content(64, 21), "50,00");
    EXPECT_EQ(sh.content(64, 47), "Оплата");
    EXPECT_EQ(sh.content(67, 21), "50,00");
    EXPECT_EQ(tagsLeft(sh), QStringList());
}

TEST_F(SchedulePrint, WithoutARegisterTheHeaderTakesTheOrganisationsChapter) {
    // No register has the key 999 here, so the chapter falls back to the organisation's 075 and
    // the name beside it stays empty.
    const std::int64_t s = bareSchedule(999, "5");
    ASSERT_TRUE(printSchedule(*session, s, "1", settings, false, folders));
    auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet sh = wb->sheet(1);
    EXPECT_EQ(sh.content(4, 95), "075");
    EXPECT_EQ(sh.content(4, 32).trimmed(), "");
    // With the cut switched off the empty allocations table keeps its heading in row 60 and its
    // total in row 67, printed as 0,00 and not left blank.
    EXPECT_EQ(sh.content(60, 1), "1. Бюджетные ассигнования") << "nothing cut with the cut off";
    EXPECT_EQ(sh.content(67, 21), "0,00");
    // A missing schedule returns true and adds nothing to the shown files, so the count stays at
    // the one from the first print. A missing register, by contrast, makes printRegister return
    // false.
    EXPECT_TRUE(printSchedule(*session, 12345, "1", settings, true, folders))
        << "a schedule that is gone prints nothing and is no failure";
    EXPECT_EQ(desktop::shown().size(), 1);
}

TEST_F(SchedulePrint, ARegisterOfThreeSchedulesGivesFourSheetsEachWithItsOwnTables) {
    const std::int64_t reg = fullRegister();
    const std::int64_t a = bareSchedule(reg, "21");
    const std::int64_t b = bareSchedule(reg, "22");
    const std::int64_t c = bareSchedule(reg, "23");
    addLine(a, 1, "90107010100000001244226", 10, "0701000001");
    addLine(b, 2, "90207010100000001244226", 20);
    // Entered after the 902 line and with a zero sum, this one checks two things at once: it has
    // to come first by code, and its amount has to be an empty cell.
    addLine(b, 2, "90107010100000001244226", 0);
    addLine(c, 3, "90307010100000001244226", 30);
    settings.blanked = {"AP_GRBS"};  // the register print has no settings
    ASSERT_TRUE(printRegister(*session, reg, true, folders));
    auto wb = shown();
    ASSERT_TRUE(wb);
    // The register's own sheet comes first, followed by one sheet for each schedule in the order
    // of their numbers.
    ASSERT_EQ(wb->sheetCount(), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(wb->sheetSelected(i)) << "sheet " << i;
        EXPECT_EQ(tagsLeft(wb->sheet(i)), QStringList()) << "sheet " << i;
    }
    const xlsx::Sheet r = wb->sheet(1);
    EXPECT_EQ(r.content(1, 1), "РЕЕСТР РАСХОДНЫХ РАСПИСАНИЙ № 7");
    EXPECT_EQ(r.content(2, 103), "05.03.2024");
    // The name prints although AP_GRBS is in the blanked set, because printRegister is not handed
    // the settings.
    EXPECT_EQ(r.content(3, 32).trimmed(), "Министерство образования");
    EXPECT_EQ(r.content(19, 20).trimmed(), "Директор");

    const xlsx::Sheet s1 = wb->sheet(2), s2 = wb->sheet(3), s3 = wb->sheet(4);
    EXPECT_EQ(s1.content(1, 1), "Расходное расписание № 21");
    EXPECT_EQ(s2.content(1, 1), "Расходное расписание № 22");
    EXPECT_EQ(s3.content(1, 1), "Расходное расписание № 23");
    EXPECT_EQ(s1.content(12, 1), "Реестр расходных расписаний № 7");
    // Allocations only: the limits and financing are cut below the allocations.
    EXPECT_EQ(s1.content(26, 1), "90107010100000001244226-0701000001");
    EXPECT_EQ(s1.content(26, 31), "10");
    EXPECT_EQ(s1.content(26, 58), "5");
    EXPECT_EQ(s1.content(26, 85), "0.01");
    EXPECT_EQ(s1.content(26, 112), "Оплата");
    EXPECT_EQ(rowOf(s1, "2. Лимиты бюджетных обязательств"), -1);
    // Limits only, ordered by code, a zero sum an empty cell.
    EXPECT_EQ(s2.content(22, 1), "2. Лимиты бюджетных обязательств");
    EXPECT_EQ(s2.content(26, 1), "90107010100000001244226");
    EXPECT_EQ(s2.content(26, 31), "");
    EXPECT_EQ(s2.content(27, 1), "90207010100000001244226");
    EXPECT_EQ(s2.content(27, 31), "20");
    EXPECT_EQ(rowOf(s2, "3. Предельные объёмы финансирования"), -1);
    // Financing only: the current year alone.
    EXPECT_EQ(s3.content(22, 1), "3. Предельные объёмы финансирования");
    EXPECT_EQ(s3.content(26, 31), "30");
    EXPECT_EQ(s3.content(26, 58), "");
    EXPECT_EQ(s3.content(26, 112), "Оплата");
}

TEST_F(SchedulePrint, ARegisterWithoutSchedulesHoldsTheRegisterAndOneEmptySheet) {
    const std::int64_t reg = fullRegister();
    ASSERT_TRUE(printRegister(*session, reg, true, folders));
    auto wb = shown();
    ASSERT_TRUE(wb);
    ASSERT_EQ(wb->sheetCount(), 2);
    // The sheet for schedules is kept even when there are none, and its tags still have to be
    // replaced by empty values.
    EXPECT_EQ(tagsLeft(wb->sheet(2)), QStringList());
    EXPECT_FALSE(printRegister(*session, 4321, true, folders));
}

// Lines that cannot be read print no schedule and no register with empty tables and totals
// of nothing: the print fails and nothing is shown.
TEST_F(SchedulePrint, LinesThatCannotBeReadPrintNothing) {
    const std::int64_t reg = fullRegister();
    const std::int64_t s = bareSchedule(reg, "31");
    addLine(s, 1, "90107010100000001244226", 10);
    // Renaming one amount column makes the reading of the lines fail while the register and the
    // schedule themselves stay readable, so the failure comes after the header data were found.
    ASSERT_TRUE(db->execScript(
        QStringLiteral("ALTER TABLE AP_Docum_Table RENAME COLUMN SUM_1Y TO SUM_GONE;")));
    EXPECT_FALSE(printSchedule(*session, s, "1", settings, true, folders));
    EXPECT_FALSE(printRegister(*session, reg, true, folders));
    EXPECT_EQ(desktop::shown().size(), 0);
    // No workbook may be left behind either, so the output folder is checked as well as the list
    // of shown files.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(SchedulePrint, TheVariantListRemembersTheChoiceButNotTheSettings) {
    QString stoodOn;
    std::optional<QString> answer = QStringLiteral("2");
    // Stands in for the list window: it records the row the list would open on and returns
    // whatever answer holds at that moment, since both are captured by reference.
    const ChooseVariant choose = [&](const std::vector<QStringList>& rows, const QString& current) {
        EXPECT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2].value(1), "--- Настройки печати ---");
        stoodOn = current;
        return answer;
    };
    // Starts as true so that the first call has to write false itself. The flag is what tells the
    // two empty results apart: "3" asks for the settings, a cancelled list asks for nothing.
    bool settingsChosen = true;
    EXPECT_EQ(chooseScheduleVariant(*session, choose, &settingsChosen), "2");
    EXPECT_EQ(stoodOn, "1");
    EXPECT_FALSE(settingsChosen);
    answer = QStringLiteral("3");
    EXPECT_EQ(chooseScheduleVariant(*session, choose, &settingsChosen), std::nullopt);
    EXPECT_TRUE(settingsChosen);
    // The list opened on the "2" chosen before. The "3" answered in this call is not remembered,
    // which the stored value confirms after the cancelled third call.
    EXPECT_EQ(stoodOn, "2");
    answer = std::nullopt;
    EXPECT_EQ(chooseScheduleVariant(*session, choose, &settingsChosen), std::nullopt);
    EXPECT_FALSE(settingsChosen);
    EXPECT_EQ(session->oorg.GetParamAdmins(kVariantKey), "2");
    EXPECT_EQ(scheduleTemplate("1"), "AP_Расходное расписание.xlsx");
    EXPECT_EQ(scheduleTemplate("2"), "AP_Расходное расписание_1.xlsx");
}

TEST_F(SchedulePrint, SettingsAreKeptForAllOrganisations) {
    settings.setPoints(true);
    settings.sign = 2;
    settings.blanked = {"AP_FO", "AP_Date"};
    ASSERT_TRUE(settings.store(*session));
    // Stored under one organisation and loaded under another: the values come back because they
    // are kept under organisation 0, as the last check reads them directly.
    session->pub.m_kodorg = kOrg + 1;
    const SchedulePrintSettings back = SchedulePrintSettings::load(*session);
    EXPECT_TRUE(back.points);
    EXPECT_FALSE(back.dashes);
    EXPECT_EQ(back.decimalSign(), ".");
    EXPECT_EQ(back.blanked, settings.blanked);
    EXPECT_EQ(session->oorg.GetParamAdmins("AP_FO", {}, 0), "T");
}

}  // namespace
}  // namespace vorn::treasury
