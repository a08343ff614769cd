/*
 * Tests the grid panel's state without a widget: the calls a view would make (clicked,
 * findTextEdited, gridKey, rowChanged) are made directly, and the results are read from the model,
 * the database and the scripted message boxes. A test first sets the hooks, then calls Init, which
 * runs the query and fills the grid; later rebuilds go through m_updategrid and ask the query hook
 * again. Expected boxes have to be scripted before the click that raises them. The Older flavour
 * is compared with the default one where the two differ.
 */
#include "ui/panels/m_grid_panel.h"

#include "platform/ui/scriptedui.h"
#include "shell/shell_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vorn;
using namespace vorn::panels;
using Flavour = GridPanelState::Flavour;
using Button = GridPanelState::Button;

namespace {

// The lines of document 10, their sub-lines, and a line of another document. The names hold
// the signs that a filter must take literally: quotes, a per cent sign, an underscore.
class GridPanel : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE lines (c_tab INTEGER PRIMARY KEY, id_doc INTEGER, kod TEXT, im TEXT,
                                summa REAL, dat TEXT, fl INTEGER);
            INSERT INTO lines VALUES (1, 10, 'A1', 'Альфа "в кавычках"', 100.5, '2024-03-01', 1),
                                     (2, 10, 'B2', 'Бета 50%', 0, '2023-12-31', 0),
                                     (3, 10, 'C3', 'Гамма_x', 7, '', 0),
                                     (4, 11, 'D4', 'Чужая', 1, '2024-01-01', 1);
            CREATE TABLE sublines (c_tab INTEGER PRIMARY KEY, id_line INTEGER);
            INSERT INTO sublines VALUES (1, 1), (2, 1), (3, 2);
        )"));
        // The select text starts after the word SELECT, and its ID column is the key that Init,
        // m_updategrid and row.key() work with. The hook reads doc at each call, so a test can
        // point the panel at another document before Init.
        panel.m_cTableSelect = [this] {
            return BoundSql{
                "kod, im, summa, dat, fl, c_tab AS ID FROM lines WHERE id_doc = ? "
                "ORDER BY kod",
                {doc}};
        };
        panel.m_cColumnName = "Код,Наименование,Сумма,Дата,Флаг";
        // fl is a plain integer in the table; named here, it is filtered by its logical wording
        // instead of 1 and 0.
        panel.logicalColumns = {"fl"};
    }

    // The codes of the rows the grid shows, in order.
    QStringList shownCodes() {
        QStringList out;
        for (int r = 0; r < panel.model().rowCount(); ++r) {
            out << panel.model().value(r, "kod").text();
        }
        return out;
    }
    QString currentCode() { return panel.current()["kod"].text(); }
    QStringList headers() {
        QStringList out;
        for (int c = 0; c < panel.model().columnCount(); ++c) {
            out << panel.model().headerData(c, Qt::Horizontal).toString().trimmed();
        }
        return out;
    }
    // An aggregate without GROUP BY gives one row even over an empty table, so there is a value to
    // dereference.
    std::int64_t count(const char* sql) { return db->scalar(QString::fromUtf8(sql))->integer(); }
    // Sets the three hooks a delete needs: the row itself, its dependent rows and the permission.
    // The schema declares no foreign key between the two tables, so sublines go only because
    // m_cTableDelet1 names them.
    void deleteLines() {
        panel.m_cTableDelet = [](const PanelRow& row) {
            return PanelDelete::from("lines", {"c_tab = ?", {row["ID"]}});
        };
        panel.m_cTableDelet1 = [](const PanelRow& row) {
            return PanelDelete::from("sublines", {"id_line = ?", {row["ID"]}});
        };
        panel.m_cTableDeletIF = [](const PanelRow&) { return DeletePermission::always(); };
    }

    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    GridPanelState panel{*db, vars, f, ui};
    int doc = 10;
};

