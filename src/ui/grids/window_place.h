#pragma once

// Where a window opened near a point of the main window goes: dx to the left of and dy
// above the point, not past the main window's top or left, and moved back inside its right
// edge (7 pixels to spare) and its bottom (26 pixels). The reference windows use 90 and 70,
// the edit forms 20 and 10. All in pixels of the main window.

#include <QPoint>
#include <QSize>

namespace vorn::grids {

inline constexpr int kReferenceDx = 90;
inline constexpr int kReferenceDy = 70;

QPoint placeNear(QPoint anchor, QSize window, QSize main, int dx = kReferenceDx,
                 int dy = kReferenceDy);

}  // namespace vorn::grids
