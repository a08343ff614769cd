#pragma once

// Where a reference window opens the first time it is shown.

#include <QPoint>

class QWidget;

namespace vorn::grids {

// Near the point its caller asked for (counted from the main window's corner; a top of 0
// asks for none), else centred over the main window, else over the screen.
void placeReferenceWindow(QWidget* window, QPoint asked);

}  // namespace vorn::grids
