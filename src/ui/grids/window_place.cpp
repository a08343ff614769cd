#include "ui/grids/window_place.h"

#include <algorithm>

namespace vorn::grids {

QPoint placeNear(QPoint anchor, QSize window, QSize main, int dx, int dy) {
    int left = std::max(0, anchor.x() - dx);
    int top = std::max(0, anchor.y() - dy);
    // Only a window that was moved away from the edge is moved back: one at 0 stays at 0,
    // whatever its size.
    if (left != 0 && left + window.width() + 7 > main.width()) {
        left = main.width() - window.width() - 7;
    }
    if (top != 0 && top + window.height() + 26 > main.height()) {
        top = main.height() - window.height() - 26;
    }
    return {left, top};
}

}  // namespace vorn::grids
