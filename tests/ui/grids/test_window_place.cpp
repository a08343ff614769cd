#include "ui/grids/window_place.h"

#include <gtest/gtest.h>

using namespace vorn::grids;

namespace {

TEST(WindowPlace, NearThePointAndBackInsideTheMainWindow) {
    const QSize window(552, 456);
    const QSize main(1280, 900);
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
        EXPECT_EQ(placeNear(c.anchor, window, main), c.placed)
            << c.anchor.x() << "," << c.anchor.y();
    }
    EXPECT_EQ(placeNear({100, 100}, {200, 100}, main, 20, 10), QPoint(80, 90));
}

}  // namespace
