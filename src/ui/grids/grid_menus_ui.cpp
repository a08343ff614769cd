/*
 * Turns a menu of the table into a Qt popup whose actions run their entries on the host.
 */
#include "ui/grids/grid_menus_ui.h"

#include "ui/controls/control_look.h"

#include <QIcon>
#include <QMenu>

#include <memory>

namespace vorn::grids {

QMenu* buildGridMenu(const GridMenu& menu, GridMenuHost& host, QWidget* parent) {
    auto* popup = new QMenu(parent);
    popup->setObjectName(menu.name);
    for (const GridMenuEntry& e : menu.entries) {
        if (e.isSeparator()) {
            popup->addSeparator();
            continue;
        }
        const QString file = controls::pictureFile(e.picture);
        QAction* a = popup->addAction(file.isEmpty() ? QIcon() : QIcon(file), e.prompt);
        // The entry is copied but the host is held by reference, so the host must outlive the
        // popup.
        QObject::connect(a, &QAction::triggered, popup, [&host, e] { runMenuEntry(e, host); });
    }
    return popup;
}

// True means that an entry was picked, not that its call succeeded.
bool showGridMenu(const GridMenu& menu, GridMenuHost& host, const QPoint& global, QWidget* parent) {
    std::unique_ptr<QMenu> popup(buildGridMenu(menu, host, parent));
    return popup->exec(global) != nullptr;
}

}  // namespace vorn::grids
