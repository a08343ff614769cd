/*
 * Drives the dictionary panel against a small in-memory list of units and checks what its combo
 * box, filter text and buttons show. The fixture fills a table and gives the panel two query
 * hooks, one for choosing a row and one for filtering. Each test then sets the state flags it
 * needs, calls Init with an id and acts on the widgets. Ids read back through m_getcurid show
 * whether an act on the combo reached the panel's state. A last test builds the panel from a
 * session alone, without the window fixture.
 */
#include "ui/panels/m_slovar_panel_ui.h"

#include "shell/shell_fixture.h"
#include "shell/shelltest.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace vorn;
using namespace vorn::panels;

namespace {

class DictionaryWindow : public test::ShellFixture {
protected:
    // A failed ASSERT_TRUE returns from here before the panel exists; TearDown still runs then,
    // and deleting the null pointer does nothing.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TABLE units (c_tab INTEGER PRIMARY KEY, kod TEXT, im TEXT);
            INSERT INTO units VALUES (1, 'шт', 'штука'), (2, 'кг', 'килограмм'),
                                     (3, 'м', 'метр');
        )"));
        panel = new m_slovar_panel(*db, vars, f, ui);
        // The hooks return the query without its leading SELECT. The aliases Kod and ID name the
        // shown code and the row's id.
        panel->state().m_cSelectText = [](const DictionaryNames&) {
            return BoundSql{"kod AS Kod, im, c_tab AS ID FROM units ORDER BY c_tab", {}};
        };
        // The filter is a list of ids with a blank before, between and after them. The search is
        // for the id wrapped in blanks, so id 1 is found in " 1 3 " but would not be found in " 11
        // 3 ".
        panel->state().m_cSelectFilter = [](const DictionaryNames& n) {
            return BoundSql{
                "kod AS KodFilter, im, c_tab AS ID, kod AS Kod FROM units WHERE "
                "instr(?, ' ' || c_tab || ' ') > 0",
                {n.m_cFilter}};
        };
        panel->state().onChange = [this] { ++hooks; };
        panel->resize(240, 22);
    }
    // The panel was built on f, vars and the database, so it is deleted here, while the fixture's
    // members are still alive.
    void TearDown() override { delete panel; }

    test::ScriptedAnswers answers;
    // Declared before f, which is built with a reference to it; members are constructed in the
    // order they are declared.
    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    m_slovar_panel* panel = nullptr;
    int hooks = 0;
};

TEST_F(DictionaryWindow, TheComboListsTheRowsAndAChoiceInItBecomesThePanels) {
    // The buttons are switched on before Init, so the first layout already counts them.
    panel->state().m_setbuttonvisible(1);
    panel->state().m_setbuttonvisible(4);
    panel->Init(2);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_EQ(panel->m_ComboBox->count(), 3);
    EXPECT_EQ(panel->m_ComboBox->currentText(), "кг");
    // Cleared after Init and show, so that the count below covers the choice alone.
    hooks = 0;
    // Emits the signal the combo sends when a user picks an entry. Entries count from 0, so 2 is
    // the third row, whose id is 3.
    panel->m_ComboBox->activated(2);
    EXPECT_EQ(panel->state().m_getcurid().number(), 3);
    EXPECT_EQ(hooks, 1);
    // The visible buttons stand flush right, edit rightmost, the combo takes the rest.
    EXPECT_TRUE(panel->m_Button4->isVisible());
    EXPECT_FALSE(panel->m_Button3->isVisible());
    // QRect::right() is x + width - 1, so the last pixel of a panel 240 wide is 239. Two widgets
    // touch when right() + 1 of the left one equals x() of the other.
    EXPECT_EQ(panel->m_Button4->geometry().right(), panel->width() - 1);
    EXPECT_EQ(panel->m_Button1->geometry().right() + 1, panel->m_Button4->x());
    EXPECT_EQ(panel->m_ComboBox->geometry().right() + 1, panel->m_Button1->x());
    // This button empties the choice: the combo goes to index -1 and the current id to -1.
    QTest::mouseClick(panel->m_Button1, Qt::LeftButton);
    EXPECT_EQ(panel->m_ComboBox->currentIndex(), -1);
    EXPECT_EQ(panel->state().m_getcurid().number(), -1);
}

TEST_F(DictionaryWindow, WithNothingChosenTheListStillHoldsTheRows) {
    panel->Init(-1);
    EXPECT_EQ(panel->m_ComboBox->count(), 3);
    EXPECT_EQ(panel->m_ComboBox->currentIndex(), -1);
    panel->m_ComboBox->activated(1);
    EXPECT_EQ(panel->state().m_getcurid().number(), 2);
}

TEST_F(DictionaryWindow, FilterModeShowsTheConstantTextBesideTheDropDownButton) {
    panel->Init(1);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // Ids 1 and 3 match and 2 does not, so two of the three rows stay in the list. With several
    // ids chosen the text box shows a fixed phrase in place of a code.
    panel->state().m_update(" 1 3 ");
    EXPECT_TRUE(panel->m_TextFilter->isVisible());
    EXPECT_EQ(panel->m_TextFilter->text(), "Несколько значений");
    EXPECT_EQ(panel->m_ComboBox->width(), m_slovar_panel::kDropDownWidth);
    EXPECT_EQ(panel->m_TextFilter->geometry().right() + 1, panel->m_ComboBox->x());
    EXPECT_EQ(panel->m_ComboBox->count(), 2);
}

TEST_F(DictionaryWindow, SingleChoiceShowsOnlyTheReadOnlyText) {
    // Set before Init; with it the combo is hidden and the text box takes the panel's whole width.
    panel->state().m_lEnable = true;
    panel->Init(3);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_FALSE(panel->m_ComboBox->isVisible());
    EXPECT_TRUE(panel->m_TextFilter->isVisible());
    EXPECT_TRUE(panel->m_TextFilter->isReadOnly());
    EXPECT_EQ(panel->m_TextFilter->width(), panel->width());
}

// A panel that takes a typed code of limited length refuses a longer paste whole, as every
// box of the program does, instead of keeping its start; a paste that fits goes in.
TEST_F(DictionaryWindow, APasteLongerThanTheTypedCodeIsRefusedWhole) {
    panel->state().m_lTyping = true;
    panel->state().m_nMaxLength = 5;
    panel->Init(-1);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QLineEdit* box = panel->m_ComboBox->lineEdit();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Seven characters against a limit of five: the box stays empty and does not keep "12345". The
    // second paste is exactly at the limit and goes in.
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), "");
    QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), "12345");
}

}  // namespace

namespace {

class DictionaryOfASession : public test::ShellDatabase {};

TEST_F(DictionaryOfASession, AFormPlacesItWithTheSessionAlone) {
    m_slovar_panel panel(*session);
    panel.state().m_cSelectText = [](const DictionaryNames&) {
        return BoundSql{"kod AS Kod, imdok, rowid AS ID FROM viddokb ORDER BY kod", {}};
    };
    ASSERT_TRUE(panel.Init());
    // Only the prefix is compared; the rest of the cursor's name is left open.
    EXPECT_TRUE(panel.state().m_cNameCursor.startsWith("Cur_TmpCursorSlovarPanel_"));
    EXPECT_TRUE(panel.state().isOpen());
}

}  // namespace