TEST_F(GridPanel, NumbersTheRowsOfTheQueryInItsOrderAndSelectsTheFirst) {
    ASSERT_TRUE(panel.Init());
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2", "C3"}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(panel.model().value(r, GridPanelState::kRowNumber).integer(), r + 1);
    }
    EXPECT_EQ(currentCode(), "A1");
    EXPECT_EQ(headers(), (QStringList{"№", "Код", "Наименование", "Сумма", "Дата", "Флаг"}));
    // The amounts take the mask of their decimals, zero shows blank, the row number is whole.
    EXPECT_EQ(panel.model().cellText(0, 3).trimmed(), "100,50");
    // Column 0 is the row number, so the sum, third in the query, is column 3.
    EXPECT_EQ(panel.model().cellText(1, 3), "");
    EXPECT_EQ(panel.model().cellText(0, 0).trimmed(), "1");
    EXPECT_TRUE(panel.m_cNameCursor.startsWith("Cur_CurInfoPrib_"));
    EXPECT_TRUE(panel.panelEnabled());
    EXPECT_FALSE(panel.errorShown());
}

struct CaptionCase {
    const char* captions;
    // -99 means that the test leaves m_iTableCount as constructed; countAfter is the count with
    // the number column in it, if one was added.
    int count;
    Flavour flavour;
    QStringList headers;
    int countAfter;
};

class GridPanelCaptions : public GridPanel, public testing::WithParamInterface<CaptionCase> {};

TEST_P(GridPanelCaptions, PutTheNumberCaptionInFrontOnlyWhenNoCaptionHoldsIt) {
    const CaptionCase& c = GetParam();
    GridPanelState p(*db, vars, f, ui, c.flavour);
    p.m_cTableSelect = panel.m_cTableSelect;
    p.m_cColumnName = c.captions;
    if (c.count != -99) {
        p.m_iTableCount = c.count;
    }
    p.Init();
    QStringList shown;
    for (int col = 0; col < p.model().columnCount(); ++col) {
        shown << p.model().headerData(col, Qt::Horizontal).toString().trimmed();
    }
    EXPECT_EQ(shown, c.headers);
    EXPECT_EQ(p.m_iTableCount, c.countAfter);
    p.m_updategrid();  // a second rebuild finds the caption there and raises nothing
    EXPECT_EQ(p.m_iTableCount, c.countAfter);
}

// Without a count the default flavour takes it from the captions: "Дата,Сумма" gives 2, and the
// number column makes it 3. "Сумма № п/п" already holds the sign, so nothing is added and the
// count stays 2. A given count wins over the captions: 4 over two captions leaves two blank
// headers, 5 columns in all, and 1 over three captions keeps the first alone, 2 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPanelCaptions,
    testing::Values(CaptionCase{"Дата,Сумма", -99, Flavour::Panel, {"№", "Дата", "Сумма"}, 3},
                    CaptionCase{
                        "Дата,Сумма № п/п", -99, Flavour::Panel, {"Дата", "Сумма № п/п"}, 2},
                    CaptionCase{"Код,Имя", 4, Flavour::Panel, {"№", "Код", "Имя", "", ""}, 5},
                    CaptionCase{"Код,Имя,Сумма", 1, Flavour::Panel, {"№", "Код"}, 2},
                    // The older twin never derives the count: left at 0 it shows the number alone.
                    CaptionCase{"Код,Имя", -99, Flavour::Older, {"№"}, 1},
                    CaptionCase{"Дата постановки на учёт,Дата снятия",
                                2,
                                Flavour::Older,
                                {"№", "Дата постановки на учёт", "Дата снятия"},
                                3}));

TEST_F(GridPanel, AnEmptyQueryDisablesThePanelAndTheOlderTwinOnlyEmptiesItsGrid) {
    panel.m_cTableSelect = {};
    panel.Init();
    EXPECT_FALSE(panel.panelEnabled());
    EXPECT_TRUE(panel.errorShown());
    EXPECT_EQ(panel.model().rowCount(), 0);

    GridPanelState older(*db, vars, f, ui, Flavour::Older);
    older.Init();
    EXPECT_TRUE(older.panelEnabled());
    EXPECT_FALSE(older.errorShown());
    EXPECT_EQ(older.model().rowCount(), 0);
    EXPECT_EQ(older.model().columnCount(), 0);

    // The next rebuild with a query enables the panel again.
    panel.m_cTableSelect = older.m_cTableSelect = [] {
        return BoundSql{"kod, c_tab AS ID FROM lines", {}};
    };
    panel.m_updategrid();
    EXPECT_TRUE(panel.panelEnabled());
    EXPECT_FALSE(panel.errorShown());
    // The new query has no WHERE, so the line of document 11 is counted too.
    EXPECT_EQ(panel.model().rowCount(), 4);
}

