#include "parentalfees/hub/form_rod_plata_slovar_ui.h"

#include "parentalfees/hub/computed_rows.h"
#include "shell/services/cls_org.h"

#include "parentalfees/hub_fixture.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class HubWindow : public test::HubFixture {
protected:
    using F = form_rod_plata_slovar;

    F::Arguments args(int n) {
        F::Arguments a;
        a.iNum = n;
        return a;
    }

    // Keeps a picture of the window for review when VORN_GRAB names a folder.
    void grab(QWidget& w, const QString& name) {
        const QString folder = qEnvironmentVariable("VORN_GRAB");
        if (!folder.isEmpty()) {
            w.grab().save(folder + u'/' + name + QStringLiteral(".png"));
        }
    }

    F hub{*db, vars, f, ui, services()};
};

TEST_F(HubWindow, ARegisterSwitchLeavesAddOnPanelTwo) {
    hub.Init(args(1));
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto& p2 = window.panelWidgets(F::Panel2);
    EXPECT_EQ(window.windowTitle(), "Личные карточки детей:");
    EXPECT_EQ(p2.buttons[F::Add]->text(), "Доп. функции");
    EXPECT_FALSE(window.m_Ok->isVisible());
    EXPECT_TRUE(window.panelWidgets(F::Panel1).m_ComboTable->isVisible());
    EXPECT_FALSE(window.panelWidgets(F::Panel1).m_Label->isVisible());
    EXPECT_EQ(window.panelWidgets(F::Panel1).m_ComboTable->count(), 12);
    EXPECT_EQ(window.panelWidgets(F::Panel1).m_Grild->model()->rowCount(), 3);
    grab(window, "hub_register1");

    QComboBox* chooser = window.panelWidgets(F::Panel1).m_ComboTable;
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    EXPECT_EQ(window.windowTitle(), "Группы:");
    EXPECT_EQ(p2.buttons[F::Add]->text(), "Добавить");
    EXPECT_TRUE(p2.m_ComboTable->isVisible());
    EXPECT_FALSE(p2.m_Label->isVisible());
    EXPECT_EQ(window.panelWidgets(F::Panel1).m_Grild->model()->rowCount(), 3);
    // The window stands within the main window.
    EXPECT_EQ(window.geometry().width(), 1254);
    grab(window, "hub_register2");

    // Switching to a register of one panel hides panel 2.
    chooser->setCurrentIndex(2);
    emit chooser->activated(2);
    EXPECT_FALSE(p2.frame->isVisible());
}

TEST_F(HubWindow, ARowChosenAboveLoadsItsDetailsBelow) {
    hub.Init(args(1));
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView* upper = window.panelWidgets(F::Panel1).m_Grild;
    QTableView* lower = window.panelWidgets(F::Panel2).m_Grild;
    EXPECT_EQ(lower->model()->rowCount(), 2);
    upper->setCurrentIndex(upper->model()->index(1, 1));  // Петрова, one stay
    EXPECT_EQ(hub.panel(F::Panel1).current()["NameF"].text(), "Петрова");
    EXPECT_EQ(lower->model()->rowCount(), 1);
    upper->setCurrentIndex(upper->model()->index(0, 1));
    EXPECT_EQ(lower->model()->rowCount(), 2);
}

TEST_F(HubWindow, ThePickerShowsItsButtonsAndAnswersTheChosenRow) {
    F::Arguments a = args(2);
    a._lButton = true;
    a._ID = 3;
    hub.Init(a);
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.m_Ok->isVisible());
    EXPECT_TRUE(window.m_Exit->isVisible());
    EXPECT_EQ(window.m_Ok->text(), "Выбрать");
    EXPECT_EQ(window.m_Exit->text(), "Закрыть");
    EXPECT_TRUE(window.panelWidgets(F::Panel1).m_Label->isVisible());
    EXPECT_FALSE(window.panelWidgets(F::Panel1).m_ComboTable->isVisible());
    grab(window, "hub_picker");
    QTest::mouseClick(window.m_Ok, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(hub.G_Return, 3);
}

