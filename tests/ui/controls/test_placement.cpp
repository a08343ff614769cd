#include "ui/controls/placement.h"

#include <gtest/gtest.h>

using namespace vorn::controls;

namespace {

TEST(Placement, AWindowIsPulledBackInsideTheMainWindow) {
    const QSize main(1000, 700);
    const QSize window(200, 150);
    struct Case {
        QPoint at, placed;
    } cases[] = {
        {{100, 100}, {100, 100}}, {{-5, -20}, {0, 0}},       // raised to 0
        {{900, 100}, {793, 100}},                            // 7 pixels left at the right edge
        {{100, 600}, {100, 524}},                            // 26 at the bottom
        {{900, 650}, {793, 524}}, {{0, 650}, {0, 524}},      // a left of 0 is not moved
        {{900, 0}, {793, 0}},                                // nor a top of 0
        {{-50, 900}, {0, 524}},   {{793, 524}, {793, 524}},  // exactly at the margins
        {{794, 525}, {793, 524}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pullInside(c.at, window, main), c.placed) << c.at.x() << "," << c.at.y();
    }
    // Larger than the main window: its corner stays on screen.
    EXPECT_EQ(pullInside({50, 50}, QSize(1200, 800), main), QPoint(0, 0));
    EXPECT_EQ(pullInside({950, 680}, window, main, {3, 3}), QPoint(797, 547));
}

TEST(Placement, NearAPointWithTheOffsetsOfEachKindOfWindow) {
    const QSize main(1000, 700);
    const QSize window(300, 200);
    EXPECT_EQ(placeNear({500, 400}, 90, 70, window, main), QPoint(410, 330));
    EXPECT_EQ(placeNear({500, 400}, 10, 8, window, main), QPoint(490, 392));
    EXPECT_EQ(placeNear({50, 30}, 90, 70, window, main), QPoint(0, 0));
    EXPECT_EQ(placeNear({995, 690}, 20, 10, window, main), QPoint(693, 474));
}

}  // namespace