struct FilterCase {
    const char* text;
    QStringList kept;
};

class GridPanelFilter : public GridPanel, public testing::WithParamInterface<FilterCase> {};

TEST_P(GridPanelFilter, KeepsTheRowsInWhichEveryWordIsFoundLiterally) {
    panel.Init();
    panel.findTextEdited(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(shownCodes(), GetParam().kept);
    // When nothing is kept, value(0) is an empty string, which equals the code read with no
    // current row.
    EXPECT_EQ(currentCode(), GetParam().kept.value(0));
}

// Every word has to occur somewhere in the row, in whichever column: for "альфа 100,5" the name
// gives the first and the sum, read as 100,50, the second. "альфа бета" keeps nothing, as the two
// stand in different rows. "a_" would find A1 if the underscore stood for any character; taken
// literally it finds nothing. The date 2024-03-01 is found in its short form 01.03.24 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPanelFilter,
    testing::Values(FilterCase{"  ", {"A1", "B2", "C3"}}, FilterCase{"АЛЬФА", {"A1"}},
                    // Two words, found in two columns of one row.
                    FilterCase{"альфа 100,5", {"A1"}}, FilterCase{"альфа бета", {}},
                    // Signs that a pattern would read are plain text here.
                    FilterCase{"\"в", {"A1"}}, FilterCase{"50%", {"B2"}}, FilterCase{"%", {"B2"}},
                    FilterCase{"_x", {"C3"}}, FilterCase{"a_", {}}, FilterCase{"'", {}},
                    // A false logical reads as "нет"; a year of a date as four digits.
                    FilterCase{"нет", {"B2", "C3"}}, FilterCase{".t.", {"A1"}},
                    FilterCase{"2023", {"B2"}}, FilterCase{"01.03.24", {"A1"}},
                    // The row number is a number column like the others.
                    FilterCase{"2,0", {"B2"}}));

TEST_F(GridPanel, FilterAndSearchTakeYoAsYeWhicheverIsTypedOrStored) {
    ASSERT_TRUE(
        db->exec(u"INSERT INTO lines VALUES (5, 10, 'E5', 'Ёлка Фёдорова', 1, '', 0), "
                 u"(6, 10, 'F6', 'ФЕДОРОВ', 1, '', 0)"));
    panel.Init();
    panel.findTextEdited("федоров");
    EXPECT_EQ(shownCodes(), (QStringList{"E5", "F6"}));
    panel.findTextEdited("ЕЛКА");
    EXPECT_EQ(shownCodes(), (QStringList{"E5"}));
    panel.modeClicked();
    EXPECT_EQ(panel.modeCaption(), "Поиск:");
    // Search compares the beginning of a value: Фёдорова stands second in its name, so E5 is
    // passed over and F6 is found.
    panel.findTextEdited("фё");
    EXPECT_EQ(panel.findText(), "фё");
    EXPECT_EQ(currentCode(), "F6");
    panel.findTextEdited("ел");
    EXPECT_EQ(currentCode(), "E5");
}

TEST_F(GridPanel, TheFilterStaysOverARebuildAndTheOlderTwinDropsIt) {
    panel.Init();
    panel.findTextEdited("бета");
    panel.m_updategrid();
    EXPECT_EQ(panel.findText(), "бета");
    EXPECT_EQ(shownCodes(), (QStringList{"B2"}));

    GridPanelState older(*db, vars, f, ui, Flavour::Older);
    older.m_cTableSelect = panel.m_cTableSelect;
    // Older takes the count as given; at 0 only the number column would exist and there would be
    // no names to filter.
    older.m_iTableCount = 5;
    older.Init();
    older.findTextEdited("бета");
    EXPECT_EQ(older.model().rowCount(), 1);
    older.m_updategrid();
    EXPECT_EQ(older.findText(), "бета");
    EXPECT_EQ(older.model().rowCount(), 3);
}

