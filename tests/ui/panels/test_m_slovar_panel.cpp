/*
 * Exercises the dictionary panel's state without a window, running the cases for both flavours,
 * Panel and SelectBox. An id or an id list goes in through Init or m_update, the panel runs the
 * matching query, and the result is read back through the combo value, the text box and
 * m_getcurid. Buttons, forms and the filter dialog feed their answers into the same choice. The
 * second fixture adds typing, where an unknown code can become a new row.
 */
#include "ui/panels/m_slovar_panel.h"

#include "shell/shell_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;
using shell::sameValue;
using shell::XValue;
using Flavour = DictionaryPanelState::Flavour;

namespace {

// A dictionary of groups: one with a blank code, one hidden, and ids that contain one
// another (12, 112, 120) for the filter id list.
class Dictionary : public test::ShellFixture, public testing::WithParamInterface<Flavour> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE groups (c_tab INTEGER PRIMARY KEY, kod TEXT, im TEXT, hidden INTEGER);
            INSERT INTO groups VALUES (1, 'Ясли', 'первая', 0), (2, 'Младшая', 'вторая', 0),
                                      (3, '', 'без кода', 0), (4, 'Старшая', 'скрыта', 1),
                                      (12, 'Г12', '', 0), (45, 'Г45', '', 0),
                                      (112, 'Г112', '', 0), (120, 'Г120', '', 0);
        )"));
        configure(panel);
    }
    // Sets both queries and the change hook. The plain query serves a choice by id, the filter
    // query a list of several ids.
    void configure(DictionaryPanelState& p) {
        // The requested row and the one chosen before stay listed though hidden.
        p.m_cSelectText = [](const DictionaryNames& n) {
            // Both ids are bound so that a hidden row can get past the hidden = 0 condition. The
            // second sort key fixes the order of rows with equal KodSort.
            return BoundSql{
                "kod AS Kod, im, c_tab AS ID, vlower(kod) AS KodSort FROM groups "
                "WHERE hidden = 0 OR c_tab = ? OR c_tab = ? ORDER BY KodSort, c_tab",
                {n._nID, n.nIDLast}};
        };
        p.m_cSelectFilter = [](const DictionaryNames& n) {
            // The blanks around the id make this a match on whole ids: ' 12 45 ' contains ' 12 '
            // but neither ' 112 ' nor ' 120 '.
            const QString in = QStringLiteral("instr(?, ' ' || c_tab || ' ') > 0");
            // The condition is inserted twice, for the mark and for the sort key, so the filter is
            // bound twice. Marked rows get KodSort2 = 1 and come first; the others get two blanks
            // in place of the mark.
            return BoundSql{QStringLiteral("CASE WHEN %1 THEN 'v ' || kod ELSE '  ' || kod END "
                                           "AS KodFilter, im, c_tab AS ID, kod AS Kod, CASE WHEN "
                                           "%1 THEN 1 ELSE 2 END AS KodSort2 FROM groups ORDER BY "
                                           "KodSort2, vlower(kod)")
                                .arg(in),
                            {n.m_cFilter, n.m_cFilter}};
        };
        p.onChange = [this] { ++hooks; };
    }
    // Returns a number for a single choice and the list text in filter mode, hence the variant
    // type.
    XValue id() { return panel.m_getcurid(); }

    test::ScriptedAnswers answers;
    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    DictionaryPanelState panel{*db, vars, f, ui, GetParam()};
    int hooks = 0;
};

