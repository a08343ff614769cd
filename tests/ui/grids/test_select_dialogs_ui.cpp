/*
 * Works the choice dialogs as a user would, with clicks and keys on their real controls. Since run
 * returns only when its dialog closes, a test first queues an action with whenShown and then calls
 * run; the action checks the open window and closes it. The result is read from what run returns.
 * The fixture's two helpers build a form over small tables and do this in the right order.
 */
#include "ui/grids/form_enter_string_ui.h"
#include "ui/grids/form_select_any2_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/grids/form_select_any_ui.h"

#include "shell/shell_fixture.h"
#include "ui/controls/placement_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace vorn;
using namespace vorn::grids;

namespace {

// A zero timer fires once the event loop is running, which here is the dialog's own loop inside
// run. The action is copied into the timer because the caller's function object may be a temporary
// that is gone by then. If the active modal widget is of another type, the action is silently
// skipped. An action that does not close its dialog leaves run waiting.
template <typename Dialog>
void whenShown(const std::function<void(Dialog*)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

void clickRow(QTreeView* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    list->doItemsLayout();  // the rows have their places before the window is painted
    // A hidden column has no rectangle to click in, so the row is located by column 1 when the key
    // column is hidden.
    const QRect r = list->visualRect(list->model()->index(row, list->isColumnHidden(0) ? 1 : 0));
    // The viewport, not the tree view itself, receives the mouse events over the rows.
    QTest::mouseClick(list->viewport(), button, {}, r.center());
}

// The three ways out that give nothing back: Esc, the cancel button and closing the window.
const std::vector<std::function<void(SelectDialogBase*)>>& cancels() {
    // The list is static, so the returned reference stays valid. Its actions take the base class
    // and therefore serve all three dialogs.
    static const std::vector<std::function<void(SelectDialogBase*)>> ways = {
        [](SelectDialogBase* d) { QTest::keyClick(d->lstSelectAny, Qt::Key_Escape); },
        [](SelectDialogBase* d) { d->cmdCancel->click(); },
        [](SelectDialogBase* d) { d->close(); },
    };
    return ways;
}

class SelectWindows : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(db->exec(u"CREATE TABLE accs (rsch TEXT, im TEXT)"));
        for (auto [rsch, im] : {std::pair{"40701", "Бюджетный"}, {"40702", "Внебюджетный"}}) {
            ASSERT_TRUE(db->exec(u"INSERT INTO accs VALUES (?, ?)", {rsch, im}));
        }
        ASSERT_TRUE(db->exec(u"CREATE TABLE tpl (ID INTEGER PRIMARY KEY, NAME TEXT)"));
        for (auto [id, name] : {std::pair{7, "Аванс"}, {8, "Зарплата"}}) {
            ASSERT_TRUE(db->exec(u"INSERT INTO tpl VALUES (?, ?)", {id, name}));
        }
    }
    SelectAnyResult selectAccount(const std::function<void(SelectDialogBase*)>& act) {
        // The result starts as "было" with the flag unset. A cancelled dialog must return exactly
        // that, not the row it stood on.
        form_select_any form(*db, "40701", -1, -1, "rsch", "accs", "im", {}, {}, {}, "Счета",
                             {false, "было"});
        // This has to come before run, which blocks until the dialog is closed.
        whenShown<SelectAnyDialog>(act);
        return SelectAnyDialog::run(form);
    }
    SelectAny2Result selectTemplate(bool templateMode,
                                    const std::function<void(SelectAny2Dialog*)>& act) {
        // The form stands on key 8 but starts with the number 5, which is no key in tpl, so a
        // cancel that took over the current row would be noticed. The name entry is the real
        // dialog, not a scripted one.
        form_select_any2 form(*db, ui, "8", {}, {}, "ID", "NAME", "tpl", {}, {}, {}, {},
                              {{"NAME", false}}, templateMode, {false, 5, false, ""},
                              SelectAny2Dialog::nameEntry());
        whenShown<SelectAny2Dialog>(act);
        return SelectAny2Dialog::run(form);
    }

    test::ScriptedAnswers answers;
};