TEST_F(GridPanel, SearchGoesToTheFirstRowThatBeginsWithTheTextAndTakesBackWhatFindsNothing) {
    panel.Init();
    panel.modeClicked();
    EXPECT_EQ(panel.modeCaption(), "Поиск:");
    panel.findTextEdited("г");
    EXPECT_EQ(currentCode(), "C3");
    EXPECT_EQ(panel.model().rowCount(), 3);  // nothing hidden
    // No value begins with "гz", so the last character is taken back and the cursor is put after
    // the one that stays.
    panel.findTextEdited("гz");
    EXPECT_EQ(panel.findText(), "г");
    EXPECT_EQ(panel.findCursor(), 1);
    panel.findTextEdited("z");
    EXPECT_EQ(panel.findText(), "z");  // a single character stays
    // Numbers and the row number are never searched.
    panel.findTextEdited("100");
    // One character is taken back per edit, with no second look: "10" finds nothing either and
    // still stays.
    EXPECT_EQ(panel.findText(), "10");

    GridPanelState older(*db, vars, f, ui, Flavour::Older);
    older.m_cTableSelect = panel.m_cTableSelect;
    older.m_iTableCount = 5;
    older.Init();
    older.modeClicked();
    older.findTextEdited("z");
    EXPECT_EQ(older.findText(), "");
}

TEST_F(GridPanel, KeysInTheGridEditTheFindText) {
    panel.Init();
    // The result tells whether the panel used the key. A space is not taken into an empty find
    // text.
    EXPECT_FALSE(panel.gridKey(Qt::Key_Space, " ", Qt::NoModifier));
    EXPECT_TRUE(panel.gridKey(Qt::Key_Backspace, {}, Qt::NoModifier));
    EXPECT_EQ(panel.findText(), "");
    // Shift is part of typing a capital, while a key with Ctrl is not used; the key's text is what
    // enters the box, not its code.
    EXPECT_TRUE(panel.gridKey(Qt::Key_G, "Г", Qt::ShiftModifier));
    EXPECT_FALSE(panel.gridKey(Qt::Key_A, "a", Qt::ControlModifier));
    EXPECT_EQ(panel.findText(), "Г");
    EXPECT_EQ(shownCodes(), (QStringList{"C3"}));
    EXPECT_TRUE(panel.gridKey(Qt::Key_Backspace, {}, Qt::NoModifier));
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2", "C3"}));
}

TEST_F(GridPanel, AddAndEditOpenTheirFormsAndSelectTheRowTheyReport) {
    std::vector<std::pair<std::int64_t, bool>> edits;
    std::optional<int> addAnswer;
    panel.m_cTableAdd = [&](const PanelRow&) {
        db->exec(u"INSERT INTO lines VALUES (7, 10, 'AA', 'Новая', 1, '', 0)");
        return addAnswer;
    };
    panel.m_cTableEdit = [&](const PanelRow& row, bool asNew) -> std::optional<int> {
        edits.emplace_back(vars.G_Return, asNew);
        // The panel puts the current key into G_Return before it opens the form, so a form that
        // sets nothing still names the edited row.
        EXPECT_EQ(row.key(), vars.G_Return);
        return std::nullopt;  // the form leaves G_Return as the panel set it
    };
    panel.Init(2);
    EXPECT_EQ(currentCode(), "B2");

    addAnswer = 7;
    panel.clicked(Button::Add);
    // AA sorts after A1, so the new row is second: it is found by its key, not its place.
    EXPECT_EQ(currentCode(), "AA");
    EXPECT_EQ(vars.G_Return, 7);

    // The add hook inserts key 7 at every call; without this the second insert would break the
    // primary key.
    db->exec(u"DELETE FROM lines WHERE c_tab = 7");
    panel.m_updategrid(3);
    addAnswer = -1;  // cancelled: the row that was current stays
    panel.clicked(Button::Add);
    EXPECT_EQ(currentCode(), "C3");

    panel.clicked(Button::Edit);
    panel.gridDoubleClicked();
    // Init leaves Copy off even with an edit hook, so its word has to switch it on.
    panel.m_button_visible("3");
    panel.clicked(Button::Copy);
    // All three go through m_cTableEdit on row 3; the flag true marks the copy.
    EXPECT_EQ(edits,
              (std::vector<std::pair<std::int64_t, bool>>{{3, false}, {3, false}, {3, true}}));
    EXPECT_EQ(currentCode(), "C3");
}