TEST_P(Dictionary, ChoosesTheRowOfTheIdAndKeepsItForAnIdTheListLacks) {
    ASSERT_TRUE(panel.Init(2));
    EXPECT_TRUE(panel.m_cNameCursor.startsWith("Cur_TmpCursorSlovarPanel_"));
    EXPECT_EQ(panel.comboValue(), "Младшая");
    EXPECT_TRUE(sameValue(id(), 2.0));
    // Drops the calls made by Init, so that just the next update is counted.
    hooks = 0;
    EXPECT_TRUE(panel.m_update(999));
    EXPECT_EQ(panel.comboValue(), "Младшая");
    // The select box runs its hook once with the list emptied and once after the choice.
    EXPECT_EQ(hooks, GetParam() == Flavour::SelectBox ? 2 : 1);

    // A hidden row is listed while it is asked for, and while it stays the choice.
    EXPECT_TRUE(panel.m_update(4));
    EXPECT_EQ(panel.comboValue(), "Старшая");
    // Row 4 is hidden, so it is listed here only because one of the two bound ids is still 4.
    EXPECT_TRUE(panel.m_update());
    EXPECT_TRUE(sameValue(id(), 4.0));
    EXPECT_EQ(panel.field("im").text(), "скрыта");
}

TEST_P(Dictionary, ClearingLeavesNoChoiceEvenWithARowOfBlankCode) {
    panel.Init(1);
    // Both -1 and 0 mean "no choice". Row 3 has a blank code that equals the emptied combo, and
    // the id must still read -1, not 3.
    for (const XValue& clear : {XValue(-1), XValue(0)}) {
        // Chooses a real row again, so each clearing value has something to clear.
        panel.m_update(2);
        panel.m_update(clear);
        EXPECT_EQ(panel.comboValue(), "");
        EXPECT_TRUE(sameValue(id(), -1.0));
    }
    panel.m_update(2);
    panel.buttonClicked(DictionaryPanelState::Clear);
    EXPECT_TRUE(sameValue(id(), -1.0));
    // The flag that marks a button at work must be down again once the click has been handled.
    EXPECT_FALSE(panel.m_lBlok);
    // With no choice before, an id the list lacks leaves the combo empty.
    panel.m_update(999);
    EXPECT_TRUE(sameValue(id(), -1.0));
}

TEST_P(Dictionary, AFilterListChoosesSeveralRowsAndMarksThemFirst) {
    panel.Init(1);
    EXPECT_TRUE(panel.m_update(" 12 45 "));
    EXPECT_TRUE(panel.textBoxShown());
    EXPECT_TRUE(panel.comboShown());
    EXPECT_EQ(panel.textBoxText(), "Несколько значений");
    EXPECT_TRUE(sameValue(panel.m_getcurid(), XValue(" 12 45 ")));
    // With true the list is reduced to a single number, its first id.
    EXPECT_TRUE(sameValue(panel.m_getcurid(true), 12.0));
    // The cursor is a temporary table, and its rowid order shows the order in which the query
    // delivered the rows.
    const auto marks = db->query(
        QStringLiteral("SELECT KodFilter FROM temp.%1 ORDER BY rowid").arg(panel.cursorName()));
    ASSERT_TRUE(marks);
    EXPECT_EQ((*marks)[0][0].text(), "v Г12");
    EXPECT_EQ((*marks)[1][0].text(), "v Г45");
    // Six of the eight rows are left. The filter query has no hidden condition, so row 4 is among
    // them.
    for (std::size_t r = 2; r < marks->size(); ++r) {
        EXPECT_TRUE((*marks)[r][0].text().startsWith("  ")) << r;  // 112 and 120 among them
    }
    // An empty list leaves filter mode and keeps a choice.
    EXPECT_TRUE(panel.m_update(""));
    EXPECT_FALSE(panel.textBoxShown());
    // Which row is chosen is left open here; it only has to be a real one.
    EXPECT_GT(id().number(), 0);
    // Without a filter query a list of several ids gives an empty combo.
    const auto filter = panel.m_cSelectFilter;
    // The query was saved above and is put back after this case, since the single id below is
    // tested with it in place.
    panel.m_cSelectFilter = {};
    EXPECT_FALSE(panel.m_update(" 12 45 "));
    EXPECT_FALSE(panel.isOpen());
    panel.m_cSelectFilter = filter;
    // One id is no filter: that id is chosen.
    EXPECT_TRUE(panel.m_update(" 45 "));
    EXPECT_FALSE(panel.textBoxShown());
    // The single id is taken as a plain choice, so no filter text remains behind it.
    EXPECT_EQ(panel.m_cFilter, "");
    EXPECT_TRUE(sameValue(id(), 45.0));
}

