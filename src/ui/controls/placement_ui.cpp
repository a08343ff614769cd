/*
 * Converts between screen positions and positions counted from the main window's corner, taking
 * that window's area afresh at each call.
 */
#include "ui/controls/placement_ui.h"

#include "ui/controls/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace vorn::controls {

QRect mainArea(const QWidget* near) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            // This geometry leaves out the window's frame, so positions count from inside its
            // title bar.
            return w->geometry();
        }
    }
    QScreen* screen = near ? near->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint inMainArea(const QWidget* widget, QPoint local) {
    return widget->mapToGlobal(local) - mainArea(widget).topLeft();
}

QPoint onScreen(QPoint inMain, const QWidget* near) {
    return mainArea(near).topLeft() + inMain;
}

void moveNear(QWidget* window, QPoint inMain, int dx, int dy) {
    const QRect area = mainArea(window);
    // The frame size includes the title bar and borders, which are known only once the window is
    // shown.
    window->move(area.topLeft() +
                 placeNear(inMain, dx, dy, window->frameGeometry().size(), area.size()));
}

}  // namespace vorn::controls
