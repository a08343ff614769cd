// The registry menu's dialog: its size, the box that asks for the hand-off, and the choice it
// gives back.

#include "output/registry_print_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::output;

namespace {

void whenShown(const std::function<void(RegistryMenuDialog*)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<RegistryMenuDialog*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

TEST(RegistryMenuDialog, GivesTheCodeWithTheHandOffBox) {
    grids::form_select_any_arr menu = registryMenuDialog();
    QSize size;
    whenShown([&](RegistryMenuDialog* d) {
        size = d->size();
        EXPECT_FALSE(d->chkToEdo->isChecked());
        // The payment registry, with the box ticked.
        QTest::keyClick(d->lstSelectAny, Qt::Key_Down);
        d->chkToEdo->setChecked(true);
        d->cmdOk->click();
    });
    const auto choice = RegistryMenuDialog::run(menu);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->code, "5");
    EXPECT_TRUE(choice->toEdo);
    EXPECT_EQ(size, QSize(620, 456));

    grids::form_select_any_arr again = registryMenuDialog();
    whenShown([](RegistryMenuDialog* d) { d->cmdCancel->click(); });
    EXPECT_FALSE(RegistryMenuDialog::run(again));
}

}  // namespace
