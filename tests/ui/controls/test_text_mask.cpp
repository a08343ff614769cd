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

TEST(TextMask, TheFirstFreePlaceSkipsTheFilledPlacesAndTheCharactersBetweenThem) {
    const struct {
        const char* mask;
        const char* display;
        int free;
    } cases[] = {
        {"000 xx xxx;_", "___ __ ___", 0},
        {"000 xx xxx;_", "201 1_ ___", 5},
        {"000 xx xxx;_", "201 11 ___", 7},
        {"000 xx xxx;_", "201 11 510", -1},
        {"000 xx xxx;_", "201 __ 510", 4},  // a hole before filled places
        {"000 xx xxx", "201       ", 4},    // the toolkit's own blank
        {"\\0\\00;_", "00_", 2},            // escaped digits are no places
        {">x!00;_", "A__", 1},              // case marks take no place
        {"", "abc", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(firstFreePlace(c.mask, c.display), c.free) << c.mask;
        EXPECT_EQ(maskFilled(c.mask, c.display), c.free < 0);
    }
    // As a box with the mask shows itself.
    QLineEdit box;
    box.setInputMask(qtInputMask("999 XX XXX"));
    box.setText("2011");
    EXPECT_EQ(firstFreePlace(box.inputMask(), box.displayText()), 5);
}

}  // namespace
