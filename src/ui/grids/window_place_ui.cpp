/*
 * Moves a window by the first of three rules whose condition holds; when none does, it stays where
 * it is.
 */
#include "ui/grids/window_place_ui.h"

#include "ui/controls/placement.h"
#include "ui/grids/window_place.h"

#include <QScreen>
#include <QWidget>

namespace vorn::grids {

void placeReferenceWindow(QWidget* window, QPoint asked) {
    QWidget* parent = window->parentWidget();
    QWidget* main = parent ? parent->window() : nullptr;
    if (main && asked.y() != 0) {
        // placeNear answers in the main window's coordinates, so mapToGlobal turns them into the
        // screen's.
        window->move(main->mapToGlobal(
            controls::placeNear(asked, kReferenceDx, kReferenceDy, window->size(), main->size())));
    } else if (main && main->isVisible()) {
        window->move(main->geometry().center() - window->rect().center());
    } else if (QScreen* screen = window->screen()) {
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

}  // namespace vorn::grids
