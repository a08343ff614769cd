/*
 * Computes window positions one axis at a time: placeNear subtracts the offsets and pullInside
 * keeps the result within the main window.
 */
#include "ui/controls/placement.h"

#include <algorithm>

namespace vorn::controls {
namespace {

int pullAxis(int at, int size, int room, int margin) {
    at = std::max(at, 0);
    // With room 1000, size 300 and margin 7, a position of 800 becomes 693.
    if (at != 0 && at + size + margin > room) {
        at = std::max(room - size - margin, 0);
    }
    return at;
}

}  // namespace

QPoint pullInside(QPoint topLeft, QSize window, QSize mainWindow, EdgeMargins margins) {
    return {pullAxis(topLeft.x(), window.width(), mainWindow.width(), margins.right),
            pullAxis(topLeft.y(), window.height(), mainWindow.height(), margins.bottom)};
}

QPoint placeNear(QPoint point, int dx, int dy, QSize window, QSize mainWindow,
                 EdgeMargins margins) {
    return pullInside(point - QPoint(dx, dy), window, mainWindow, margins);
}

}  // namespace vorn::controls
