/*
 * Runs the search popup as a real window, with focus, keys and clicks. The host callback takes the
 * focus away on purpose, as a host's grid would, so the tests prove that typing can go on. In
 * search mode each edit reaches the host and Enter in the box closes the popup. In filter mode the
 * condition is read from the form after closing, and Esc leaves none.
 */
#include "ui/grids/form_find_value_ui.h"

#include "grids_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vorn;
using namespace vorn::grids;

namespace {

// Keeps the form and its popup as members, so that the form can still be examined after the popup
// has closed.
class FindValuePopup : public test::GridsTest {
protected:
    // Waits until the window is active, because the focus checks mean nothing before that. `box`
    // is found anew on each call, since it belongs to the popup just created.
    void open(FindValueArgs args) {
        form = std::make_unique<form_find_value>(session->oadm, std::move(args));
        popup = std::make_unique<FindValueDialog>(*form, session->oadm);
        popup->show();
        popup->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(popup.get()));
        box = popup->findChild<QLineEdit*>("txtFindValue");
        ASSERT_TRUE(box);
    }
    FindValueArgs findMode() {
        FindValueArgs a;
        a.callback = [this](const QString& text, const QString& any, const QString& next) {
            calls << text + "|" + any + "|" + next;
            host.setFocus();  // the host's search takes the focus to its grid
        };
        return a;
    }

    QWidget host;
    // Declared before `popup`, so it is destroyed after it: the popup is built on a reference to
    // this form.
    std::unique_ptr<form_find_value> form;
    std::unique_ptr<FindValueDialog> popup;
    QLineEdit* box = nullptr;
    QStringList calls;
};

// The sequence of calls shows that no key was lost while the focus moved to the host and back.
TEST_F(FindValuePopup, EveryKeyCallsTheHostAndTheTypingGoesOnInTheBox) {
    open(findMode());
    EXPECT_EQ(popup->windowTitle(), "  Поиск значения");
    EXPECT_EQ(popup->findChild<QPushButton*>("cmdNext")->text(), " далее");
    EXPECT_EQ(popup->findChild<QCheckBox*>("chkAnyPart")->toolTip(), " поиск фразы в любом месте ");
    EXPECT_TRUE(box->hasFocus());
    // The text goes out trimmed and in lower case, so the trailing blank repeats "ав". The blank
    // stays in the box, and the next letter gives "ав т".
    test::typeText(box, "Ав ");
    test::typeText(box, "т");
    EXPECT_EQ(box->text(), "Ав т");
    // The cursor is at the end after the focus came back. A wrong position would put the next
    // letter in the wrong place.
    EXPECT_EQ(box->cursorPosition(), 4);
    EXPECT_EQ(calls, QStringList({"а|0|0", "ав|0|0", "ав|0|0", "ав т|0|0"}));

    // " далее" asks for the next match and keeps the focus, so that Enter asks again.
    calls.clear();
    popup->findChild<QPushButton*>("cmdNext")->click();
    EXPECT_TRUE(popup->findChild<QPushButton*>("cmdNext")->hasFocus());
    // Return on the focused button works like a click: the same text goes out again with the next
    // switch at 1.
    QTest::keyClick(popup->findChild<QPushButton*>("cmdNext"), Qt::Key_Return);
    EXPECT_EQ(calls, QStringList({"ав т|0|1", "ав т|0|1"}));
    EXPECT_TRUE(popup->isVisible());
    // Deleting the whole text asks for the first row.
    box->setFocus();
    box->selectAll();
    // One key press empties the selected text, so the host gets a single call with an empty text.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(calls.back(), "|0|0");
    // Enter in the box closes the popup.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->result(), QDialog::Accepted);
}

TEST_F(FindValuePopup, TheLabelTurnsTheSwitchOverAndTheParameterFollows) {
    open(findMode());
    auto* label = popup->findChild<QLabel*>("lblAnyPart");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "с любой частью");
    // The click on the label checks the box and stores the parameter at once.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(popup->findChild<QCheckBox*>("chkAnyPart")->isChecked());
    EXPECT_EQ(one("SELECT parameter FROM admin WHERE kod = 'chk_find_value'"), "1");
    test::typeText(box, "x");
    // The one recorded call comes from the typed x, so switching over did not start a search.
    EXPECT_EQ(calls, QStringList({"x|1|0"}));
}

TEST_F(FindValuePopup, FilterModeAppliesOnEnterAndEscLeavesNoCondition) {
    FindValueArgs a;
    a.lColFiltr = "kod";
    // Four digit positions: the letters of "12ab3" are rejected and the 3 moves up to the third
    // place.
    a.lInputMask = "9999";
    open(a);
    EXPECT_EQ(popup->windowTitle(), " Фильтр по значению");
    EXPECT_EQ(popup->findChild<QPushButton*>("cmdNext")->text(), " Применить");
    test::typeText(box, "12ab3");
    EXPECT_EQ(box->text(), "123");  // the mask takes digits only
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(form->m_str_filtr_for_spr());

    // A second popup with a new form, so nothing is carried over from the cancelled one.
    open(a);
    test::typeText(box, "40");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(form->m_str_filtr_for_spr());
    EXPECT_EQ(form->m_str_filtr_for_spr()->text, "40");
}

}  // namespace