TEST_F(GridPanel, AnEmptyGridEditsAndDeletesNothingButStillAdds) {
    // No line has document 99, so the query runs and gives no rows, unlike a missing query, which
    // disables the panel.
    doc = 99;
    int adds = 0;
    int editsRun = 0;
    panel.m_cTableAdd = [&](const PanelRow&) -> std::optional<int> {
        ++adds;
        return -1;
    };
    panel.m_cTableEdit = [&](const PanelRow&, bool) -> std::optional<int> {
        ++editsRun;
        return -1;
    };
    deleteLines();
    panel.Init();
    EXPECT_EQ(panel.model().rowCount(), 0);
    panel.clicked(Button::Edit);
    panel.clicked(Button::Copy);
    panel.clicked(Button::Delete);  // no question: there is no row
    panel.clicked(Button::Add);
    EXPECT_EQ(editsRun, 0);
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(count("SELECT count(*) FROM lines"), 4);
}

TEST_F(GridPanel, HooksThatAnswerTrueReplaceTheStandardActions) {
    int standard = 0;
    bool handled = true;
    panel.m_cTableEdit = [&](const PanelRow&, bool) -> std::optional<int> {
        ++standard;
        return std::nullopt;
    };
    panel.m_buton_edit = [&] { return handled; };
    // False passes the double click on to the edit action.
    panel.m_grid_dbclick = [&] { return false; };
    panel.Init();
    panel.clicked(Button::Edit);
    panel.gridDoubleClicked();  // the edit button's action, hook first
    EXPECT_EQ(standard, 0);
    handled = false;
    panel.gridDoubleClicked();
    EXPECT_EQ(standard, 1);

    // The older twin has no hooks.
    GridPanelState older(*db, vars, f, ui, Flavour::Older);
    older.m_cTableSelect = panel.m_cTableSelect;
    older.m_cTableEdit = panel.m_cTableEdit;
    older.m_buton_edit = [] { return true; };
    older.Init();
    older.clicked(Button::Edit);
    EXPECT_EQ(standard, 2);
}

TEST_F(GridPanel, TheRowHooksAndTheMenuHearOfTheCurrentRow) {
    QStringList seen;
    panel.m_grid_update_item = [&] { seen << currentCode(); };
    std::vector<int> keys;
    panel.m_grild_keypress = [&](int key, Qt::KeyboardModifiers) { keys.push_back(key); };
    QString menuRow;
    panel.m_cTableMenu = [&](const PanelRow& row) { menuRow = row["kod"].text(); };
    panel.Init(1);
    // Rows count from 0, so 2 is the third row. The Down key below does not itself move the
    // current row: a move is reported with rowChanged.
    panel.rowChanged(2);
    panel.gridKey(Qt::Key_Down, {}, Qt::NoModifier);
    panel.gridRightReleased();
    panel.m_updategrid();
    // A1 comes from Init, the first C3 from rowChanged and the second from the rebuild, which
    // reports its row even when it is the same.
    EXPECT_EQ(seen, (QStringList{"A1", "C3", "C3"}));
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Down});
    EXPECT_EQ(menuRow, "C3");
}

TEST_F(GridPanel, DeleteRemovesTheRowWithItsDependentRowsAndSelectsTheNext) {
    deleteLines();
    panel.Init(1);
    answers.expect("уверены", ui::kAnswerYes);
    panel.clicked(Button::Delete);
    EXPECT_EQ(shownCodes(), (QStringList{"B2", "C3"}));
    EXPECT_EQ(currentCode(), "B2");
    EXPECT_EQ(count("SELECT count(*) FROM sublines WHERE id_line = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sublines"), 1);

    panel.m_updategrid(3);  // the last row: the first is selected after it
    answers.expect("уверены", ui::kAnswerYes);
    panel.clicked(Button::Delete);
    EXPECT_EQ(currentCode(), "B2");

    answers.expect("уверены", ui::kAnswerNo);
    panel.clicked(Button::Delete);
    answers.expect("уверены", ui::kAnswerYes);
    panel.clicked(Button::Delete);  // the only row
    EXPECT_EQ(panel.model().rowCount(), 0);
    EXPECT_EQ(panel.currentRow(), -1);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridPanel, DeleteIsRefusedWithoutPermission) {
    deleteLines();
    // Without a permission hook the answer is no, and the refusal comes in place of the question,
    // not after it.
    panel.m_cTableDeletIF = {};  // no permission at all
    panel.Init(2);
    answers.expect("не может быть удалена");
    panel.clicked(Button::Delete);

    panel.m_cTableDeletIF = [](const PanelRow& row) {
        // The query looks for a reason to refuse: one row found forbids the delete, none allows
        // it.
        return DeletePermission::unlessFound({"1 FROM sublines WHERE id_line = ?", {row["ID"]}});
    };
    answers.expect("не может быть удалена");
    panel.clicked(Button::Delete);  // row 2 has a sub-line
    panel.m_updategrid(3);
    answers.expect("уверены", ui::kAnswerYes);
    panel.clicked(Button::Delete);  // row 3 has none
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2"}));
    EXPECT_TRUE(answers.finished());
}

