#include "ui/panels/ad_main_functions.h"

#include "platform/db/database.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;
using shell::sameValue;
using shell::XValue;

namespace {

class Utility : public ::testing::Test {
protected:
    test::ProgramFolder prog;
    std::unique_ptr<db::Database> db = test::freshDatabase(prog.file("dat"));
    shell::PublicVars pub;
    test::FakeWindows windows;
    ad_main_functions f{*db, pub, windows};
};

TEST_F(Utility, TheCounterTakesItsDefaultsForArgumentsOfTheWrongKind) {
    EXPECT_TRUE(sameValue(f.get_count(), XValue(1.0)));
    EXPECT_TRUE(sameValue(f.get_count(5), XValue(6.0)));
    EXPECT_TRUE(sameValue(f.get_count("x", "C"), XValue("7")));  // the step, as a text
    EXPECT_TRUE(sameValue(f.get_count(1, "c"), XValue(8.0)));    // only a capital C
    EXPECT_TRUE(f.set_count(10, 2, "C"));
    EXPECT_TRUE(sameValue(f.get_count(), XValue("12")));
    EXPECT_TRUE(sameValue(f.get_count(-20.5), XValue("-9")));  // whole, rounded half away
    EXPECT_TRUE(sameValue(f.get_count(XValue(), 5), XValue("-7")));
    EXPECT_TRUE(f.set_count("10", true, 3));
    EXPECT_EQ(f.m_count_n_value, 0);
    EXPECT_EQ(f.m_count_n_step, 1);
    EXPECT_EQ(f.m_count_c_type, "N");
    EXPECT_TRUE(sameValue(f.get_count(), XValue(1.0)));
}

TEST_F(Utility, CursorNamesRunOnAcrossEveryInstanceOfTheProgram) {
    ad_main_functions other(*db, pub, windows);
    EXPECT_EQ(f.get_cursor_name(), "Cur__1");
    EXPECT_EQ(f.get_cursor_name(), "Cur__2");
    EXPECT_EQ(other.get_cursor_name("TmpCursorSlovarPanel"), "Cur_TmpCursorSlovarPanel_3");
    EXPECT_EQ(f.get_cursor_name(12), "Cur__4");  // a base that is not a text is none
    EXPECT_EQ(pub.Global_Count_Cursor_Name, 5);
}

TEST_F(Utility, TheComputersDateNotTheWorkingDate) {
    f.today = [] { return QDate(2024, 3, 4); };
    EXPECT_EQ(f.get_date(), QDate(2024, 3, 4));
}

// Row 2 has the id 0 that a logical false would find if it were taken for a number; row 3
// has the blank code; row 1's code is stored with trailing blanks, as a hand-filled cursor
// keeps them.
class Cursors : public Utility {
protected:
    void SetUp() override {
        db::TableDef layout{
            QStringLiteral("cur_list"),
            {db::col::I("c_tab"), db::col::C("kod", 10), db::col::D("dat"), db::col::B("summa", 2)},
            {}};
        ASSERT_TRUE(db->createCursor("cur_list", layout));
        const db::Args rows[] = {{10, "A1  ", "2024-03-01", 1.5},
                                 {0, "B2", "2024-03-04", 2.0},
                                 {7, "", "", 0.0},
                                 {20, "C3", "2024-03-04", 7.0}};
        for (const db::Args& row : rows) {
            ASSERT_TRUE(db->exec(u"INSERT INTO temp.cur_list VALUES (?, ?, ?, ?)", row));
        }
    }
    bool find(CursorPointer& p, const QString& column, std::vector<XValue> v) {
        v.resize(6);
        return f.find_cursor(p, column, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
};

struct FindCase {
    const char* column;
    std::vector<XValue> values;
    bool found;
    std::int64_t recno;
    const char* why;
};

TEST_F(Cursors, FindCursorTriesTheValuesOfTheColumnsKindInOrder) {
    const FindCase cases[] = {
        {"c_tab", {false, 7}, true, 3, "a logical is skipped, not taken for the id 0"},
        {"c_tab", {99, 20}, true, 4, "the second value when the first finds nothing"},
        {"c_tab", {99, 98}, false, 1, "nothing found: the first row"},
        {"C_TAB", {10}, true, 1, "the column's name in any case"},
        {"c_tab", {"7", 10}, true, 1, "a text is not of a number column's kind"},
        {"c_tab", {nullptr, 20}, true, 4, "a null finds nothing"},
        {"kod", {""}, true, 3, "an empty text finds the blank code, not the first row"},
        {"kod", {"A1"}, true, 1, "trailing blanks of the stored text are ignored"},
        {"kod", {"B2  "}, true, 2, "and those of the value"},
        {"kod", {7, "C3"}, true, 4, "a number is not of a text column's kind"},
        {"dat", {QDate(2024, 3, 4)}, true, 2, "a date against a date column"},
        {"dat", {QDate()}, true, 3, "the empty date"},
        {"summa", {Money::fromUnits(150)}, true, 1, "an amount is a number"},
        {"summa", {7}, true, 4, "a whole number against an amount"},
    };
    for (const FindCase& c : cases) {
        CursorPointer p{"cur_list", 4};
        EXPECT_EQ(find(p, c.column, c.values), c.found) << c.why;
        EXPECT_EQ(p.recno, c.recno) << c.why;
    }
}

TEST_F(Cursors, FindCursorChangesNothingWithoutAValueOrAKnownCursorAndColumn) {
    const std::pair<CursorPointer, const char*> calls[] = {
        {{"cur_list", 2}, "nosuch"}, {{"cur_list", 2}, ""},        {{"", 2}, "kod"},
        {{"nosuch", 2}, "kod"},      {{"table_logins", 2}, "kod"},
    };
    for (auto [p, column] : calls) {
        EXPECT_FALSE(find(p, column, {"B2"})) << p.cursor.toStdString() << "." << column;
        EXPECT_EQ(p.recno, 2);
    }
    CursorPointer p{"cur_list", 2};
    EXPECT_FALSE(find(p, "kod", {}));
    EXPECT_EQ(p.recno, 2);
}

TEST_F(Cursors, ACursorOfLiteralsIsComparedByWhatItHolds) {
    ASSERT_TRUE(
        db->createCursor("cur_lit", u"SELECT 10 AS id, 'a' AS kod UNION ALL SELECT 7, 'b'"));
    CursorPointer p{"cur_lit", 1};
    EXPECT_TRUE(find(p, "id", {false, 7}));
    EXPECT_EQ(p.recno, 2);
    EXPECT_FALSE(find(p, "kod", {7}));
    EXPECT_EQ(p.recno, 1);
    EXPECT_TRUE(find(p, "kod", {"b"}));
    EXPECT_EQ(p.recno, 2);
}

TEST_F(Cursors, NextCursorItemMovesToTheNeighbourThatStaysAfterADelete) {
    ASSERT_TRUE(db->createCursor("cur_one", u"SELECT 1 AS id"));
    ASSERT_TRUE(db->createCursor("cur_none", u"SELECT 1 AS id WHERE 0"));
    struct Case {
        const char* cursor;
        std::int64_t from;
        bool noWrap;
        std::int64_t to;
    };
    const Case cases[] = {
        {"cur_list", 1, false, 2}, {"cur_list", 3, false, 4}, {"cur_list", 4, false, 1},
        {"cur_list", 4, true, 3},  {"cur_list", 1, true, 2},  {"cur_one", 1, true, 1},
        {"cur_one", 1, false, 1},  {"cur_list", 0, false, 1}, {"cur_list", 9, true, 3},
    };
    for (const Case& c : cases) {
        CursorPointer p{c.cursor, c.from};
        EXPECT_TRUE(f.next_cursor_item(p, c.noWrap)) << c.cursor << " " << c.from;
        EXPECT_EQ(p.recno, c.to) << c.cursor << " from " << c.from << " noWrap " << c.noWrap;
    }
    for (const char* cursor : {"cur_none", "", "nosuch"}) {
        CursorPointer p{cursor, 1};
        EXPECT_FALSE(f.next_cursor_item(p)) << cursor;
    }
}

TEST_F(Utility, InsertAndFilter) {
    const QString wrong = "!!! НЕПРАВИЛЬНЫЙ ВЫЗОВ ФУНКЦИИ !!!";
    struct Insert {
        XValue text, insert, position;
        QString result;
    };
    const Insert inserts[] = {
        {"12345", ".", 2, "12.345"},
        {"12.345", ".", 5, "12.34.5"},
        {"", "ab", 3, "ab"},
        {"xyz", "ab", 0, "abxyz"},
        {"xyz", "ab", -4, "abxyz"},
        {"xyz", "ab", "2", "abxyz"},  // a position that is not a number is 0
        {"xyz", "ab", 3, "xyzab"},
        {"xyz", "ab", 7, "xyzab"},
        {"xyz", "ab", {}, "abxyz"},
        {5, "ab", 1, wrong},
        {"xyz", 5, 1, wrong},
    };
    for (const Insert& c : inserts) {
        EXPECT_EQ(f.push_str_in_str(c.text, c.insert, c.position), c.result)
            << testing::PrintToString(c.text) << " " << testing::PrintToString(c.position);
    }
    struct Filter {
        XValue text, allowed;
        QString result;
    };
    const Filter filters[] = {
        {"12.3a4", "0123456789", "1234"},
        {"12.3a4", "", "12.3a4"},
        {"12.3a4", 5, "12.3a4"},
        {"", "0123456789", ""},
        {"абв", "ва", "ав"},
        {QDate(2024, 3, 4), "0123456789", wrong},
    };
    for (const Filter& c : filters) {
        EXPECT_EQ(f.filter_str(c.text, c.allowed), c.result) << testing::PrintToString(c.text);
    }
}

TEST_F(Utility, MonthAndWeekdayNamesInTheFormOfTheLetter) {
    const QDate monday(2024, 3, 4);
    struct Case {
        XValue n, form;
        QString month, weekday;
    };
    const Case cases[] = {
        {3, {}, "Март", "Среда"},
        {3, "С", "Мар", "СР"},                 // Cyrillic
        {3, "C", "Мар", "СР"},                 // Latin
        {3, "р", "Марта", "Среды"},            // lower-case Cyrillic
        {3, "P", "Марта", "Среды"},            // Latin
        {3, "родительный", "Марта", "Среды"},  // a word counts by its first letter
        {3, "", "Март", "Среда"},
        {3, 5, "Март", "Среда"},  // a form that is not a text is the nominative
        {3, "Д", "ОШИБКА", "ОШИБКА"},
        {3, "I", "ОШИБКА", "ОШИБКА"},
        {7, "с", "Июл", "ВС"},
        {8, {}, "Август", "ОШИБКА"},
        {13, {}, "ОШИБКА", "ОШИБКА"},
        {-1, {}, "ОШИБКА", "ОШИБКА"},
        {0, "Д", "", ""},
        {monday, "Р", "Марта", "Понедельника"},
        {QDate(), {}, "", ""},
        {"3", {}, "ОШИБКА", "ОШИБКА"},
        {QDateTime(monday, QTime(10, 0)), {}, "ОШИБКА", "ОШИБКА"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.get_str_month(c.n, c.form), c.month)
            << testing::PrintToString(c.n) << " " << testing::PrintToString(c.form);
        EXPECT_EQ(f.get_str_week_day(c.n, c.form), c.weekday)
            << testing::PrintToString(c.n) << " " << testing::PrintToString(c.form);
    }
    // Every name is capitalised; short months have three letters, short weekdays two capitals.
    for (int m = 1; m <= 12; ++m) {
        for (const char* form : {"С", "И", "Р"}) {
            const QString name = f.get_str_month(m, form);
            EXPECT_TRUE(name.front().isUpper() && name.mid(1) == name.mid(1).toLower()) << m;
        }
        EXPECT_EQ(f.get_str_month(m, "С").size(), 3) << m;
    }
    for (int d = 1; d <= 7; ++d) {
        const QString shortName = f.get_str_week_day(d, "С");
        EXPECT_TRUE(shortName.size() == 2 && shortName == shortName.toUpper()) << d;
        EXPECT_TRUE(f.get_str_week_day(d, "Р").startsWith(f.get_str_week_day(d).left(4))) << d;
    }
}

TEST_F(Utility, DateMasks) {
    const QDate monday(2024, 3, 4);
    struct Case {
        XValue date, mask;
        QString result;
    };
    const Case cases[] = {
        {monday, {}, "04/03/24"},
        {monday, "<dd> <mmmmP> <yyyy>", "04 Марта 2024"},
        {monday, "<dd> <mmmmР> <yyyy>", "04 Марта 2024"},  // Cyrillic Р
        {monday, "Сегодня - <dd>.<mm>.<yyyy>", "Сегодня - 04.03.2024"},
        {monday, "<d>.<m> <mmm> <mmmm>", "4.3 Мар Март"},
        {monday, "<ddd> <dddd> <ddddP> <ddddР>", "ПН Понедельник Понедельника Понедельника"},
        {monday, "<dd>-<dd> <D> <d >", "04-04 <D> <d >"},
        {monday, "", ""},
        {monday, 5, "04/03/24"},  // a mask that is not a text is the default
        {QDate(2000, 12, 25), "<yy>/<m>", "00/12"},
        {QDate(5, 1, 9), "<yyyy> <yy> <d>", "0005 05 9"},
        {QDate(), "<dd>.<mm>.<yyyy>", ".."},
        {QDate(), "Сегодня - <dd>.<mm>.<yyyy> <mmmm> <ddd>", "Сегодня - ..  "},
        {20240304, "<dd>.<mm>", "<dd>.<mm>"},
        {QDateTime(monday, QTime(10, 0)), "<dd>.<mm>", "<dd>.<mm>"},
        {"04.03.2024", {}, "<dd>/<mm>/<yy>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.convert_date_to_str(c.date, c.mask), c.result)
            << testing::PrintToString(c.date) << " " << testing::PrintToString(c.mask);
    }
}

TEST_F(Utility, NumberTexts) {
    struct Case {
        XValue number, decimals, sign, group;
        QString result;
    };
    const Case cases[] = {
        {12345.67, {}, {}, {}, "12 345,67"},
        {-1234.5, {}, {}, {}, "-1 234,50"},
        {1234567.891, {}, {}, {}, "1 234 567,89"},
        {999.999, {}, {}, {}, "1 000,00"},
        {1234.5, -2, {}, {}, "1 234,5"},
        {12.999, -2, {}, {}, "13"},
        {7, -2, {}, {}, "7"},
        {0, {}, {}, {}, "0,00"},
        {0, -2, {}, {}, "0"},
        {0, 0, {}, {}, "0"},
        {1234.56, 0, {}, "", "1234"},
        {0.45, {}, {}, "", "0,45"},
        {1234.5, 3, ".", ",", "1,234.500"},
        {-0.001, {}, {}, {}, "-0,00"},
        {0.001, {}, {}, {}, "0,00"},
        {2.675, {}, {}, {}, "2,68"},    // half away from zero, as the figure reads
        {1234.99, 0, {}, {}, "1 234"},  // 0 decimals cut, so roubles stay roubles
        {-12.7, 0, {}, {}, "-12"},
        {1.5, 12, {}, {}, "1,500000000"},  // at most nine decimals
        {1.25, "x", 5, true, "1,25"},      // wrong kinds take the defaults
        {"12", {}, {}, {}, "0,00"},
        {1000000, {}, {}, {}, "1 000 000,00"},
        {100, {}, {}, {}, "100,00"},
        {Money::fromUnits(123456), {}, {}, {}, "1 234,56"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.convert_num_to_str(c.number, c.decimals, c.sign, c.group), c.result)
            << testing::PrintToString(c.number) << " " << testing::PrintToString(c.decimals);
    }
}

TEST(UtilityType, TheValueOfTheLettersKindElseTheDefault) {
    struct Case {
        XValue value, letter, byDefault, forNull, result;
    };
    const Case cases[] = {
        {5, "N", {}, {}, 5},
        {5, "C", {}, {}, false},  // the default is false when left out
        {"x", "C", "d", {}, "x"},
        {"x", "N", "d", {}, "d"},
        {"x", "c", "d", {}, "d"},      // the letter as the engine spells it
        {"x", 67, "d", {}, "d"},       // a letter that is not a text
        {nullptr, "N", "d", {}, "d"},  // null: the value for null, the default when left out
        {nullptr, "N", "d", 0, 0},
        {nullptr, "N", {}, {}, false},
        {QDate(2024, 3, 4), "D", {}, {}, QDate(2024, 3, 4)},
        {true, "L", 1, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(ad_main_functions::_type(c.value, c.letter, c.byDefault, c.forNull),
                              c.result))
            << testing::PrintToString(c.value) << " " << testing::PrintToString(c.letter);
    }
}

TEST_F(Utility, EachStampedOperationRecordsItsStamp) {
    EXPECT_EQ(f.get_metod_ver(), "080516");  // the object's creation
    EXPECT_EQ(f.get_metod_ver_max(), "080516");
    CursorPointer none{"nosuch", 1};
    const std::pair<std::function<void()>, const char*> calls[] = {
        {[&] { f.push_str_in_str("a", "b"); }, "080520"},
        {[&] { f.get_count(); }, "080516"},
        {[&] { f.filter_str("a"); }, "080520"},
        {[&] { f.set_count(); }, "080516"},
        {[&] { f.get_str_month(1); }, "080520"},
        {[&] { f.get_cursor_name(); }, "080516"},
        {[&] { f.convert_date_to_str(QDate(2024, 3, 4), "<dd>"); }, "080521"},
        {[&] { f.get_date(); }, "080516"},
        {[&] { f.get_str_week_day(1); }, "080521"},
        {[&] { f.find_cursor(none, "id", 1); }, "080529"},
        {[&] { f.next_cursor_item(none); }, "080603"},
        {[&] { f.convert_num_to_str(1); }, "080704"},
        {[&] { f.progess_create_form(); }, "090921"},
        {[&] { f.progess_set_procent(5); }, "090922"},
        {[&] { f.get_list_select_print("x", {"a"}); }, "090921"},
        {[&] { f.progess_set_form("c"); }, "090922"},
        // A month name asked for the mask leaves the month's stamp as the last.
        {[&] { f.convert_date_to_str(QDate(2024, 3, 4), "<mmmm>"); }, "080520"},
    };
    for (const auto& [call, stamp] : calls) {
        call();
        EXPECT_EQ(f.get_metod_ver(), stamp);
    }
    // These record nothing.
    f.get_list_select_print("x", {});
    f.progess_close();
    f.progress();
    ad_main_functions::_type(1, "N");
    EXPECT_EQ(f.get_metod_ver(), "080520");

    EXPECT_EQ(f.get_metod_ver_max(true), "090922");
    EXPECT_EQ(f.get_metod_ver_max(), "");
    f.get_count();
    EXPECT_EQ(f.get_metod_ver_max(), "080516");  // the first stamp after the clear
}

TEST_F(Utility, UpdateverCutsTheStampAndRaisesTheMaximumOnlyWithSixCharacters) {
    EXPECT_FALSE(f._updatever(90101));
    EXPECT_EQ(f.get_metod_ver(), "080516");
    EXPECT_TRUE(f._updatever("0901019"));  // cut to six characters
    EXPECT_EQ(f.get_metod_ver(), "090101");
    EXPECT_EQ(f.get_metod_ver_max(), "090101");
    EXPECT_FALSE(f._updatever("1"));  // recorded, though it is no maximum
    EXPECT_EQ(f.get_metod_ver(), "1");
    EXPECT_EQ(f.get_metod_ver_max(), "090101");
    EXPECT_TRUE(f._updatever("080101"));  // smaller: recorded, the maximum stays
    EXPECT_EQ(f.get_metod_ver_max(true), "090101");
    EXPECT_TRUE(f._updatever("1"));  // after a clear any stamp becomes the maximum
    EXPECT_EQ(f.get_metod_ver_max(), "1");
}

TEST_F(Utility, TheListOfPrintVariants) {
    EXPECT_EQ(f.get_list_select_print("lst", {}), std::nullopt);
    EXPECT_EQ(windows.chooserOpened, 0);

    windows.answer = 2;
    EXPECT_EQ(f.get_list_select_print("lst", {"Форма 1", 5, "Форма 3"}), 2);
    ASSERT_EQ(windows.shownRows.size(), 3u);
    const std::vector<std::pair<QString, QString>> expected = {
        {"1", "Форма 1"}, {"2", ""}, {"3", "Форма 3"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(sameValue(windows.shownRows[i][0], expected[i].first)) << i;
        EXPECT_TRUE(sameValue(windows.shownRows[i][1], expected[i].second)) << i;
    }
    EXPECT_TRUE(sameValue(windows.shownColumns, "1-2,2"));
    EXPECT_TRUE(windows.shownHeading.isMissing());  // the chooser's own captions
    EXPECT_TRUE(windows.shownCaption.isMissing());

    windows.answer = -1;
    EXPECT_EQ(f.get_list_select_print("lst", {"a"}), 0);
    windows.answer = 0;
    EXPECT_EQ(f.get_list_select_print("lst", {"a"}), 0);

    EXPECT_EQ(f.get_list_select_print("lst", std::vector<XValue>(30, XValue("a"))), 0);
    EXPECT_EQ(windows.shownRows.size(), 26u);
}

TEST_F(Utility, ProgressWithoutArgumentsOnANewWindowMakesAndClosesItUnseen) {
    EXPECT_TRUE(f.progress());
    EXPECT_EQ(windows.opened, 1);
    EXPECT_EQ(windows.shows, 0);
    EXPECT_EQ(windows.live, nullptr);
    EXPECT_EQ(f._form_progress(), nullptr);
}

TEST_F(Utility, ProgressTextsOnlySetAndNumbersShow) {
    EXPECT_TRUE(f.progress(50, "Справочник КБК"));
    ASSERT_NE(windows.live, nullptr);
    ProgressWindowState& w = windows.live->state();
    EXPECT_EQ(w.text1(), "Справочник КБК");
    EXPECT_EQ(w.m_Progress.m_get_procent(), 0);  // a text among them: nothing else
    EXPECT_EQ(windows.shows, 0);

    EXPECT_TRUE(f.progress("Выгрузка <P>%", XValue(), "<P.0>", "шаг", "<0P>"));
    EXPECT_EQ(w.captionMask(), "Выгрузка <P>%");
    EXPECT_EQ(w.text1(), "Справочник КБК");  // not a text: kept
    EXPECT_EQ(w.m_Progress.m_get_text_maska(), "<P.0>");
    EXPECT_EQ(w.text2(), "шаг");
    EXPECT_EQ(w.m_Progress_2.m_get_text_maska(), "<0P>");
    EXPECT_EQ(windows.shows, 0);

    EXPECT_TRUE(f.progress(40, 5));
    EXPECT_EQ(w.m_Progress.m_get_procent(), 40);
    EXPECT_TRUE(w.secondBarVisible());
    EXPECT_EQ(w.m_Progress_2.text(), "05");
    EXPECT_EQ(w.caption(), "Выгрузка 40%");  // the first bar is set last
    EXPECT_EQ(windows.shows, 1);

    EXPECT_TRUE(f.progress(true));
    EXPECT_EQ(w.m_Progress.m_get_procent(), 40);
    EXPECT_FALSE(w.secondBarVisible());
    EXPECT_EQ(windows.shows, 2);

    EXPECT_TRUE(f.progress(false, 60));  // false with a number is no closing
    EXPECT_EQ(w.caption(), "Выгрузка 60%");
    EXPECT_EQ(w.m_Progress.m_get_procent(), 40);

    EXPECT_TRUE(f.progress(false));
    EXPECT_EQ(windows.live, nullptr);
    EXPECT_EQ(windows.opened, 1);
}

TEST_F(Utility, AWindowTheUserClosedIsReplacedOnlyByProgress) {
    f.progess_create_form("Файл <P>%", "Строки", "<P.00> %");
    ASSERT_NE(windows.live, nullptr);
    EXPECT_EQ(windows.live->shows, 1);  // shown at once
    EXPECT_EQ(windows.live->state().caption(), "Файл 0%");
    EXPECT_EQ(windows.live->state().m_Progress.text(), "0,00 %");

    f.progess_set_procent(12.5);
    EXPECT_EQ(windows.live->state().m_Progress.text(), "12,50 %");
    EXPECT_TRUE(f.progess_set_form(5, "Другие строки"));
    EXPECT_EQ(windows.live->state().text1(), "Другие строки");
    EXPECT_EQ(windows.live->state().captionMask(), "Файл <P>%");
    EXPECT_FALSE(f.progess_set_form());

    windows.live->closeByUser();
    f.progess_set_procent(50);
    EXPECT_EQ(windows.live->state().m_Progress.m_get_procent(), 12.5);
    EXPECT_FALSE(f.progess_set_form("x"));
    EXPECT_EQ(windows.opened, 1);

    EXPECT_TRUE(f.progress(30));
    EXPECT_EQ(windows.opened, 2);
    EXPECT_EQ(windows.destroyed, 1);
    EXPECT_EQ(windows.live->state().caption(), "Выполнено 30%...");  // a new one, defaults
    EXPECT_EQ(windows.live->shows, 1);

    // A second create closes the window held before.
    f.progess_create_form();
    EXPECT_EQ(windows.opened, 3);
    EXPECT_EQ(windows.destroyed, 2);
    f.progess_close();
    EXPECT_EQ(windows.live, nullptr);
    f.progess_set_procent(5);  // nothing open: nothing happens
    EXPECT_EQ(windows.opened, 3);
}

TEST_F(Utility, TheExchangeEnginesRunAndTheObjectsReleaseCloseTheWindow) {
    {
        ad_main_functions engine(*db, pub, windows);
        engine.progress("Выгрузка справочника", "Коды доходов");
        const int lines = 4;
        for (int i = 1; i <= lines; ++i) {
            engine.progress(double(i) / lines * 100);
        }
        ASSERT_NE(windows.live, nullptr);
        EXPECT_EQ(windows.live->state().caption(), "Выгрузка справочника");
        EXPECT_EQ(windows.live->state().m_Progress.text(), "100 %");
        EXPECT_EQ(windows.live->shows, lines);
    }
    EXPECT_EQ(windows.live, nullptr);  // released with its owner
    EXPECT_EQ(windows.destroyed, 1);
}

}  // namespace
