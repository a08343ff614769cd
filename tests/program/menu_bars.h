#pragma once

// The bars of the main window's menu that open something, by their paths of texts, for the
// tests that walk the whole menu.

#include <QAction>
#include <QMenu>
#include <QString>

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

}  // namespace vorn::test
