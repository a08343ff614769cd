/*
 * Checks the text box's state without a window: its text, cursor and background colour after each
 * call of typed, which takes the new text and the cursor position. The background is the error
 * colour while the value is not acceptable and white once it is. By default an empty or blank
 * value is not acceptable, and a hook may replace that test.
 */
#include "ui/panels/m_text_box.h"

#include <gtest/gtest.h>

using namespace vorn::panels;
using vorn::controls::ColourNumber;

namespace {

const ColourNumber kYellow = ColourNumber::fromRgb(255, 255, 128);
const ColourNumber kWhite = ColourNumber::fromRgb(255, 255, 255);

TEST(TextBox, StaysYellowWhileEmptyAndTurnsWhiteWithAValue) {
    TextBoxState box;
    box.Init();
    EXPECT_EQ(box.background(), kYellow);
    box.typed("a", 1);
    EXPECT_EQ(box.background(), kWhite);
    box.typed("  ", 2);  // blanks are no value
    EXPECT_EQ(box.background(), kYellow);
    box.typed("", 0);
    EXPECT_EQ(box.background(), kYellow);
}

TEST(TextBox, CapitalisesTheFirstCharacterOnlyOfAnAcceptableValue) {
    TextBoxState box;
    box._first_char_upper = true;
    // Despite its name the hook answers true for an error: "ив" has two characters, so it stays
    // yellow and in small letters, while "ива" has three and becomes "Ива" on white.
    box._if_error_else_ok = [](const QString& v) { return v.size() < 3; };
    struct Step {
        const char* typed;
        const char* shown;
        ColourNumber colour;
    };
    const Step steps[] = {
        {"ив", "ив", kYellow}, {"ива", "Ива", kWhite}, {"иванов", "Иванов", kWhite}};
    for (const Step& s : steps) {
        const QString typed = QString::fromUtf8(s.typed);
        box.typed(typed, int(typed.size()));
        EXPECT_EQ(box.Value, QString::fromUtf8(s.shown)) << s.typed;
        EXPECT_EQ(box.background(), s.colour) << s.typed;
        EXPECT_EQ(box.cursor(), typed.size()) << s.typed;
    }
}

TEST(TextBox, AHookThatAnswersTrueLeavesTheColourAsItWas) {
    TextBoxState box;
    box._color_error = ColourNumber::fromRgb(255, 0, 0);
    box.Init();
    bool handled = true;
    // The hook captures handled by reference, so changing the variable changes its answer for the
    // next call of typed. While it answers true the red that Init painted stays; on false the
    // usual colouring runs and gives white.
    box.m_interactivechange = [&] { return handled; };
    box.typed("x", 1);
    EXPECT_EQ(box.background(), ColourNumber::fromRgb(255, 0, 0));
    handled = false;
    box.typed("x", 1);
    EXPECT_EQ(box.background(), kWhite);
}

}  // namespace