TEST_P(Dictionary, TheFilterDialogsAnswerBecomesTheChoiceInThePanelOnly) {
    std::vector<XValue> given;
    XValue answer = " 12 45 ";
    panel.d_selectform = [&](const QString& kind, const QString& filter, const XValue& current) {
        given = {kind, filter, current};
        return answer;
    };
    panel.m_cTip = "group";
    panel.Init(2);
    panel.buttonClicked(DictionaryPanelState::Filter);
    if (GetParam() == Flavour::SelectBox) {
        EXPECT_TRUE(given.empty());  // the select box's filter button does nothing
        EXPECT_TRUE(sameValue(id(), 2.0));
        return;
    }
    ASSERT_EQ(given.size(), 3u);
    EXPECT_TRUE(sameValue(given[0], "group"));
    // No filter is set yet, so the dialog gets an empty list along with the current id 2.
    EXPECT_TRUE(sameValue(given[1], ""));
    EXPECT_TRUE(sameValue(given[2], 2.0));
    EXPECT_TRUE(sameValue(id(), XValue(" 12 45 ")));
    // The dialog is given the list itself in filter mode; an answer of no use changes nothing.
    answer = 0;
    // Calls directly what the Filter button did above. The answer 0 is ignored here, although
    // m_update(0) would clear the choice.
    panel.m_filter();
    EXPECT_TRUE(sameValue(given[1], " 12 45 "));
    EXPECT_TRUE(sameValue(given[2], " 12 45 "));
    EXPECT_TRUE(sameValue(id(), XValue(" 12 45 ")));
}

TEST_P(Dictionary, WithoutAQueryTheComboIsEmpty) {
    panel.m_cSelectText = {};
    panel.Init(2);
    EXPECT_FALSE(panel.m_update(2));
    // No cursor is open after the failed update, and the current id then reads -1.
    EXPECT_FALSE(panel.isOpen());
    EXPECT_TRUE(sameValue(id(), -1.0));
}

TEST_P(Dictionary, AddAndEditChooseTheRowTheirFormSaved) {
    std::vector<double> edited;
    panel.m_cFormAdd = [this](const DictionaryAdd& a) -> std::optional<int> {
        // Called without a typed code, so the optional is empty and not an empty string.
        EXPECT_FALSE(a.cKodNew);
        db->exec(u"INSERT INTO groups VALUES (50, 'Новая', '', 0)");
        return 50;
    };
    panel.m_cFormEdit = [&](const DictionaryEdit& e) -> std::optional<int> {
        edited.push_back(e.nIDEdit);
        // The choice stays at 50, and m_edit still returns true: the result tells that the form
        // was opened, not that something was saved.
        return -1;  // closed without saving
    };
    panel.Init(1);
    EXPECT_TRUE(panel.m_addnew());
    EXPECT_EQ(panel.comboValue(), "Новая");
    EXPECT_TRUE(panel.m_edit());
    EXPECT_EQ(panel.comboValue(), "Новая");
    panel.m_cFormEdit = [&](const DictionaryEdit& e) -> std::optional<int> {
        edited.push_back(e.nIDEdit);
        return 2;
    };
    panel.buttonClicked(DictionaryPanelState::Edit);
    EXPECT_EQ(panel.comboValue(), "Младшая");
    // Both edits got id 50, because the first one closed without saving and left the choice alone.
    EXPECT_EQ(edited, (std::vector<double>{50, 50}));
    // Without their forms the actions refuse.
    panel.m_cFormAdd = {};
    panel.m_cFormEdit = {};
    EXPECT_FALSE(panel.m_addnew());
    EXPECT_FALSE(panel.m_edit());
}