// Another workstation makes the row used while the question is open: the permission is
// asked again with the delete, and the row and its dependent rows stay.
TEST_F(GridPanel, ARowUsedElsewhereWhileTheQuestionWasOpenIsNotDeleted) {
    // Plays the other workstation: on the first question it runs onQuestion before the scripted
    // answer is returned, that is, after the first permission check and before the delete starts.
    class Meanwhile : public ui::ScriptedUi {
    public:
        std::function<void()> onQuestion;
        int messageBox(const QString& text, int flags, const QString& caption) override {
            if (onQuestion && text.contains(u"уверены")) {
                // exchange empties the hook before it runs, so the second delete's question does
                // not insert subline 9 again.
                std::exchange(onQuestion, nullptr)();
            }
            return ScriptedUi::messageBox(text, flags, caption);
        }
    } other;
    other.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    // The fixture's panel was built with the fixture's ui, so this scripted one needs a state and
    // hooks of its own.
    GridPanelState guarded{*db, vars, f, other};
    guarded.m_cTableSelect = panel.m_cTableSelect;
    guarded.m_cColumnName = panel.m_cColumnName;
    guarded.m_cTableDelet = [](const PanelRow& row) {
        return PanelDelete::from("lines", {"c_tab = ?", {row["ID"]}});
    };
    guarded.m_cTableDelet1 = [](const PanelRow& row) {
        return PanelDelete::from("sublines", {"id_line = ?", {row["ID"]}});
    };
    guarded.m_cTableDeletIF = [](const PanelRow& row) {
        return DeletePermission::unlessFound(
            {"1 FROM lines l JOIN sublines s ON s.id_line = l.c_tab WHERE l.c_tab = ? "
             "AND s.c_tab > 3",
             {row["ID"]}});
    };
    guarded.Init(2);
    other.onQuestion = [this] {
        ASSERT_TRUE(db->exec(u"INSERT INTO sublines (c_tab, id_line) VALUES (9, 2)"));
    };
    other.expect("уверены", ui::kAnswerYes).expect("не может быть удалена");
    guarded.clicked(Button::Delete);
    EXPECT_TRUE(other.finished());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 2"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sublines WHERE id_line = 2"), 2);

    // Nothing changed meanwhile: the delete goes through as before.
    other.expect("уверены", ui::kAnswerYes);
    guarded.m_updategrid(3);
    guarded.clicked(Button::Delete);
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 3"), 0);
    EXPECT_TRUE(errors.empty());
}

// A delete of a line fails as often as the test says, as one held by another workstation
// would, and the sub-lines are deleted before it in the same transaction.
class GridPanelFailingDelete : public GridPanel {
protected:
    void SetUp() override {
        GridPanel::SetUp();
        // Answers 1 for as many calls as failures says and 0 after them: with 3, calls 1 to 3 fail
        // and call 4 passes. failures is read at each call, so a test can set it after SetUp.
        ASSERT_TRUE(db->registerFunction("line_is_held", 0, false, [this](const db::Args&) {
            ++tries;
            return db::Value(tries <= failures ? 1 : 0);
        }));
        // WHEN is evaluated once for each row about to be deleted, so tries counts the attempts on
        // a single line. RAISE(ABORT) undoes only the failing statement; the transaction, with the
        // sublines already deleted in it, stays open for another try or a rollback.
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TRIGGER lines_held BEFORE DELETE ON lines WHEN line_is_held()
            BEGIN SELECT RAISE(ABORT, 'locked'); END;
        )"));
        deleteLines();
        panel.Init(1);
    }
    int tries = 0;
    int failures = 0;
};

