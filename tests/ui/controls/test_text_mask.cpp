#include "ui/controls/text_mask.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn::controls;

namespace {

TEST(TextMask, TheFormsMasksBecomeTheToolkitsWithEveryPlaceOptional) {
    const struct {
        const char* mask;
        const char* qt;
    } cases[] = {
        {"", ""},
        {"999", "000"},
        {"999 9 99 99999 99 9999 999", "000 0 00 00000 00 0000 000"},
        {"999 9999 XXXXXXXXXX 999  XX", "000 0000 xxxxxxxxxx 000  xx"},
        {"999 9999 9999999 999 999 ##", "000 0000 0000000 000 000 ##"},
        {"AN!", "an>x!"},
        {"9-9;[b]", "0-0\\;\\[\\b\\]"},  // the toolkit's own characters stand for themselves
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qtInputMask(c.mask).toStdString(), c.qt) << c.mask;
    }
}

TEST(TextMask, ABoxTakesDigitsInTheDigitPlacesAndKeepsTheBlanksBetween) {
    QLineEdit box;
    box.setInputMask(qtInputMask("999 9 99"));
    box.show();
    box.setFocus();
    box.setCursorPosition(0);
    QTest::keyClicks(&box, "18a21");
    EXPECT_EQ(box.text().trimmed().toStdString(), "182 1");
    QLineEdit any;
    any.setInputMask(qtInputMask("XXXX"));
    any.setText(QString::fromUtf8("аБ1"));
    EXPECT_EQ(any.text().toStdString(), "аБ1");
}

}  // namespace
