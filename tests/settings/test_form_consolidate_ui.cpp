/*
 * Drives the selection dialog through its real widgets: buttons, the Esc and Ctrl+W keys, and the
 * close box. A form_consolidate holds the lists and ConsolidateDialog shows them, so each test
 * builds the form first, then the dialog on it, and waits until the window is exposed before
 * sending keys. What counts at the end is the number of marks in the table, because the ways of
 * leaving the window differ in whether they save.
 */
#include "settings/form_consolidate_ui.h"
#include "settings_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace vorn::settings {
namespace {

using test::SettingsTest;

class ConsolidateWindow : public SettingsTest {
protected:
    // The base SetUp comes first, since the inserts use its database. Of the three groups only 02
    // is marked, so a dialog opens with two available rows and one chosen.
    void SetUp() override {
        SettingsTest::SetUp();
        for (const char* kod : {"01", "02", "03"}) {
            db->insert(u"table_mater_group", {{QStringLiteral("kod"), QString::fromLatin1(kod)},
                                              {QStringLiteral("im"), QStringLiteral("группа")},
                                              {QStringLiteral("fl_sel"), QByteArray(kod) == "02"}});
        }
    }
    qint64 marked() {
        return count(QStringLiteral("SELECT count(*) FROM table_mater_group WHERE fl_sel"));
    }
    // Reads the table anew at each call, so a later form starts from the marks that an earlier
    // dialog saved.
    form_consolidate form() {
        return form_consolidate::any(*session, QStringLiteral("table_mater_group"),
                                     QStringLiteral("kod"), QStringLiteral("im"));
    }
};

TEST_F(ConsolidateWindow, TheCloseBoxWritesNothingAndEscWritesTheMarks) {
    // The close box has to come first. It writes nothing, so the second pass again finds two
    // available rows; after Esc all three would be marked and that check would fail.
    for (bool esc : {false, true}) {
        auto f = form();
        ConsolidateDialog dialog(f);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Выбор материальных групп"));
        EXPECT_EQ(dialog.lstAvailable()->topLevelItemCount(), 2);
        dialog.findChild<QToolButton*>(QStringLiteral("cmdAddAll"))->click();
        EXPECT_EQ(dialog.lstSelected()->topLevelItemCount(), 3);
        if (esc) {
            QTest::keyClick(dialog.lstSelected(), Qt::Key_Escape);
        } else {
            dialog.close();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(marked(), esc ? 3 : 1) << (esc ? "Esc" : "close box");
    }
}

// Each list keeps the focus while it has rows, so the key of its action, pressed again,
// moves the next row the same way instead of the row just moved back.
TEST_F(ConsolidateWindow, CtrlWPressedAgainMovesTheNextRowTheSameWay) {
    // With every group marked the available list is empty, and the first key press goes to the
    // chosen list.
    db->exec(u"UPDATE table_mater_group SET fl_sel = 1");
    auto f = form();
    ConsolidateDialog dialog(f);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.lstSelected()->topLevelItemCount(), 3);
    for (int pressed = 1; pressed <= 2; ++pressed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(dialog.lstSelected()->topLevelItemCount(), 3 - pressed);
        EXPECT_EQ(dialog.lstAvailable()->topLevelItemCount(), pressed);
        EXPECT_EQ(QApplication::focusWidget(), dialog.lstSelected()) << pressed;
    }
    // The last row moved: the focus goes to the list that has rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(dialog.lstSelected()->topLevelItemCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dialog.lstAvailable());
    // And the same from the other side.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    // Three presses left 0 chosen and 3 available. These two bring back 2 and leave 1 available,
    // so the focus stays there, and OK then writes two marks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(dialog.lstSelected()->topLevelItemCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), dialog.lstAvailable());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    EXPECT_EQ(marked(), 2);
}

TEST_F(ConsolidateWindow, TheOrganisationsDialogLeavesOnlyThroughOk) {
    db->insert(u"konfigb", {{QStringLiteral("organ"), QStringLiteral("Школа")}});
    auto f = form_consolidate::org(*session);
    ConsolidateDialog dialog(f);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Neither Esc nor the close box hides this window, unlike the one for the groups. One check
    // after both is enough, since either of them closing it would make it invisible.
    QTest::keyClick(dialog.lstAvailable(), Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QToolButton*>(QStringLiteral("cmdAdd"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM konfigb WHERE fl_sel")), 1);
}

}  // namespace
}  // namespace vorn::settings
