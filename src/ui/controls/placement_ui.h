#pragma once

// The main window as the placement rules see it, and the turning of their positions into
// screen positions and back.

#include <QPoint>
#include <QRect>

class QWidget;

namespace vorn::controls {

// The main window's area on the screen: the program's main window when one is shown, else
// the screen of `near` (or the primary screen) without its panels.
QRect mainArea(const QWidget* near = nullptr);
// A widget's top-left corner counted from the main window's corner.
QPoint inMainArea(const QWidget* widget, QPoint local = {});
// A position counted from the main window's corner, on the screen.
QPoint onScreen(QPoint inMain, const QWidget* near = nullptr);
// Moves a shown window near a point counted from the main window's corner: dx to its left,
// dy above it, pulled inside the main window (placement.h's placeNear).
void moveNear(QWidget* window, QPoint inMain, int dx, int dy);

}  // namespace vorn::controls
