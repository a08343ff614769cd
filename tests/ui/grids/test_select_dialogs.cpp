/*
 * Tests the logic of three choice dialogs without opening their windows. form_select_any offers
 * distinct values of a table, form_select_any2 offers rows by key and can also add, overwrite or
 * delete, and form_select_any_arr offers rows of an array. A test builds a form, may select a row
 * in its list, calls a command such as cmdOk and then reads the form's public result. Questions
 * and messages are announced to the scripted answers before the command that raises them.
 */
#include "ui/grids/form_select_any.h"
#include "ui/grids/form_select_any2.h"
#include "ui/grids/form_select_any_arr.h"

#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::grids;

namespace {

// The list's rows as they are shown, a row's cells joined by "|".
QStringList shown(SelectionList& list) {
    // Columns of zero width are included, so the text also shows keys that a user would not see.
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.rows()->columnCount(); ++c) {
            cells << list.text(r, c);
        }
        out << cells.join("|");
    }
    return out;
}

class SelectAny : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->exec(u"CREATE TABLE accs (kod INTEGER, rsch TEXT, c_org INTEGER)"));
        ASSERT_TRUE(db->exec(u"CREATE TABLE names (rsch TEXT, name TEXT)"));
        // The rows are out of order and one is entered twice, so both the sorting and the removal
        // of duplicates become visible. The account of organisation 6 is there for the condition
        // on c_org to leave out.
        for (auto [kod, rsch, org] :
             {std::tuple{10, "40702", 5}, {9, "40701", 5}, {10, "40702", 5}, {11, "40703", 6}}) {
            ASSERT_TRUE(db->exec(u"INSERT INTO accs VALUES (?, ?, ?)", {kod, rsch, org}));
        }
        // Only 40701 gets a name. The other accounts must still be listed, with an empty second
        // cell.
        ASSERT_TRUE(db->exec(u"INSERT INTO names VALUES ('40701', 'Бюджетный')"));
    }
};

TEST_F(SelectAny, TheDistinctValuesInTheirColumns) {
    // The expected cells start with one blank that is not in the data: 40701 is shown as " 40701",
    // and a missing name as a single blank.
    struct Case {
        const char* first;
        const char* second;
        const char* secondTable;
        QStringList rows;
    } cases[] = {
        {"rsch", "", "", {" 40701", " 40702", " 40703"}},
        // Sorted by the first field alone, a number here, not by the joined text.
        {"kod+' '+rsch", "", "", {" 9 40701", " 10 40702", " 11 40703"}},
        {"rsch", "kod", "", {" 40701| 9", " 40702| 10", " 40703| 11"}},
        {"rsch", "name", "names", {" 40701| Бюджетный", " 40702| ", " 40703| "}},
        {"rsch; DROP TABLE accs", "", "", {}},  // not a field: nothing is run
    };
    for (const auto& c : cases) {
        form_select_any form(*db, {}, -1, -1, c.first, "accs", c.second, c.secondTable, "rsch");
        EXPECT_EQ(shown(form.list()), c.rows) << c.first << " " << c.second;
        // An empty second field means one column, not a second empty one.
        EXPECT_EQ(form.widths().size(), QString(c.second).isEmpty() ? 1u : 2u);
    }
    // The refused field text contained a DROP of this very table, so its survival shows that the
    // text never ran.
    EXPECT_TRUE(db->tableExists("accs"));
}

