#pragma once

// Where the small windows open: near the control or the point they were asked for from,
// and never past the right or the bottom edge of the main window. Positions here count from
// the main window's top-left corner, as the forms' own Top and Left do; placement_ui.h turns
// them into screen positions.

#include <QPoint>
#include <QSize>

namespace vorn::controls {

// The margins that stay between a window pulled back inside and the main window's edges.
struct EdgeMargins {
    int right = 7;
    int bottom = 26;
};

// The rule of the windows opened at a point: each coordinate below 0 becomes 0; a left that
// is not 0 and puts the window's right edge and the margin past the main window's width
// becomes that width less the window's width and the margin, and the same for the top with
// the height. A coordinate of 0 is never moved. A window larger than the main window keeps
// its title bar on screen: it is not pushed above or left of the corner.
QPoint pullInside(QPoint topLeft, QSize window, QSize mainWindow, EdgeMargins margins = {});

// A window opened near a point of the main window: dx to its left and dy above it, then
// pulled inside. The offsets are 90 and 70 for the reference windows, 20 and 10 for the edit
// forms, 10 and 8 for the single-value edit form.
QPoint placeNear(QPoint point, int dx, int dy, QSize window, QSize mainWindow,
                 EdgeMargins margins = {});

}  // namespace vorn::controls
