#pragma once

// The walk of the tests that open every bar of the main window's menu: the bars by their
// paths of texts, the commands of a window that open its inner windows, and the closing of
// what the bars left open.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace vorn::test {

inline void collectBars(QMenu* menu, const QString& path,
                        std::vector<std::pair<QString, QAction*>>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        const QString here = path + QStringLiteral(" / ") + a->text().trimmed();
        if (a->menu()) {
            collectBars(a->menu(), here, out);
        } else {
            out.emplace_back(here, a);
        }
    }
}

// The commands of a window that open the windows it edits its rows in.
inline void openInner(QWidget& w) {
    for (const char* name : {"cmdNew", "cmdAdd", "cmdInsert", "cmdNewItem", "cmdEdit"}) {
        for (auto* b : w.findChildren<QAbstractButton*>(name)) {
            if (b->isEnabled() && b->isVisible()) {
                b->click();
                QApplication::processEvents();
            }
        }
    }
}

// Closes the windows left open besides `main` (those shown without waiting for them), and
// lets the toolkit delete what their closing gave up.
inline void closeModeless(const QWidget& main) {
    for (int round = 0; round < 3; ++round) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &main && w->isVisible() && w->isWindow()) {
                w->close();
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

}  // namespace vorn::test