TEST_F(GridPanelFailingDelete, ATryThatFailsIsRepeatedWithinTheTransaction) {
    failures = 3;
    answers.expect("уверены", ui::kAnswerYes);
    panel.clicked(Button::Delete);
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sublines WHERE id_line = 1"), 0);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(errors.empty());  // no message for the failed tries
}

TEST_F(GridPanelFailingDelete, AFourthFailureRollsTheWholeDeleteBackWithItsMessage) {
    failures = 100;
    // The message comes after the rollback: it does not hold the other workstations' writes.
    test::TransactionWatchingAnswers watching(*db);
    watching.expect("уверены", ui::kAnswerYes).expect("Во время удаления произошла ошибка");
    panel.clicked(Button::Delete);
    EXPECT_EQ(tries, 4);
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 1"), 1);
    // The sublines had been deleted before the line failed; the rollback brings them back.
    EXPECT_EQ(count("SELECT count(*) FROM sublines WHERE id_line = 1"), 2);
    EXPECT_FALSE(db->inTransaction());
    // One entry for each box: the question is asked before the transaction begins, the error shown
    // after it has ended.
    EXPECT_EQ(watching.heldAtMessage, (std::vector<bool>{false, false}));
    ASSERT_TRUE(watching.finished());
    EXPECT_EQ(watching.shown().back().caption, "Ошибка: Delete");
    EXPECT_TRUE(watching.shown().back().text.contains("\nпопробуйте перезапустить программу"));
    // Rebuilt all the same: the row is still there, and the next one is selected.
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(currentCode(), "B2");
    EXPECT_TRUE(errors.empty());
}

// The failure is told with the delete undone: the message may stay on the screen a long
// while, and no other workstation waits on it.
TEST_F(GridPanelFailingDelete, TheFailureIsToldWithTheDatabaseFree) {
    failures = 100;
    // Notes at every box whether a transaction is open, then answers from the script as its base
    // does.
    class Watching : public ui::ScriptedUi {
    public:
        explicit Watching(db::Database& db) : db_(db) {}
        std::vector<bool> held;
        int messageBox(const QString& text, int flags, const QString& caption) override {
            held.push_back(db_.inTransaction());
            return ScriptedUi::messageBox(text, flags, caption);
        }

    private:
        db::Database& db_;
    } watching{*db};
    watching.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    GridPanelState watched{*db, vars, f, watching};
    watched.m_cTableSelect = panel.m_cTableSelect;
    watched.m_cColumnName = panel.m_cColumnName;
    watched.m_cTableDelet = panel.m_cTableDelet;
    watched.m_cTableDelet1 = panel.m_cTableDelet1;
    watched.m_cTableDeletIF = panel.m_cTableDeletIF;
    watched.Init(1);
    watching.expect("уверены", ui::kAnswerYes).expect("Во время удаления произошла ошибка");
    watched.clicked(Button::Delete);
    EXPECT_TRUE(watching.finished());
    EXPECT_EQ(watching.held, (std::vector<bool>{false, false}));
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 1"), 1);
}