TEST_F(SelectAny, StandsOnTheValueAndReturnsItTrimmed) {
    // The blanks around the value do not keep it from being found. The condition leaves the
    // accounts of organisation 5, that is 40701 and 40702, so the value stands in row 1. Of the
    // two positions, 0 is a real one and -1 means none was given.
    form_select_any form(*db, " 40702 ", 0, -1, "rsch", "accs", {}, {}, {}, {"c_org = ?", {5}},
                         "Счета");
    EXPECT_EQ(shown(form.list()), QStringList({" 40701", " 40702"}));
    EXPECT_EQ(form.list().selected(), 1);
    EXPECT_EQ(form.left(), 0);  // 0 places the window at the main window's corner
    EXPECT_EQ(form.top(), std::nullopt);
    EXPECT_EQ(form.caption(), "Счета");
    EXPECT_TRUE(form.cmdOk());
    EXPECT_TRUE(form.result.m_Flag_SelectAny);
    // The cell reads " 40702"; the blank added for display must not reach the caller.
    EXPECT_EQ(form.result.m_String_SelectAny, "40702");

    form_select_any missing(*db, "99999", -1, -1, "rsch", "accs");
    // A value that is not listed puts the selection on the first row. With an empty list there is
    // no row to stand on, the selection is -1 and cmdOk refuses.
    EXPECT_EQ(missing.list().selected(), 0);
    form_select_any none(*db, {}, -1, -1, "rsch", "accs", {}, {}, {}, {"c_org = ?", {7}});
    EXPECT_EQ(none.list().selected(), -1);
    EXPECT_FALSE(none.cmdOk());
    EXPECT_FALSE(none.result.m_Flag_SelectAny);
    // The cursor goes with the dialog.
    const QString cursor = none.list().cursor();
    {
        // The inner block ends this form's life before the cursors are counted.
        form_select_any gone(*db, {}, -1, -1, "rsch", "accs");
        EXPECT_TRUE(db->cursorExists(gone.list().cursor()));
    }
    // The three forms still alive, form, missing and none, hold one cursor each.
    EXPECT_EQ(db->cursorNames().filter("tmp_cursor_SelectAny").size(), 3);
}

class Templates : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Organisation -1 marks a common template, which the condition in templates() admits
        // beside those of organisation 5. Templates 2 and 3 have equal use, so their names decide
        // the order. Template 4 has the highest use but belongs to organisation 6 and must not
        // appear.
        for (auto [id, name, org, used] : {std::tuple{1, "Общий", -1, 0},
                                           {2, "Аванс", 5, 3},
                                           {3, "Зарплата", 5, 3},
                                           {4, "Чужой", 6, 9}}) {
            ASSERT_TRUE(db->insert(
                u"RF_ZayvkaTemplate",
                {{"ID", id}, {"cNameTemplate", name}, {"ID_Org", org}, {"iRang", used}}));
        }
    }
    // In the sort list true means descending, so the most used come first, and the names then
    // ascend. Name entry goes to entry() below instead of a window, and the form keeps a callback
    // into this fixture.
    form_select_any2 templates(const XValue& value = {}) {
        return form_select_any2(*db, ui, value, {}, {}, "ID", "cNameTemplate", "RF_ZayvkaTemplate",
                                {}, {}, {}, {"ID_Org = ? OR ID_Org = -1", {5}},
                                {{"iRang", true}, {"cNameTemplate", false}}, true, {},
                                [this](auto&&... a) { return entry(a...); });
    }
    EnterStringResult entry(const QString& caption, const EnterStringResult& start) {
        // Records the caption and the proposed text of each request. Queued entries are used up
        // first, then answer is given every time; left at its default, it counts as a cancelled
        // entry.
        asked << caption + "|" + start.m_NewString;
        return typed.isEmpty() ? answer : typed.takeFirst();
    }

    test::ScriptedAnswers answers;
    QStringList asked;
    EnterStringResult answer;
    QList<EnterStringResult> typed;  // the entries given in turn, before `answer`
};

