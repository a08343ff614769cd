/*
 * Checks the journal window's geometry arithmetic on plain numbers, without opening a window. The
 * functions take sizes and positions and return the placed rectangle or the held position.
 */
#include "documents/journal_layout.h"

#include <gtest/gtest.h>

namespace vorn::documents {
namespace {

// Width and height are decided separately, and the limits are strict: 851 by 601 is resized, 850
// or 600 keeps the designed measure. A resized side is 26 narrower or 40 lower than the screen.
TEST(JournalLayout, TheWindowTakesTheScreenOnlyWhereTheScreenIsLargeEnough) {
    const QRect designed(30, 40, 840, 560);
    const struct {
        QRect screen;
        QRect placed;
    } cases[] = {
        {QRect(0, 0, 1280, 900), QRect(8, 6, 1254, 860)},
        {QRect(100, 20, 1920, 1080), QRect(108, 26, 1894, 1040)},  // a second screen
        {QRect(0, 0, 851, 601), QRect(8, 6, 825, 561)},
        {QRect(0, 0, 850, 900), QRect(30, 6, 840, 860)},  // not wider than 850: as designed
        {QRect(0, 0, 1280, 600), QRect(8, 40, 1254, 560)},
        {QRect(0, 0, 800, 600), designed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JournalLayout::placeOnScreen(c.screen, designed), c.placed)
            << c.screen.width() << "x" << c.screen.height();
    }
}

// low and high are percentages of the extent: 820 of 1000 with a high of 80 is held at 800.
TEST(JournalLayout, SplittersStayInTheirRanges) {
    const struct {
        int position, extent, low, high, held;
    } cases[] = {
        {50, 1000, 10, 90, 100},  {100, 1000, 10, 90, 100}, {500, 1000, 10, 90, 500},
        {950, 1000, 10, 90, 900}, {-5, 1000, 20, 80, 200},  {820, 1000, 20, 80, 800},
        {10, 0, 20, 80, 0},  // a window not laid out yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JournalLayout::within(c.position, c.extent, c.low, c.high), c.held)
            << c.position << " of " << c.extent;
    }
}

TEST(JournalLayout, TheOperationsOpenWhereTheyWereLeftButNotPastFourFifths) {
    EXPECT_EQ(JournalLayout::openingOperations(600, 1200), 600);
    EXPECT_EQ(JournalLayout::openingOperations(1100, 1200), 960);
    EXPECT_EQ(JournalLayout::openingOperations(0, 1200), 534);  // nothing stored
    // The default 534 is capped too: four fifths of 600 is 480.
    EXPECT_EQ(JournalLayout::openingOperations(0, 600), 480);
}

}  // namespace
}  // namespace vorn::documents