TEST_F(HubWindow, AnUnknownRegisterClosesTheWindow) {
    hub.Init(args(13));
    SlovarDialog window(hub, QSize(1280, 900));
    answers.expect("Вызван неизвестный словарь.");
    window.show();
    QTRY_VERIFY(!window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Ошибка:");
}

TEST_F(HubWindow, TheSplitterStaysWithinItsBounds) {
    hub.Init(args(2));
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSplitter* s = window.m_Spliter1;
    const int total = s->sizes()[0] + s->sizes()[1];
    s->setSizes({total / 10, total - total / 10});
    // The toolkit reports a drag, not a set, so the window is told as a drag would tell it.
    emit s->splitterMoved(total / 10, 1);
    EXPECT_GE(s->sizes()[0], s->height() * 30 / 100 - 1);
}

}  // namespace

namespace {

class HubWindowActions : public HubWindow {};

TEST_F(HubWindowActions, TheDeleteButtonAsksAndTheMarksAreGreenAndTypingSearches) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (12, 1, 3, -1, 10, '2024-03-06', '');
    )"));
    hub.Init(args(8));
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView* lower = window.panelWidgets(F::Panel2).m_Grild;
    ASSERT_EQ(lower->model()->rowCount(), 3);
    lower->setFocus();
    lower->selectRow(2);
    QTest::keyClick(lower, Qt::Key_Space);
    EXPECT_EQ(hub.m_activstr, " 12 ");
    EXPECT_EQ(lower->model()->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0, 150, 0));
    EXPECT_EQ(lower->model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 255));
    grab(window, "hub_register8_marks");

    // Delete below: the question, and the line is gone.
    answers.expect("Вы уверены", ui::kAnswerYes);
    lower->selectRow(2);
    QPushButton* del = window.panelWidgets(F::Panel2).buttons[F::Delete];
    ASSERT_TRUE(del->isEnabled());
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(lower->model()->rowCount(), 2);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList WHERE ID = 12")->integer(), 0);

    // Characters typed into the upper grid go to the search box.
    hub.Init(args(1));
    QTableView* upper = window.panelWidgets(F::Panel1).m_Grild;
    upper->setFocus();
    for (const QString& c : {QStringLiteral("п"), QStringLiteral("е"), QStringLiteral("т")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(upper, &press);
    }
    EXPECT_EQ(window.panelWidgets(F::Panel1).m_Find->text(), "пет");
    // Петрова, and Иванов Пётр: ё is е to the filter.
    EXPECT_EQ(upper->model()->rowCount(), 2);
}

}  // namespace

namespace {

// Register 9 on screen, its rows computed by the balance service.
class SettlementsWindow : public test::HubFixture {
protected:
    using F = form_rod_plata_slovar;

    F::Services withRows() { return services(rows, oorg); }

    shell::cls_Org oorg{*db, vars, admParameters, date, ui};
    ComputedRows rows{*db, oorg, [this] { return vars.m_kodorg; }};
    F hub{*db, vars, f, ui, withRows()};
};

TEST_F(SettlementsWindow, TheBalancesShowZeroAsBlankAndTheReportOpensOnTheRows) {
    built["form_rod_othet"] = -1;
    F::Arguments a;
    a.iNum = 9;
    hub.Init(a);
    SlovarDialog window(hub, QSize(1280, 900));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView* upper = window.panelWidgets(F::Panel1).m_Grild;
    QTableView* lower = window.panelWidgets(F::Panel2).m_Grild;
    ASSERT_GT(upper->model()->rowCount(), 0);
    ASSERT_GT(lower->model()->rowCount(), 0);
    EXPECT_EQ(upper->model()->headerData(0, Qt::Horizontal).toString(), "№");
    EXPECT_EQ(upper->model()->headerData(3, Qt::Horizontal).toString(), "На начало месяца");
    // A zero shows as blank.
    bool blankZero = false;
    for (int r = 0; r < lower->model()->rowCount(); ++r) {
        const auto cell = lower->model()->index(r, 6);  // Переведено
        if (hub.panel(F::Panel2).model().value(r, "Per").real() == 0.0) {
            EXPECT_EQ(cell.data().toString().trimmed(), "");
            blankZero = true;
        }
    }
    EXPECT_TRUE(blankZero);
    if (const QString folder = qEnvironmentVariable("VORN_GRAB"); !folder.isEmpty()) {
        window.grab().save(folder + QStringLiteral("/hub_register9.png"));
    }
    QPushButton* report = window.panelWidgets(F::Panel1).buttons[F::Third];
    EXPECT_EQ(report->text(), "Отчёт");
    ASSERT_TRUE(report->isEnabled());
    QTest::mouseClick(report, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_othet");
}

}  // namespace
