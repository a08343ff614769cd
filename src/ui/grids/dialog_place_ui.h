#pragma once

// The small dialogs placed by the left and top their caller gives, counted from the main
// window's corner; a coordinate not given keeps the window centred on that axis.

#include <QWidget>

#include <optional>

namespace vorn::grids {

void placeInMainWindow(QWidget* window, std::optional<int> left, std::optional<int> top);

}  // namespace vorn::grids