TEST_F(Templates, ListedByUseThenByNameWithTheKeyHidden) {
    // The value is text while the key column is a number, yet "3" is found in row 1, after
    // template 2.
    form_select_any2 form = templates("3");
    EXPECT_EQ(shown(form.list()), QStringList({"2| Аванс", "3| Зарплата", "1| Общий"}));
    EXPECT_EQ(form.widths(), std::vector<int>({0, 485}));
    EXPECT_EQ(form.list().selected(), 1);
    EXPECT_TRUE(form.cmdOk());
    EXPECT_EQ(form.result.m_Number_SelectAny, 3);
    EXPECT_TRUE(form.result.m_Flag_SelectAny);
    EXPECT_FALSE(form.result.m_FlagString);

    form_select_any2 over = templates();
    over.list().select(0);
    // Overwriting sets both flags: a template was chosen and there is something to store under it.
    // A plain choice with cmdOk leaves m_FlagString unset.
    EXPECT_TRUE(over.m_BtUpdate());
    EXPECT_EQ(over.result.m_Number_SelectAny, 2);
    EXPECT_TRUE(over.result.m_Flag_SelectAny && over.result.m_FlagString);
}

TEST_F(Templates, ANewTemplateIsNamedInTheEntryDialog) {
    form_select_any2 cancelled = templates();
    EXPECT_TRUE(cancelled.m_BtAdd());  // closes either way
    EXPECT_EQ(asked, QStringList({"Введите имя шаблона|Новый шаблон"}));
    EXPECT_FALSE(cancelled.result.m_FlagString);
    EXPECT_FALSE(cancelled.result.m_Flag_SelectAny);

    answer = {true, "Новый шаблон"};  // the proposal confirmed as it is
    form_select_any2 added = templates();
    // The flag is raised beforehand to show that adding clears it: a new name is not a choice of
    // an existing row.
    added.result.m_Flag_SelectAny = true;
    EXPECT_TRUE(added.m_BtAdd());
    EXPECT_TRUE(added.result.m_FlagString);
    EXPECT_FALSE(added.result.m_Flag_SelectAny);
    EXPECT_EQ(added.result.m_NewString, "Новый шаблон");
}

// A name longer than the table keeps is refused with a word and asked again on the text typed,
// not handed on to be stored cut; a name of the full width, trailing blanks aside, passes.
TEST_F(Templates, ANameLongerThanTheTableKeepsIsAskedAgain) {
    // The limit is 50 characters. One more letter makes 51 and is refused; two trailing blanks
    // make 52 but are not counted.
    const QString full(50, u'я');
    typed = {{true, full + u'ю'}, {true, full + "  "}};
    answers.expect("Имя шаблона не может быть длиннее 50 знаков.");
    form_select_any2 form = templates();
    EXPECT_TRUE(form.m_BtAdd());
    EXPECT_TRUE(answers.finished());
    // The second request proposes the refused text, not the default name, so the user can shorten
    // what was typed.
    EXPECT_EQ(asked, QStringList({"Введите имя шаблона|Новый шаблон",
                                  "Введите имя шаблона|" + full + u'ю'}));
    EXPECT_TRUE(form.result.m_FlagString);
    // The blanks are ignored only for the length check; the name is handed on as typed.
    EXPECT_EQ(form.result.m_NewString, full + "  ");

    // Esc after the refusal leaves the flags as they were.
    typed = {{true, full + u'ю'}, {false, full + u'ю'}};
    answers.expect("Имя шаблона не может быть длиннее 50 знаков.");
    form_select_any2 cancelled = templates();
    EXPECT_TRUE(cancelled.m_BtAdd());
    EXPECT_FALSE(cancelled.result.m_FlagString);
}