TEST_P(Dictionary, LeavingAPanelWithoutTypingReRunsItsQueryAndKeepsTheChoice) {
    int adds = 0;
    panel.m_cFormAdd = [&](const DictionaryAdd&) -> std::optional<int> {
        ++adds;
        return -1;
    };
    panel.Init(2);
    // The code changes behind the panel's back. The old text 'Младшая' is no longer in the list,
    // so the choice has to be carried over by its id.
    db->exec(u"UPDATE groups SET kod = 'Средняя' WHERE c_tab = 2");
    panel.lostFocus();
    EXPECT_EQ(panel.comboValue(), "Средняя");
    EXPECT_EQ(adds, 0);
    // A loss of focus while a button works is not a leaving.
    panel.m_lBlok = true;
    panel.lostFocus();
    // The loss of focus takes the flag down.
    EXPECT_FALSE(panel.m_lBlok);
}

TEST_P(Dictionary, SingleChoiceShowsTheCodeOfItsOneRowOrTheConstantText) {
    // In this mode a text box replaces the combo. The query is given one id and has no condition
    // on the previous one, so it lists one row or none.
    panel.m_lEnable = true;
    panel.m_cConstText = "не выбран";
    panel.m_cSelectText = [](const DictionaryNames& n) {
        return BoundSql{"kod AS Kod, im, c_tab AS ID FROM groups WHERE c_tab = ?", {n._nID}};
    };
    int seen = -1;
    panel.afterUpdate = [&] { seen = int(panel.field("ID").integer()); };
    panel.Init(2);
    EXPECT_FALSE(panel.comboShown());
    EXPECT_EQ(panel.textBoxText(), "Младшая");
    EXPECT_TRUE(sameValue(id(), 2.0));
    EXPECT_EQ(seen, 2);  // a host reads further columns of the chosen row after the update
    // No row comes back for 999 and nothing keeps row 2 in the list, so the constant text appears
    // and the id reads -1.
    panel.m_update(999);
    EXPECT_EQ(panel.textBoxText(), "не выбран");
    EXPECT_TRUE(sameValue(id(), -1.0));

    // Its edit form opens for the chosen id, and a saved row is shown again.
    panel.m_update(1);
    panel.m_cFormEdit = [this](const DictionaryEdit& e) -> std::optional<int> {
        EXPECT_EQ(e.nIDEdit, 1);
        db->exec(u"UPDATE groups SET kod = 'Ясли-сад' WHERE c_tab = 1");
        return 1;
    };
    EXPECT_TRUE(panel.m_edit());
    // The id is the same as before, so the new code shows that the query ran again after the save.
    EXPECT_EQ(panel.textBoxText(), "Ясли-сад");
    // Leaving it opens no form.
    panel.m_cFormAdd = [](const DictionaryAdd&) -> std::optional<int> {
        ADD_FAILURE() << "no add form on leaving";
        return -1;
    };
    // The argument true means the panel is being left.
    EXPECT_FALSE(panel.m_addnew(true));
}

TEST_P(Dictionary, FreezingDisablesTheComboAndTheSelectBoxsButtonsToo) {
    panel.Init(2);
    // The call returns the state it has set.
    EXPECT_TRUE(sameValue(panel.m_setenabled(false), false));
    EXPECT_FALSE(panel.comboEnabled());
    // In the Panel flavour the buttons stay usable while the combo is frozen; in the select box
    // they are disabled along with it.
    EXPECT_EQ(panel.buttonsEnabled(), GetParam() == Flavour::Panel);
    EXPECT_TRUE(sameValue(id(), 2.0));
    panel.m_setenabled(true);
    EXPECT_TRUE(panel.comboEnabled());
    EXPECT_TRUE(panel.buttonsEnabled());
    EXPECT_FALSE(panel.m_setenabled("да").logical());
    EXPECT_FALSE(panel.comboEnabled());  // a non-logical counts as false
}

