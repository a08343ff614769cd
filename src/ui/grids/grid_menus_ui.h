#pragma once

// The grid menus as popups: each entry with its picture, running its call on the host.

#include "ui/grids/grid_menus.h"

#include <QPoint>

class QMenu;
class QWidget;

namespace vorn::grids {

// The popup of a menu; choosing an entry runs it on the host.
QMenu* buildGridMenu(const GridMenu& menu, GridMenuHost& host, QWidget* parent);
// Shows the menu at a point of the screen and waits; an entry chosen is run on the host,
// a menu dismissed calls nothing. True when an entry was chosen.
bool showGridMenu(const GridMenu& menu, GridMenuHost& host, const QPoint& global,
                  QWidget* parent = nullptr);

}  // namespace vorn::grids