TEST_F(Templates, DeletingKeepsTheCommonTemplatesAndMovesToTheNextRow) {
    form_select_any2 form = templates();
    // The list is 2, 3, 1, so row 2 is template 1 of organisation -1. It is refused with a message
    // before any question is asked.
    form.list().select(2);  // the common one
    answers.expect("Данная запись не может быть удалена");
    EXPECT_FALSE(form.cmdDelete());
    // Row 0 is template 2. Answering no returns false and leaves the row, so the same selection
    // can be deleted next.
    form.list().select(0);
    answers.expect("Удалить запись ?", ui::kAnswerNo);
    EXPECT_FALSE(form.cmdDelete());
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    EXPECT_TRUE(form.cmdDelete());
    EXPECT_EQ(shown(form.list()), QStringList({"3| Зарплата", "1| Общий"}));
    EXPECT_EQ(form.list().selected(), 0);  // the row that took its place
    // Four templates less one. The count includes template 4, which this list does not show.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RF_ZayvkaTemplate")->integer(), 3);
    EXPECT_EQ(answers.shown()[0].caption, "Оповещение:");

    // The last row deleted: the new last row; the only row: nothing chosen.
    ASSERT_TRUE(db->exec(u"UPDATE RF_ZayvkaTemplate SET ID_Org = 5"));
    // With every row moved to organisation 5 no template is common any more, so template 1 can be
    // deleted too. Removing template 4 leaves two rows, 3 and then 1.
    ASSERT_TRUE(db->exec(u"DELETE FROM RF_ZayvkaTemplate WHERE ID = 4"));
    form_select_any2 last = templates();
    ASSERT_EQ(last.list().rowCount(), 2);
    last.list().select(1);
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    EXPECT_TRUE(last.cmdDelete());
    EXPECT_EQ(last.list().selected(), 0);
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    EXPECT_TRUE(last.cmdDelete());
    EXPECT_EQ(last.list().rowCount(), 0);
    EXPECT_EQ(last.list().selected(), -1);
    // With nothing selected, a message replaces the question and the command returns false.
    answers.expect("Не выбрана запись для удаления");
    EXPECT_FALSE(last.cmdDelete());
    EXPECT_FALSE(last.cmdOk());
}

TEST(SelectFromArray, ReturnsTheFirstColumnTrimmedWhateverIsShown) {
    // The keys carry a leading blank, yet the value "2" finds " 2" in row 1, and the result comes
    // back as "2".
    const SelectArray variants = {{" 1", "   Приходный ордер"}, {" 2", "   Расходный ордер"}};
    form_select_any_arr form({}, {}, variants, 2, "0,500", "2");
    EXPECT_EQ(form.widths(), std::vector<int>({0, 500}));
    // One blank is put before the shown text, so the three in the array become four.
    EXPECT_EQ(form.rows().data(form.rows().index(1, 1)).toString(), "    Расходный ордер");
    EXPECT_EQ(form.selected(), 1);
    EXPECT_TRUE(form.cmdOk());
    EXPECT_EQ(form.result.m_String_SelectAny, "2");

    // As in the other dialogs, an unlisted value falls back to the first row and an empty list has
    // no selection.
    form_select_any_arr missing({}, {}, variants, 2, "0,500", "7");
    EXPECT_EQ(missing.selected(), 0);
    form_select_any_arr empty({}, {}, {}, 2, "0,500", {});
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_FALSE(empty.cmdOk());
}

TEST(SelectFromArray, PlacedAtItsTopAndLeftInsideTheMainWindowOrCentred) {
    const QSize main(1000, 700);
    // The arguments are top, then left, while the expected point is x, then y. With no size given
    // the window is 520 wide for a 500 column, and 7 is kept free at the right: left 900 becomes
    // 1000 - 520 - 7 = 473. At the bottom 26 is kept free: top 650 with height 200 becomes 700 -
    // 200 - 26 = 474. Negative positions become 0.
    struct Case {
        XValue top, left, height, width;
        std::optional<QPoint> at;
    } cases[] = {
        {100, 200, {}, {}, QPoint(200, 100)},
        {100, 900, {}, {}, QPoint(1000 - 520 - 7, 100)},
        {650, 100, 200, 400, QPoint(100, 700 - 200 - 26)},
        {-5, -5, {}, {}, QPoint(0, 0)},
        {false, 900, {}, {}, std::nullopt},  // no top: centred whatever the left
        {{}, 900, {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        form_select_any_arr form(c.top, c.left, {{"1", "a"}}, 2, "0,500", {}, c.height, c.width);
        EXPECT_EQ(form.place(main), c.at);
    }
}

}  // namespace
