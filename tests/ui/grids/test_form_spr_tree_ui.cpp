// The tree window as the user meets it: clicks on nodes load their levels into the view, the
// right button shows the shared menu, OK closes with the chosen code.

#include "ui/grids/form_spr_tree_ui.h"

#include "grids_fixture.h"
#include "ui/grids/tree_lookup_window_ui.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::grids;

namespace {

class SprTreeWindow : public test::GridsTest {
protected:
    // Levels come from kod_parent: an empty parent makes a root, so 1 and 2 are roots and 1 > 11 >
    // 111 is a chain three deep. That depth lets the tests tell a level that was read from one
    // that was not.
    void SetUp() override {
        GridsTest::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            CREATE TEMP TABLE book (kod TEXT, kod_parent TEXT, im TEXT);
            INSERT INTO book VALUES ('1', '', 'Материалы'), ('11', '1', 'Продукты'),
                ('111', '11', 'Молоко'), ('2', '', 'Услуги');
        )"));
    }
    static SprTreeParams book(const QString& value = {}) {
        SprTreeParams p;
        p.lCaption = " Справочник";
        p.lFieldKod = "kod";
        p.lFieldKodParent = "kod_parent";
        p.lFieldIm = "im";
        p.lValue = value;
        p.lSQL = "SELECT kod, kod_parent, im FROM book";
        return p;
    }
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the tree itself. The item must be on screen: one under a collapsed parent has no rectangle
    // to click.
    static void release(QTreeWidget* tree, QTreeWidgetItem* item, Qt::MouseButton button) {
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), button, {}, at);
    }
};

TEST_F(SprTreeWindow, AClickLoadsTheLevelIntoTheView) {
    form_spr_tree form(*session, book());
    SprTreeDialog dialog(form, *session);
    dialog.show();
    QTreeWidget* tree = dialog.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "1 - Материалы");
    // Node 1 has the child 11 in the table, so a count of 0 shows that opening reads the roots
    // alone.
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
    release(tree, tree->topLevelItem(0), Qt::LeftButton);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // This click relies on the one before it, which loaded 11 and expanded node 1 so that 11 has a
    // place on screen.
    release(tree, dialog.item("11"), Qt::LeftButton);
    EXPECT_EQ(dialog.item("111")->text(0), "111 - Молоко");
    dialog.reject();
}

TEST_F(SprTreeWindow, TheLookupOpensOnItsCodeAndGivesBackTheChoice) {
    controls::TreeLookupRequest request;
    request.book.save_caption = " Справочник";
    request.book.save_field_kod = "kod";
    request.book.save_field_kod_parent = "kod_parent";
    request.book.save_field_im = "im";
    request.book.save_value = "111";
    request.book.save_sql = "SELECT kod, kod_parent, im FROM book";
    QStringList seen;
    // The callback stands in for the modal run: it shows the dialog, presses OK and returns the
    // result, so no event loop waits for a user.
    TreeLookupWindow lookup(*session, nullptr, [&](QDialog& d) {
        d.show();
        auto& tree = static_cast<SprTreeDialog&>(d);
        // No node has been clicked yet, so a current item of 111 means the window itself loaded
        // the levels under 1 and 11 to reach the starting code.
        seen << tree.windowTitle() << tree.tree()->currentItem()->text(0);
        d.findChild<QPushButton*>("cmdOk")->click();
        return d.result();
    });
    EXPECT_EQ(lookup.choose(request), "111");
    EXPECT_EQ(seen, QStringList({"Справочник", "111 - Молоко"}));

    // Cancel must give no value at all. Handing back the starting 111 would look to the caller
    // like a choice.
    TreeLookupWindow cancelled(*session, nullptr, [](QDialog& d) {
        d.show();
        d.findChild<QPushButton*>("cmdCancel")->click();
        return d.result();
    });
    EXPECT_EQ(cancelled.choose(request), std::nullopt);
}

TEST_F(SprTreeWindow, TheFindPopupMovesTheSelectionAfterTheFullBuild) {
    auto p = book();
    p.lFieldForFind = "im";
    form_spr_tree form(*session, p);
    SprTreeDialog dialog(form, *session);
    QStringList popups;
    // The popup is never closed here. Returning Accepted is what tells the dialog to search for
    // the text left in txtFindValue; the lower-case "мол" has to find "Молоко".
    dialog.execDialog = [&](QDialog& d) {
        popups << d.windowTitle();
        d.show();
        test::typeText(d.findChild<QLineEdit*>("txtFindValue"), "мол");
        return int(QDialog::Accepted);
    };
    dialog.show();
    // The fill comes first because no node has been clicked: without it the tree holds just the
    // roots, and 111 could not become the current item.
    dialog.findChild<QToolButton*>("cmdFill")->click();
    dialog.findChild<QToolButton*>("cmdFind")->click();
    EXPECT_EQ(popups, QStringList({"  Поиск значения"}));
    ASSERT_TRUE(dialog.tree()->currentItem());
    EXPECT_EQ(dialog.tree()->currentItem()->text(0), "111 - Молоко");
    EXPECT_TRUE(dialog.tree()->currentItem()->parent()->isExpanded());
    dialog.reject();
}

TEST_F(SprTreeWindow, TheRightButtonShowsTheSharedMenuWithoutLoading) {
    form_spr_tree form(*session, book());
    SprTreeDialog dialog(form, *session);
    dialog.show();
    QStringList prompts;
    // The timer is set before the click because a menu run modally keeps the click from returning
    // until it closes. The timer then fires inside the menu's own loop, notes the prompts and
    // closes it. If no popup is open at that moment, prompts stays empty and the check below
    // fails.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator()) {
                    prompts << a->text().trimmed();
                }
            }
            menu->close();
        }
    });
    release(dialog.tree(), dialog.tree()->topLevelItem(0), Qt::RightButton);
    EXPECT_FALSE(prompts.isEmpty());
    // The same node gains a child on a left click, so 0 here shows that the right button read no
    // level.
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 0);
    dialog.reject();
}

}  // namespace