TEST_F(SelectWindows, SelectAnyChoosesByButtonDoubleClickOrCtrlW) {
    SelectAnyResult r = selectAccount([](SelectDialogBase* d) {
        EXPECT_EQ(d->windowTitle(), "Счета");
        // The title bar offers no close button, although closing the window from code still counts
        // as a cancel.
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d->lstSelectAny->currentIndex().row(), 0);
        EXPECT_EQ(d->lstSelectAny->model()->index(1, 1).data().toString(), " Внебюджетный");
        d->lstSelectAny->setCurrentIndex(d->lstSelectAny->model()->index(1, 0));
        d->cmdOk->click();
    });
    EXPECT_TRUE(r.m_Flag_SelectAny);
    EXPECT_EQ(r.m_String_SelectAny, "40702");
    r = selectAccount([](SelectDialogBase* d) {
        // Only the signal is sent and the current row stays 0, so the result 40702 shows that the
        // double-clicked row is taken, not the current one.
        emit d->lstSelectAny->doubleClicked(d->lstSelectAny->model()->index(1, 0));
    });
    EXPECT_EQ(r.m_String_SelectAny, "40702");
    r = selectAccount([](SelectDialogBase* d) {
        // Ctrl+W accepts the current row, here still the first one.
        QTest::keyClick(d->lstSelectAny, Qt::Key_W, Qt::ControlModifier);
    });
    EXPECT_EQ(r.m_String_SelectAny, "40701");
    for (const auto& cancel : cancels()) {
        r = selectAccount(cancel);
        EXPECT_FALSE(r.m_Flag_SelectAny);
        EXPECT_EQ(r.m_String_SelectAny, "было");
    }
}

TEST_F(SelectWindows, TheTemplatePickerAndItsButtons) {
    SelectAny2Result r = selectTemplate(false, [](SelectAny2Dialog* d) {
        // isVisibleTo asks whether the button itself is hidden within the dialog. Outside template
        // mode the buttons for adding and overwriting are.
        EXPECT_FALSE(d->m_BtAdd->isVisibleTo(d));
        EXPECT_FALSE(d->m_BtUpdate->isVisibleTo(d));
        EXPECT_TRUE(d->lstSelectAny->isColumnHidden(0));
        EXPECT_EQ(d->lstSelectAny->currentIndex().row(), 1);  // the key 8
        // The action ends here without pressing cmdOk: the right click on row 0 must both select
        // key 7 and close the dialog.
        clickRow(d->lstSelectAny, 0, Qt::RightButton);        // chooses at once
    });
    EXPECT_TRUE(r.m_Flag_SelectAny);
    EXPECT_EQ(r.m_Number_SelectAny, 7);

    r = selectTemplate(true, [](SelectAny2Dialog* d) {
        EXPECT_TRUE(d->m_BtAdd->isVisibleTo(d));
        // The row is not moved first, so the template overwritten is the one the dialog opened on,
        // key 8.
        d->m_BtUpdate->click();
    });
    EXPECT_TRUE(r.m_Flag_SelectAny && r.m_FlagString);
    EXPECT_EQ(r.m_Number_SelectAny, 8);

    // "Добавить" opens the name entry over the picker.
    r = selectTemplate(true, [](SelectAny2Dialog* d) {
        // The inner action is queued before the click because the click does not return until the
        // name entry closes. By the time the timer fires, the entry is the active modal widget, so
        // the cast finds it and not the picker.
        whenShown<EnterStringDialog>([](EnterStringDialog* e) {
            EXPECT_TRUE(e->windowTitle().startsWith("Введите имя шаблона"));
            EXPECT_EQ(e->txtNewString->text(), "Новый шаблон");
            e->txtNewString->setText("Премия");
            QTest::keyClick(e->txtNewString, Qt::Key_Return);
        });
        d->m_BtAdd->click();
    });
    // An added name sets only m_FlagString, since no existing template was chosen.
    EXPECT_FALSE(r.m_Flag_SelectAny);
    EXPECT_TRUE(r.m_FlagString);
    EXPECT_EQ(r.m_NewString, "Премия");

    // Deleting keeps the dialog open on the list that is left.
    r = selectTemplate(false, [this](SelectAny2Dialog* d) {
        // The answer is announced before the click, which asks the question at once.
        answers.expect("Удалить запись ?", ui::kAnswerYes);
        d->cmdDelete->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->lstSelectAny->model()->rowCount(), 1);
        // Key 8 was in the last row. The selection moves to the row that is left, key 7, and cmdOk
        // returns it.
        EXPECT_EQ(d->lstSelectAny->currentIndex().row(), 0);
        d->cmdOk->click();
    });
    EXPECT_EQ(r.m_Number_SelectAny, 7);
    for (const auto& cancel : cancels()) {
        r = selectTemplate(true, [&](SelectAny2Dialog* d) { cancel(d); });
        EXPECT_FALSE(r.m_Flag_SelectAny || r.m_FlagString);
        // The row deleted above is gone from tpl, so these dialogs open on key 7. The starting
        // number 5 must come back all the same.
        EXPECT_EQ(r.m_Number_SelectAny, 5);
    }
}

