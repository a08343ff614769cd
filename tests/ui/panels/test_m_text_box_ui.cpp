/*
 * Types into the real widget and checks that the state's capital letter, cursor and colours reach
 * the text and the palette.
 */
#include "ui/panels/m_text_box_ui.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vorn::panels;

namespace {

TEST(TextBoxWindow, TypingCapitalisesAndRecoloursKeepingTheCursorAtTheEnd) {
    m_text_box box;
    box.state()._first_char_upper = true;
    box.Init();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 128));
    box.setFocus();
    QTest::keyClicks(&box, "ivanov");
    EXPECT_EQ(box.text(), "Ivanov");
    EXPECT_EQ(box.cursorPosition(), 6);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 255));
    // One Backspace for each of the six letters leaves the box empty, and the yellow comes back.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&box, Qt::Key_Backspace);
    }
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 128));
}

}  // namespace
