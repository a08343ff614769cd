#include "ui/grids/dialog_place_ui.h"

#include "ui/controls/placement_ui.h"

namespace vorn::grids {

void placeInMainWindow(QWidget* window, std::optional<int> left, std::optional<int> top) {
    const QRect area = controls::mainArea(window);
    const QSize frame = window->frameGeometry().size();
    QPoint at(area.left() + (area.width() - frame.width()) / 2,
              area.top() + (area.height() - frame.height()) / 2);
    if (left) {
        at.setX(area.left() + *left);
    }
    if (top) {
        at.setY(area.top() + *top);
    }
    window->move(at);
}

}  // namespace vorn::grids
