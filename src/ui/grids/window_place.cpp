/*
 * Forwards to controls::placeNear, which takes the offsets before the two sizes.
 */
#include "ui/grids/window_place.h"

#include "ui/controls/placement.h"

namespace vorn::grids {

QPoint placeNear(QPoint anchor, QSize window, QSize main, int dx, int dy) {
    return controls::placeNear(anchor, dx, dy, window, main);
}

}  // namespace vorn::grids
