/*
 * Builds the buttons of a reference window's strip and turns mouse events on its grid into a
 * choice or a menu. The widgets are only created and configured here; placing and connecting them
 * is left to the caller, and the parent owns them.
 */
#include "ui/grids/reference_strip_ui.h"

#include "ui/controls/picture_ui.h"
#include "ui/grids/grid_menus_ui.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPushButton>

namespace vorn::grids {

QToolButton* stripTool(QWidget* parent, const char* name, const char* picture, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(controls::pictureIcon(QString::fromLatin1(picture)));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // A click on the strip must not take the keyboard focus away from the grid.
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(26, 26);
    return b;
}

QToolButton* stripToggle(QWidget* parent, const char* name, const char* picture,
                         const QString& text) {
    auto* b = stripTool(parent, name, picture, {});
    b->setCheckable(true);
    // Undoes the flat look set by stripTool.
    b->setAutoRaise(false);
    // Without text the toggle keeps showing its picture.
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return b;
}

// Both pointers are outputs: whatever they held before is overwritten.
void makeChoiceButtons(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(controls::pictureIcon(QStringLiteral("grafic\\add\\ok.bmp")),
                         QStringLiteral("  ОК "), parent);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(false);
    cancel = new QPushButton(controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzclose.bmp")),
                             QStringLiteral("Отмена"), parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::NoFocus);
}

// Meant to be called from the window's event filter with each event it sees. A result of true
// should end the handling there, so that the grid does not process the event as well.
bool stripGridMouse(QAbstractItemView& grid, QObject* watched, QEvent* event, GridMenuHost& host,
                    QWidget* window, const QString& menu, const std::function<void()>& choose) {
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    if (watched != grid.viewport()) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The mark column is clicked to mark, not to choose.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex idx = grid.indexAt(mouse->position().toPoint());
        // Clicks on column 0 or below the last row fall through and return false, which leaves
        // them to the grid.
        if (mouse->button() == Qt::LeftButton && idx.isValid() && idx.column() != 0) {
            // The row is made current first, so that a choice reading the current row gets the one
            // clicked.
            grid.setCurrentIndex(idx);
            choose();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex idx = grid.indexAt(mouse->position().toPoint());
            if (idx.isValid() && idx.column() != 0) {
                // As with the double click, the row becomes current before the menu opens, so its
                // entries find the clicked row.
                grid.setCurrentIndex(idx);
                showGridMenu(gridMenu(menu), host, mouse->globalPosition().toPoint(), window);
            }
            // Taken even where no menu opens, such as over the mark column or empty space.
            return true;
        }
    }
    return false;
}

}  // namespace vorn::grids