TEST_P(Dictionary, ButtonNumbersShowAndHideTheirButtons) {
    panel.Init();
    // Number 0 addresses the four buttons together.
    EXPECT_TRUE(panel.m_setbuttonvisible(0));
    for (auto b : {DictionaryPanelState::Clear, DictionaryPanelState::Filter,
                   DictionaryPanelState::New, DictionaryPanelState::Edit}) {
        EXPECT_TRUE(panel.buttonVisible(b));
    }
    EXPECT_TRUE(panel.m_setbuttonvisible(2, false));
    // Number 2 is the Filter button, hidden here by the second argument.
    EXPECT_FALSE(panel.buttonVisible(DictionaryPanelState::Filter));
    // A number beyond the buttons is refused, and so is a text, even one that holds a valid digit.
    EXPECT_FALSE(panel.m_setbuttonvisible(5));
    EXPECT_FALSE(panel.m_setbuttonvisible("1"));
}

// Runs each test above once per flavour; the lambda puts the flavour into the test's name, so a
// failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Flavours, Dictionary, testing::Values(Flavour::Panel, Flavour::SelectBox),
                         [](const auto& info) {
                             return info.param == Flavour::Panel ? "Panel" : "SelectBox";
                         });

// A panel that allows typing: a code typed by the user is offered as a new row when leaving.
class TypedDictionary : public Dictionary {
protected:
    void SetUp() override {
        Dictionary::SetUp();
        // Typing, the length limit and the add form are set before Init, which then chooses row 1
        // as the starting point.
        panel.m_lTyping = true;
        panel.m_nMaxLength = 12;
        panel.m_cFormAdd = [this](const DictionaryAdd& a) -> std::optional<int> {
            // Records each call of the form, with a marker for calls without a code, so a test can
            // tell "not called" from "called without a code".
            added.push_back(a.cKodNew.value_or("<none>"));
            if (!a.cKodNew) {
                return -1;
            }
            // The code is bound as a parameter, so quotes in it are stored as typed.
            db->exec(u"INSERT INTO groups VALUES (60, ?, '', 0)", {*a.cKodNew});
            return 60;
        };
        panel.Init(1);
    }
    QStringList added;
};

TEST_P(TypedDictionary, ANewCodeIsOfferedAndPassedToTheAddFormAsAValue) {
    panel.typed(" O'Hara\" ; --");
    // The question and its answer are queued before m_addnew asks it; finished() below confirms
    // that it was asked.
    answers.expect("Создать новую запись ?", ui::kAnswerYes);
    EXPECT_TRUE(panel.m_addnew(true));
    // The cut comes before the trim. The 13 typed characters lose the last dash at 12, then the
    // leading blank goes, leaving 11. Trimming first would leave 12 characters and keep both
    // dashes.
    EXPECT_EQ(added, QStringList{"O'Hara\" ; -"});  // cut to its maximum length, trimmed
    EXPECT_EQ(panel.comboValue(), "O'Hara\" ; -");
    EXPECT_TRUE(sameValue(id(), 60.0));
    EXPECT_TRUE(answers.finished());
}

TEST_P(TypedDictionary, NoToTheNewCodeClearsTheCombo) {
    panel.typed("Другая");
    answers.expect("Создать новую запись ?", ui::kAnswerNo);
    EXPECT_FALSE(panel.m_addnew(true));
    EXPECT_TRUE(added.isEmpty());
    // Row 1 was chosen before the typing, and refusing the new code does not bring it back.
    EXPECT_TRUE(sameValue(id(), -1.0));
}

TEST_P(TypedDictionary, TheCodeOfAListedRowIsNoNewCodeInThePanel) {
    // Row 1 holds 'Ясли', so the panel's comparison ignores case. No answer is queued for the
    // Panel flavour, because it must not ask.
    panel.typed("ЯСЛИ");
    if (GetParam() == Flavour::SelectBox) {
        // The select box takes whatever was typed.
        answers.expect("Создать новую запись ?", ui::kAnswerNo);
    }
    EXPECT_FALSE(panel.m_addnew(true));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(answers.finished());
}

// The derived fixture is a test suite of its own, so it needs its own instantiation although it
// inherits the parameter.
INSTANTIATE_TEST_SUITE_P(Flavours, TypedDictionary,
                         testing::Values(Flavour::Panel, Flavour::SelectBox), [](const auto& info) {
                             return info.param == Flavour::Panel ? "Panel" : "SelectBox";
                         });

}  // namespace
