/*
 * Checks that a window is placed up and to the left of a point and kept inside the main window.
 */
#include "ui/grids/window_place.h"

#include "ui/controls/placement.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::grids;

namespace {

TEST(WindowPlace, NearThePointAndBackInsideTheMainWindow) {
    const QSize window(552, 456);
    const QSize main(1280, 900);
    // The offsets are 90 and 70: 300, 200 gives 210, 130. The limits are 1280 - 552 - 7 = 721 and
    // 900 - 456 - 26 = 418.
    const struct {
        QPoint anchor;
        QPoint placed;
    } cases[] = {
        {{300, 200}, {210, 130}},
        {{50, 40}, {0, 0}},  // not past the top or the left
        {{1200, 200}, {1280 - 552 - 7, 130}},
        {{300, 880}, {210, 900 - 456 - 26}},
        {{1275, 895}, {1280 - 552 - 7, 900 - 456 - 26}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controls::placeNear(c.anchor, kReferenceDx, kReferenceDy, window, main), c.placed)
            << c.anchor.x() << "," << c.anchor.y();
    }
    EXPECT_EQ(controls::placeNear({100, 100}, 20, 10, {200, 100}, main), QPoint(80, 90));
}

}  // namespace