TEST_F(SelectWindows, TheArrayListNearTheEdgeIsPulledInsideAndKeepsTheProgramsKeysAway) {
    QMainWindow main;
    int programKeys = 0;
    auto* programs =
        new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), &main, [&] { ++programKeys; });
    // An application-wide shortcut does not need main to be the active window, so the move of
    // focus to the dialog alone does not explain a count of 0.
    programs->setContext(Qt::ApplicationShortcut);
    main.resize(900, 650);
    main.show();
    main.activateWindow();
    // Simulated keys and shortcuts depend on which window is active, and activation may be
    // finished only after some events.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const QRect area = controls::mainArea(&main);

    // Top 500 and left 860 in a main window 900 wide leave no room for a 300 column, so the dialog
    // has to move left.
    form_select_any_arr form(500, 860, {{" 1", " Акт"}, {" 2", " Накладная"}}, 2, "0,300", "2");
    QRect shown;
    whenShown<SelectAnyArrDialog>([&](SelectAnyArrDialog* d) {
        // The geometry is taken while the dialog is open, for the checks after run.
        shown = d->frameGeometry();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->lstSelectAny, Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(d->lstSelectAny->isHeaderHidden());  // no headings asked for
        d->cmdOk->click();
    });
    SelectAnyArrResult r = SelectAnyArrDialog::run(form, &main);
    EXPECT_TRUE(r.m_Flag_SelectAny);
    EXPECT_EQ(r.m_String_SelectAny, "2");
    EXPECT_EQ(programKeys, 0);  // not the program's while the dialog is open
    // QRect::right() and bottom() name the last pixel inside, one less than the edge, hence the +
    // 1. The 7 and 26 are the same margins that place() keeps at the right and the bottom.
    EXPECT_LE(shown.left() + form.size().width() + 7, area.right() + 1);
    EXPECT_LE(shown.top() + form.size().height() + 26, area.bottom() + 1);
    // Main has to be active again before its shortcut is tried.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(programKeys, 1);  // and the program's again after

    // A caller that names its columns gets its headings above the list, the hidden value
    // column's among them.
    form_select_any_arr named({}, {}, {{"101", "Основные средства", "1"}}, 3, "0,300,50", {});
    named.setHeadings({"Код", "Наименование", "Ан-ка"});
    whenShown<SelectAnyArrDialog>([&](SelectAnyArrDialog* d) {
        EXPECT_FALSE(d->lstSelectAny->isHeaderHidden());
        QAbstractItemModel* m = d->lstSelectAny->model();
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Наименование");
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Ан-ка");
        EXPECT_TRUE(d->lstSelectAny->isColumnHidden(0));
        d->cmdOk->click();
    });
    r = SelectAnyArrDialog::run(named, &main);
    // No value was given, so the first row is current, and the result comes from its hidden first
    // column.
    EXPECT_EQ(r.m_String_SelectAny, "101");

    for (const auto& cancel : cancels()) {
        // Each way out gets a fresh form, so no result is carried over from the round before.
        form_select_any_arr again({}, {}, {{" 1", " Акт"}}, 2, "0,300", {}, {}, {},
                                  {false, "было"});
        whenShown<SelectAnyArrDialog>([&](SelectAnyArrDialog* d) { cancel(d); });
        r = SelectAnyArrDialog::run(again, &main);
        EXPECT_FALSE(r.m_Flag_SelectAny);
        EXPECT_EQ(r.m_String_SelectAny, "было");
    }
}

}  // namespace
