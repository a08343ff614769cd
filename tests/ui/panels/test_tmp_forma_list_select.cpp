/*
 * Checks the list chooser in three layers: reading the text that names columns and widths, writing
 * values as fixed-width text, and the state that joins both into rows with a selection and a
 * result. Rows and columns are counted from 1, and a width of 0 means the text is kept whole. The
 * state answers through G_Return with the number of the chosen row, or -1 when cancelled.
 */
#include "ui/panels/tmp_forma_list_select.h"

#include "platform/ui/ui.h"
#include "support/testsupport.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;
using vorn::shell::XValue;

namespace {

TEST(ListColumns, ItemsNumbersAndWidths) {
    struct Case {
        XValue list;
        std::vector<ListColumn> columns;
    };
    // Each item is a column with an optional width after a dash: "1-2,2" gives column 1 cut or
    // padded to 2 and column 2 without a width. A list that yields no item falls back to column 1.
    const Case cases[] = {
        {"1-10,3-15,4,5", {{1, 10}, {3, 15}, {4, 0}, {5, 0}}},
        {"1-2,2", {{1, 2}, {2, 0}}},
        {"2 3-4 ,, 5", {{2, 0}, {3, 4}, {5, 0}}},  // blanks separate too; empty items are none
        {",,,", {{1, 0}}},
        {"", {{1, 0}}},
        {"0-5,-3", {{1, 5}, {1, 3}}},  // column 0 or none is column 1
        {"3-0,4-", {{3, 0}, {4, 0}}},  // width 0 or none is no width
        {"x-y", {{1, 0}}},
        {3, {{3, 0}}},  // a plain number: the one column to show
        {0, {{1, 0}}},
        {XValue(), {{1, 0}}},
        {true, {{1, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseListColumns(c.list), c.columns) << testing::PrintToString(c.list);
    }
}

TEST(ListColumns, ValuesAsTheListWritesThem) {
    struct Case {
        XValue value;
        int width;
        QString text;
    };
    // A positive width pads with blanks or cuts: "7" at 2 becomes "7 ", and "Длинный" at 3 becomes
    // "Дли". Widths 0 and -2 change nothing. Null, no value and a date with a time all give the
    // same dashes.
    const Case cases[] = {
        {"Отчёт", 0, "Отчёт"},
        {4, 0, "4"},
        {-12, 0, "-12"},
        {2.5, 0, "2,5"},
        {2.006, 0, "2,006"},
        {1.0 / 3, 0, "0,3333333333"},  // ten decimals at most
        {Money::fromUnits(150), 0, "1,5"},
        {QDate(2024, 3, 4), 0, "04/03/24"},
        {true, 0, "да "},
        {false, 0, "нет"},
        {nullptr, 0, " --- "},
        {XValue(), 0, " --- "},
        {QDateTime(QDate(2024, 3, 4), QTime(9, 0)), 0, " --- "},
        {"7", 2, "7 "},
        {"Длинный", 3, "Дли"},
        {12345, 3, "123"},
        {"abc", -2, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listValueText(c.value, c.width), c.text) << testing::PrintToString(c.value);
    }
}

// The third column mixes a number, a logical and a date, so one list can show how each type is
// written.
const ListArray kVariants = {
    {"1", "Отчёт за месяц", 2.5},
    {"2", "Сводка", true},
    {"3", "Акт", QDate(2024, 3, 4)},
};

TEST(ListSelectState, FillsTheListedColumnsAndSelectsTheFirstRow) {
    ListSelectState s(kVariants, "1-2,2");
    EXPECT_EQ(s.columnCount(), 2);
    ASSERT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.rows()[0], QStringList({"1 ", "Отчёт за месяц"}));
    EXPECT_EQ(s.rows()[2], QStringList({"3 ", "Акт"}));
    EXPECT_EQ(s.selected(), 1);
    // The first row is longest: 2 characters for the padded "1 " plus 14 for the title, with
    // nothing counted between columns.
    EXPECT_EQ(s.longestRow(), 16);
    EXPECT_EQ(s.caption(), "Список выбора:");
    EXPECT_EQ(s.heading(), "Версия отчёта:");

    ListSelectState third(kVariants, "3,1");
    EXPECT_EQ(third.rows()[0], QStringList({"2,5", "1"}));
    EXPECT_EQ(third.rows()[1], QStringList({"да ", "2"}));
    EXPECT_EQ(third.rows()[2], QStringList({"04/03/24", "3"}));

    ListSelectState plain(kVariants, ",,");
    EXPECT_EQ(plain.columnCount(), 1);
    EXPECT_EQ(plain.rows()[1], QStringList({"2"}));
}

TEST(ListSelectState, RowsEndWithTheFirstThatLacksTheFirstListedColumn) {
    const ListArray ragged = {{"a", "b"}, {"c", "d"}, {"e"}, {"f", "g"}};
    // The third row has no column 2, so the list stops after two rows and the fourth is left out
    // although it has one. By column 1 all four rows count.
    ListSelectState byTwo(ragged, "2");
    EXPECT_EQ(byTwo.rowCount(), 2);
    ListSelectState byOne(ragged, "1,2");
    ASSERT_EQ(byOne.rowCount(), 4);
    EXPECT_EQ(byOne.rows()[2], QStringList({"e", " --- "}));  // a later column it lacks
    ListSelectState empty(ListArray{}, "1");
    EXPECT_EQ(empty.rowCount(), 0);
    // With no rows the selection is 0, which is no row's number.
    EXPECT_EQ(empty.selected(), 0);
}

TEST(ListSelectState, CaptionsGivenAsNonEmptyTextsReplaceTheDefaults) {
    ListSelectState given(kVariants, 2, "Формы:", "Печать");
    EXPECT_EQ(given.heading(), "Формы:");
    EXPECT_EQ(given.caption(), "Печать");
    // An empty heading and a caption that is a number both leave the default texts in place.
    ListSelectState kept(kVariants, 2, "", 5);
    EXPECT_EQ(kept.heading(), "Версия отчёта:");
    EXPECT_EQ(kept.caption(), "Список выбора:");
}

TEST(ListSelectState, SelectionAndTheResult) {
    ListSelectState s(kVariants, "1-2,2");
    EXPECT_TRUE(s.m_item_select(3));
    EXPECT_EQ(s.selected(), 3);
    s.m_item_select(1);
    // With three rows, 4 and 0 are out of range, and the text "2" is not taken as a number. Each
    // refusal leaves row 1 selected.
    for (const XValue& wrong : {XValue(4), XValue(0), XValue("2"), XValue()}) {
        EXPECT_FALSE(s.m_item_select(wrong)) << testing::PrintToString(wrong);
        EXPECT_EQ(s.selected(), 1);
    }
    // Selecting a row does not write the result; choose does, putting 2 over the caller's 7, and
    // cancel then puts -1.
    s.G_Return = 7;  // as the caller set it
    s.m_item_select(2);
    s.choose();
    EXPECT_EQ(s.G_Return, 2);
    s.cancel();
    EXPECT_EQ(s.G_Return, -1);
}

TEST(ListSelectState, AddlistWritesANewRowARowsFirstColumnOrACell) {
    ListSelectState s(ListArray{}, "1,2");
    // The arguments are value, width, row and column, and the answer is the length of the text
    // written. Without a row the value starts a new one; with a row alone it replaces the first
    // column, so "x" takes the place of "первая".
    EXPECT_EQ(s.m_addlist("первая"), 6);
    EXPECT_EQ(s.m_addlist(42, 5), 5);  // a new row: "42   "
    EXPECT_EQ(s.m_addlist("x", XValue(), 1), 1);
    // Width 0 keeps "нет" whole, hence 3. Row 2 had a single column, and this call adds its
    // second.
    EXPECT_EQ(s.m_addlist(false, 0, 2, 2), 3);
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.rows()[0], QStringList({"x"}));
    EXPECT_EQ(s.rows()[1], QStringList({"42   ", "нет"}));
}

TEST(ListSelectState, WithoutAnArrayTheUserIsToldAndNoChooserOpens) {
    test::ScriptedAnswers answers;
    // The expected message is registered before open is called, since open shows it at once and
    // then returns no state.
    answers.expect("!!! Введите имя массива !!!");
    EXPECT_FALSE(ListSelectState::open(ui::installedOne(), nullptr, "1").has_value());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(ui::iconOf(answers.shown()[0].flags), ui::kIconStop);
    EXPECT_EQ(answers.shown()[0].caption, "Ошибка:");

    const auto opened = ListSelectState::open(ui::installedOne(), &kVariants, "1");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->rowCount(), 3);
}

}  // namespace
