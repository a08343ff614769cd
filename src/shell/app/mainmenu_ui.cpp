/*
 * Turns the menu model into Qt menus and sends triggered actions back to MainMenu::choose().
 * Availability is read once while filling; the enabled state of the pads follows the lock through
 * its onChange handler.
 */
#include "shell/app/mainmenu_ui.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vorn::shell {
namespace {

// The digit that leads a pad's text becomes its Alt key.
QString padTitle(const MenuPad& pad) {
    // "1  Справочники" becomes "&1  Справочники", hence Alt+1. MenuPad::digit is not read here, so
    // the text must begin with that digit.
    return QLatin1Char('&') + pad.text;
}

// Bar texts carry no shortcut letters: an ampersand is shown as it stands.
QString barTitle(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void fillMenu(QMenu* m, const std::vector<MenuBar>& bars, const MainMenu& menu) {
    m->setToolTipsVisible(true);
    for (const MenuBar& b : bars) {
        if (b.separator) {
            m->addSeparator();
            continue;
        }
        QAction* a = nullptr;
        if (b.hasPopup()) {
            QMenu* sub = m->addMenu(barTitle(b.text));
            fillMenu(sub, b.popup, menu);
            a = sub->menuAction();
        } else {
            a = m->addAction(barTitle(b.text));
            // Points into the static tree of pads(), so it stays valid after the loop.
            const MenuBar* item = &b;
            QObject::connect(a, &QAction::triggered, m, [&menu, item] { menu.choose(*item); });
        }
        a->setEnabled(menu.isAvailable(b));
        a->setToolTip(menu.unavailableReason(b));
    }
}

}  // namespace

void fillMenuBar(QMenuBar* bar, const MainMenu& menu) {
    bar->clear();
    QList<QAction*> padActions;
    for (const MenuPad& pad : MainMenu::pads()) {
        if (pad.bars.empty()) {
            QAction* a = bar->addAction(padTitle(pad));
            const MenuPad* item = &pad;
            QObject::connect(a, &QAction::triggered, bar, [&menu, item] { menu.choose(*item); });
            padActions << a;
        } else {
            QMenu* m = bar->addMenu(padTitle(pad));
            fillMenu(m, pad.bars, menu);
            padActions << m->menuAction();
        }
    }
    // The lock keeps the handler and may outlive the bar; the guard stops it before it touches
    // actions deleted with the bar.
    QPointer<QMenuBar> guard(bar);
    auto apply = [guard, padActions, &menu] {
        if (!guard) {
            return;
        }
        for (QAction* a : padActions) {
            a->setEnabled(menu.padsAvailable());
        }
    };
    // Replaces any earlier handler, so one menu bar at a time follows the lock.
    menu.lock().onChange = apply;
    apply();
}

}  // namespace vorn::shell
