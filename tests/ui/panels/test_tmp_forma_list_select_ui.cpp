/*
 * Drives the list chooser as a real widget, then through the utility object that opens it and the
 * progress window. A dialog is built over a ListSelectState it shares with the caller: the state
 * supplies the rows, and clicks write the chosen number back into its G_Return. The direct tests
 * show the dialog without blocking and read the state afterwards. The last test calls functions
 * that wait on a modal window, so the user's action has to be queued before the call.
 */
#include "ui/panels/tmp_forma_list_select_ui.h"

#include "platform/db/database.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/panels_test.h"
#include "ui/panels/tmp_progress_ui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace vorn;
using namespace vorn::panels;
using vorn::shell::XValue;

namespace {

// The first string of each row matches its one-based position, so the item at index 2 goes with
// result 3.
const ListArray kVariants = {
    {"1", "Отчёт за месяц"},
    {"2", "Сводка"},
    {"3", "Акт сверки"},
};

TEST(ListChooserWindow, ShowsTheRowsAndChoosesOnOkOrDoubleClick) {
    ListSelectState state(kVariants, "1-2,2");
    tmp_forma_list_select dialog(state);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Список выбора:");
    EXPECT_EQ(dialog.findChild<QLabel*>("m_Label1")->text(), "Версия отчёта:");
    EXPECT_FALSE(dialog.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_GE(dialog.width(), 10 * state.longestRow());
    auto* list = dialog.findChild<QTreeWidget*>("m_VerFile");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->columnCount(), 2);
    // The code column is compared with its trailing space: "2" is shown as "2 ".
    EXPECT_EQ(list->topLevelItem(1)->text(0), "2 ");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Сводка");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(dialog.findChild<QPushButton*>("m_OK")->text(), "Выбрать");
    EXPECT_EQ(dialog.findChild<QPushButton*>("m_Exit")->text(), "Отменить");

    // Row numbers are one-based: 3 lands on index 2, while 4 is past the three rows, returns false
    // and leaves the current row where it was.
    EXPECT_TRUE(dialog.m_item_select(3));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
    EXPECT_FALSE(dialog.m_item_select(4));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
    list->setCurrentItem(list->topLevelItem(1));  // the user moves
    // The result is 2 although m_item_select last chose 3: OK reads the list's current row at the
    // moment of the click.
    dialog.findChild<QPushButton*>("m_OK")->click();
    EXPECT_EQ(state.G_Return, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    ListSelectState again(kVariants, "1-2,2");
    tmp_forma_list_select second(again);
    second.show();
    auto* rows = second.findChild<QTreeWidget*>("m_VerFile");
    // Emitting the signal does not move the current row, which is still the first, so the 3 comes
    // from the item passed along.
    emit rows->itemDoubleClicked(rows->topLevelItem(2), 0);
    EXPECT_EQ(again.G_Return, 3);
    EXPECT_FALSE(second.isVisible());
}

TEST(ListChooserWindow, CancelGivesMinusOneAndTheCloseButtonLeavesTheCallersValue) {
    ListSelectState cancelled(kVariants, 2);
    // No row has number 5, so a value left alone can be told from both a choice and the -1 of
    // cancelling.
    cancelled.G_Return = 5;
    tmp_forma_list_select dialog(cancelled);
    dialog.show();
    dialog.findChild<QPushButton*>("m_Exit")->click();
    EXPECT_EQ(cancelled.G_Return, -1);

    ListSelectState closed(kVariants, 2);
    closed.G_Return = 5;
    tmp_forma_list_select other(closed);
    other.show();
    other.close();
    EXPECT_EQ(closed.G_Return, 5);
}

// Runs `act` on the modal chooser once it is up.
void whenChooserShows(const std::function<void(tmp_forma_list_select*)>& act) {
    // The zero timer fires only once an event loop runs, here the chooser's own modal loop. The
    // lambda copies act because this function has returned by then. act must close the dialog, or
    // the waiting call does not return.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<tmp_forma_list_select*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

TEST(ListChooserWindow, TheWindowsOfTheUtilityObjectOnScreen) {
    test::ProgramFolder prog;
    test::ScriptedAnswers answers;
    auto db = test::freshDatabase(prog.file("dat"));
    ASSERT_TRUE(db);
    shell::PublicVars pub;
    QtPanelWindows windows(ui::installedOne());
    ad_main_functions f(*db, pub, windows);

    whenChooserShows([](tmp_forma_list_select* d) {
        auto* list = d->findChild<QTreeWidget*>("m_VerFile");
        emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    });
    EXPECT_EQ(f.get_list_select_print("lst", {"Форма 1", "Форма 2"}), 2);
    // Cancelling comes out of this call as 0, not as the -1 the chooser itself stores.
    whenChooserShows(
        [](tmp_forma_list_select* d) { d->findChild<QPushButton*>("m_Exit")->click(); });
    EXPECT_EQ(f.get_list_select_print("lst", {"Форма 1", "Форма 2"}), 0);

    f.progress("Выгрузка <P>%", "Справочник");
    f.progress(50);
    auto* shown = dynamic_cast<tmp_progress*>(f._form_progress());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Выгрузка 50%");
    shown->close();  // the user
    // After the user has closed the window, the next percent brings up a visible one with the
    // default caption; the earlier mask is not carried over.
    f.progress(10);
    auto* next = dynamic_cast<tmp_progress*>(f._form_progress());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->windowTitle(), "Выполнено 10%...");
    f.progress();
    EXPECT_EQ(f._form_progress(), nullptr);

    // The message is registered before the call that raises it; a null list ends in -1 with no
    // modal window left open.
    answers.expect("!!! Введите имя массива !!!");
    EXPECT_EQ(tmp_forma_list_select::choose(ui::installedOne(), nullptr), -1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