// A delete whose statements ran but whose end cannot be written (here a row that another
// table still names, found only at the commit) is rolled back and told, not passed over in
// silence with the row still in the list.
TEST_F(GridPanel, ADeleteThatCannotBeCommittedIsToldAndLeavesTheRows) {
    ASSERT_TRUE(
        db->execScript(uR"(
        PRAGMA foreign_keys = ON;
        CREATE TABLE keepers (id_line INTEGER REFERENCES lines (c_tab)
                              DEFERRABLE INITIALLY DEFERRED);
        INSERT INTO keepers VALUES (1);
    )"));
    deleteLines();
    panel.Init(1);
    answers.expect("уверены", ui::kAnswerYes).expect("Во время удаления произошла ошибка");
    panel.clicked(Button::Delete);
    ASSERT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Delete");
    // In SQLite a commit refused for a deferred key leaves the transaction open, so it needs a
    // rollback of its own.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM lines WHERE c_tab = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sublines WHERE id_line = 1"), 2);
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2", "C3"}));
    EXPECT_TRUE(errors.empty());
}

// Words given after Init, then the buttons expected to be on; toggle is the filter's button and
// side the filter panel itself.
struct WordsCase {
    const char* words;
    bool add, edit, copy, del, report;
    bool toggle, side;
};

class GridPanelWords : public GridPanel, public testing::WithParamInterface<WordsCase> {};

TEST_P(GridPanelWords, EnableTheirButtonsOverTheStateThatInitGives) {
    // Set before Init, as these two hooks are what turns Edit and Delete on; the buttons are never
    // clicked, so what the hooks return does not matter.
    panel.m_cTableEdit = [](const PanelRow&, bool) { return std::optional<int>(); };
    panel.m_cTableDelet = [](const PanelRow&) { return PanelDelete(); };
    panel.Init();
    const WordsCase& c = GetParam();
    EXPECT_TRUE(panel.m_button_visible(QString::fromUtf8(c.words)));
    EXPECT_EQ(panel.isEnabled(Button::Add), c.add);
    EXPECT_EQ(panel.isEnabled(Button::Edit), c.edit);
    EXPECT_EQ(panel.isEnabled(Button::Copy), c.copy);
    EXPECT_EQ(panel.isEnabled(Button::Delete), c.del);
    EXPECT_EQ(panel.isEnabled(Button::Report), c.report);
    EXPECT_EQ(panel.filterToggleShown(), c.toggle);
    EXPECT_EQ(panel.filterPanelShown(), c.side);
}

// The empty text changes nothing and so shows Init's own state: Edit and Delete on, the rest off.
// Words add to that: Добавить turns Add on while Edit and Delete stay. Letter case does not
// matter, and with resize among the words the state equals that of the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPanelWords,
    testing::Values(
        WordsCase{"", false, true, false, true, false, false, false},
        WordsCase{"init Добавить -копировать", true, true, false, true, false, false, false},
        WordsCase{"init 3 4 7", false, true, true, true, true, true, false},
        WordsCase{"ФИЛЬТР_ПАНЭЛЬ фильтр_кнопка", false, true, false, true, false, true, true},
        // "resize" does nothing at all.
        WordsCase{"init resize 1", false, true, false, true, false, false, false}));

TEST_F(GridPanel, WordsOfTheWrongKindAreRefused) {
    EXPECT_FALSE(panel.m_button_visible(12));
    EXPECT_FALSE(panel.m_set_filter_buttons_text(1, 2));
    // An empty first argument leaves the first caption alone, so the second click below brings
    // back the standard one.
    EXPECT_TRUE(panel.m_set_filter_buttons_text({}, "закрыть"));
    panel.filterToggleClicked();
    EXPECT_EQ(panel.filterToggleCaption(), "закрыть");
    panel.filterToggleClicked();
    EXPECT_EQ(panel.filterToggleCaption(), "> Ф и л ь т р >");
}

TEST_F(GridPanel, EveryInitTakesANewCursorNameAndSelectsItsKey) {
    panel.Init(2);
    const QString first = panel.m_cNameCursor;
    // The name set here becomes the middle part of the next cursor name.
    panel.m_cNameCursor = "Lines";
    panel.Init(3);
    EXPECT_NE(panel.m_cNameCursor, first);
    EXPECT_TRUE(panel.m_cNameCursor.startsWith("Cur_Lines_"));
    EXPECT_EQ(currentCode(), "C3");
    // The cursor of the first Init is gone, so repeated calls do not leave cursors behind.
    EXPECT_FALSE(db->cursorExists(first));
    EXPECT_TRUE(db->cursorExists(panel.m_cNameCursor));
    // A key that no row has keeps the row that was current.
    panel.m_updategrid(42);
    EXPECT_EQ(currentCode(), "C3");
    panel.m_updategrid("3");  // of another type than the key: skipped
    EXPECT_EQ(currentCode(), "C3");
}

TEST_F(GridPanel, TheOlderTwinTakesItsButtonsFromItsTextsAtEveryResize) {
    GridPanelState older(*db, vars, f, ui, Flavour::Older);
    older.m_cTableSelect = panel.m_cTableSelect;
    older.m_cTableAdd = [](const PanelRow&) { return std::optional<int>(); };
    older.Init();
    EXPECT_EQ(older.m_cNameCursor, "curGridCursor");
    EXPECT_TRUE(older.isEnabled(Button::Add));
    EXPECT_FALSE(older.isEnabled(Button::Edit));
    older.m_button_visible("2");
    // Resize works the buttons out from the hooks again: an add hook is set and an edit hook is
    // not, so the word given before does not leave Edit on.
    older.Resize();
    EXPECT_FALSE(older.isEnabled(Button::Edit));
}

}  // namespace
