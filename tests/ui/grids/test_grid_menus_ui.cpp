/*
 * Drives real popup menus with simulated keys and checks which calls reach the host. The one test
 * shows a menu twice through showAndPress, first dismissing it and then choosing an entry. It then
 * builds a second menu without showing it, to read the texts and separators of its actions.
 */
#include "ui/grids/grid_menus_ui.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace vorn;
using namespace vorn::grids;

namespace {

struct NotingHost : GridMenuHost {
    bool menuCall(const QString& call, const QVariantList&) override {
        calls << call;
        return true;
    }
    QStringList calls;
};

// Shows the menu at the window and, once it is open, presses the keys.
bool showAndPress(const GridMenu& menu, NotingHost& host, QWidget& window,
                  std::vector<Qt::Key> keys) {
    // Queued before the menu opens, since showGridMenu returns when the menu is done with: the
    // keys have to come from the event loop that runs meanwhile.
    QTimer::singleShot(0, [keys] {
        QWidget* popup = QApplication::activePopupWidget();
        for (Qt::Key k : keys) {
            QTest::keyClick(popup, k);
        }
    });
    return showGridMenu(menu, host, window.mapToGlobal(QPoint(10, 10)), &window);
}

TEST(GridMenusUi, TheChosenEntryCallsTheHostAndADismissedMenuCallsNothing) {
    QWidget window;
    window.resize(300, 300);
    window.show();
    NotingHost host;
    const GridMenu& menu = gridMenu("menu_for_spr");
    EXPECT_FALSE(showAndPress(menu, host, window, {Qt::Key_Escape}));
    EXPECT_TRUE(host.calls.isEmpty());
    // Down past the separators to the third entry, " Новая позиция".
    EXPECT_TRUE(showAndPress(menu, host, window,
                             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}));
    // Holds the calls of both showings, so the dismissed one added none.
    EXPECT_EQ(host.calls, QStringList({"cmdNew.Click"}));

    std::unique_ptr<QMenu> built(buildGridMenu(gridMenu("menu_for_grid2"), host, &window));
    QStringList texts;
    for (QAction* a : built->actions()) {
        texts << (a->isSeparator() ? "---" : a->text());
    }
    EXPECT_EQ(texts, QStringList({"  изменить значение", "---", "  удалить строку"}));
}

}  // namespace
