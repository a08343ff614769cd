/*
 * Checks the window that asks for a code and a name together, first through its form alone and
 * then through the widgets. The form holds the arguments, the starting texts and a result that
 * stays empty until `cmdGo` confirms. The window is shown without a modal loop, so the tests find
 * its children by name, send them keys and look at the form directly afterwards. Length limits
 * apply to what is typed or pasted, not to a text that was already stored.
 */
#include "ui/grids/form_enter_string3.h"
#include "ui/grids/form_enter_string3_ui.h"

#include "grids_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vorn;
using namespace vorn::grids;

namespace {

TEST(EnterString3, TheConfirmedTextsAreTrimmedAndTheCodeLosesItsBlanksWhenAsked) {
    // With `strip` set the inner blanks of the code go as well: " 401 20 271 " gives "40120271".
    // Without it only the ends are trimmed. Two empty texts are still a confirmed result.
    const struct {
        bool strip;
        const char* code;
        const char* name;
        CodeAndName confirmed;
    } cases[] = {
        {true, " 401 20 271 ", "  Касса ", {"40120271", "Касса"}},
        {false, " 401 20 271 ", "  Касса ", {"401 20 271", "Касса"}},
        {false, "", "", {"", ""}},
    };
    for (const auto& c : cases) {
        EnterString3Args args;
        args.nStrtranKod = c.strip;
        form_enter_string3 form(args, {});
        form.cmdGo(c.code, c.name);
        // The result is dereferenced on the next line, so an empty one has to stop the test here.
        ASSERT_TRUE(form.result());
        EXPECT_EQ(*form.result(), c.confirmed);
    }
    form_enter_string3 untouched({}, {"A1", "Имя"});
    EXPECT_FALSE(untouched.result());  // Esc: nothing confirmed
    EXPECT_EQ(untouched.nameLength(), 254);
}

// Uses the grids fixture for its session, whose `oadm` the dialog takes.
class EnterString3Window : public test::GridsTest {};

TEST_F(EnterString3Window, TheBoxesTakeTheMasksAndLengthsAndEscConfirmsNothing) {
    EnterString3Args args;
    args.nMaskKod = "999";
    args.nLenghtKod = 3;
    args.nLenghtIm = 10;
    form_enter_string3 form(args, {"796", "шт"});
    EnterString3Dialog dialog(form, session->oadm);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "  Введите/измените параметры");
    auto* code = dialog.findChild<QLineEdit*>("txtKod");
    auto* name = dialog.findChild<QLineEdit*>("txtIm");
    EXPECT_EQ(code->text(), "796");
    EXPECT_EQ(name->text(), "шт");
    EXPECT_EQ(dialog.focusWidget(), code);
    // The code is focused but not selected, so a first key would not wipe the stored 796.
    EXPECT_FALSE(code->hasSelectedText());
    // Selected by hand so that the typing replaces 796. The mask 999 drops the letter, and "1a2"
    // leaves "12".
    code->selectAll();
    test::typeText(code, "1a2");
    EXPECT_EQ(code->text(), "12");
    name->clear();
    // Eleven letters are typed into a box for ten, so the last one is lost.
    test::typeText(name, "килограммов");
    EXPECT_EQ(name->text(), "килограммо");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Both boxes were changed, yet Esc leaves the form without a result.
    EXPECT_FALSE(form.result());

    // Without lengths the name holds 254 characters; Enter goes on to the button.
    form_enter_string3 plain({}, {});
    EnterString3Dialog second(plain, session->oadm);
    second.show();
    EXPECT_EQ(second.findChild<QLineEdit*>("txtIm")->maxLength(), 254);
    EXPECT_TRUE(second.findChild<QLineEdit*>("txtKod")->text().isEmpty());
    second.findChild<QLineEdit*>("txtKod")->setText(" 0001 ");
    // Return is pressed on the code, the name and the button in turn, and the press on the button
    // confirms.
    QTest::keyClick(second.findChild<QLineEdit*>("txtKod"), Qt::Key_Return);
    QTest::keyClick(second.findChild<QLineEdit*>("txtIm"), Qt::Key_Return);
    QTest::keyClick(second.findChild<QPushButton*>("cmdGo"), Qt::Key_Return);
    EXPECT_FALSE(second.isVisible());
    ASSERT_TRUE(plain.result());
    // The blanks are trimmed but the leading zeros stay, because a code is text and not a number.
    EXPECT_EQ(plain.result()->m_String_Kod, "0001");
}

// A paste that does not fit a box is refused whole rather than cut to the box's length, so
// that no code or name is confirmed with its end lost unseen; one that fits goes in.
TEST_F(EnterString3Window, APasteLongerThanTheBoxIsRefusedWhole) {
    EnterString3Args args;
    args.nLenghtKod = 5;
    args.nLenghtIm = 10;
    form_enter_string3 form(args, {"A1", "шт"});
    EnterString3Dialog dialog(form, session->oadm);
    dialog.show();
    // The cases run in order on the same two boxes, so each starts from what the previous one
    // left. "A1" refuses eight more characters, then takes "B12" and reaches exactly its limit of
    // five.
    const struct {
        const char* box;
        const char* pasted;
        const char* after;
    } cases[] = {
        {"txtKod", "A1234567", "A1"},
        {"txtKod", "B12", "A1B12"},
        {"txtIm", "штук в упаковке", "шт"},
        {"txtIm", "ука", "штука"},
    };
    for (const auto& c : cases) {
        auto* box = dialog.findChild<QLineEdit*>(c.box);
        box->setFocus();
        // Puts the cursor at the end without selecting, so the paste is added to the text instead
        // of replacing it.
        box->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keySequence(box, QKeySequence::Paste);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after)) << c.pasted;
    }
}

// A row stored with a name longer than the box now allows is shown and confirmed whole.
TEST_F(EnterString3Window, AStoredNameLongerThanTheBoxIsNotCut) {
    EnterString3Args args;
    args.nLenghtIm = 10;
    form_enter_string3 form(args, {"A1", "Двенадцать знаков"});
    EnterString3Dialog dialog(form, session->oadm);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtIm")->text(), "Двенадцать знаков");
    dialog.findChild<QPushButton*>("cmdGo")->click();
    ASSERT_TRUE(form.result());
    EXPECT_EQ(form.result()->m_String_Im, "Двенадцать знаков");
}

}  // namespace
