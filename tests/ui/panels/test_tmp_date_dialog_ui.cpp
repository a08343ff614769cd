/*
 * Runs the calendar as a real window and checks that clicks and keys in it reach the
 * DateDialogState behind it. The state is created first and read after the window has closed,
 * since the answer is kept there and not in the dialog. The last test opens the calendar from a
 * date box, checks where it stands on the screen and sees the chosen day arrive in the box.
 * Widgets are looked up by object name, so those names are part of what is tested.
 */
#include "ui/panels/tmp_date_dialog_ui.h"

#include "platform/db/database.h"
#include "shell/services/public_vars.h"
#include "shell/shell_fixture.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::panels;
using shell::sameValue;
using shell::XValue;

namespace {

class CalendarWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Fixes the computer's date, which the today button shows when the state is given no today
        // of its own.
        f.today = [] { return QDate(2024, 3, 15); };
    }
    // Day buttons are named cell1, cell2 and so on, counting from 1. The lookup gives null for a
    // name that does not exist.
    static QToolButton* cell(QDialog& d, int i) {
        return d.findChild<QToolButton*>(QStringLiteral("cell%1").arg(i));
    }

    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
};

TEST_F(CalendarWindow, ShowsTheMonthAndADayCellChooses) {
    DateDialogState state(f, QDate(2024, 12, 10));
    tmp_date_dialog dialog(state);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Календарь:");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* months = dialog.findChild<QComboBox*>("m_Mounth");
    EXPECT_EQ(months->count(), 12);
    EXPECT_EQ(months->currentText(), "12 Декабрь");
    EXPECT_EQ(dialog.findChild<QSpinBox*>("m_Year")->value(), 2024);
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "ПН");
    EXPECT_EQ(dialog.findChild<QPushButton*>("m_ToDay")->text(), "Сегодня - 15.03.2024");
    EXPECT_EQ(cell(dialog, 7)->text(), "1");  // the 1st of December 2024 is a Sunday
    EXPECT_FALSE(cell(dialog, 6)->isVisible());
    // December 2024 starts in cell 7, so its day 31 falls in cell 7 + 30 = 37, and the cells after
    // that are hidden.
    EXPECT_EQ(cell(dialog, 37)->text(), "31");
    EXPECT_FALSE(cell(dialog, 38)->isVisible());
    EXPECT_TRUE(cell(dialog, 16)->isChecked());  // the 10th

    // From December the step goes to January and raises the year field to 2025 as well.
    dialog.findChild<QPushButton*>("m_B_NextMonth")->click();
    EXPECT_EQ(months->currentText(), "01 Январь");
    EXPECT_EQ(dialog.findChild<QSpinBox*>("m_Year")->value(), 2025);
    cell(dialog, 3)->click();  // the 1st of January 2025 is a Wednesday
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(sameValue(state.G_Interface_Date_Dialog_Return, QDate(2025, 1, 1)));
}

TEST_F(CalendarWindow, EscapeAndTheCloseBoxChooseNothing) {
    DateDialogState escaped(f, QDate(2024, 3, 15));
    tmp_date_dialog one(escaped);
    one.show();
    // The key goes to the month list and not to the dialog itself, so Escape has to work while a
    // child widget has the focus.
    QTest::keyClick(one.findChild<QComboBox*>("m_Mounth"), Qt::Key_Escape);
    EXPECT_FALSE(one.isVisible());
    EXPECT_TRUE(sameValue(escaped.G_Interface_Date_Dialog_Return, QString()));

    DateDialogState closed(f, QDate(2024, 3, 15));
    tmp_date_dialog two(closed);
    two.show();
    // Closing the window leaves the initial false, unlike Escape, which answers with the empty
    // text.
    two.close();
    EXPECT_FALSE(two.isVisible());
    EXPECT_TRUE(sameValue(closed.G_Interface_Date_Dialog_Return, false));

    // A year typed into the field lays its month out at once.
    DateDialogState typed(f, QDate(2024, 2, 29));
    tmp_date_dialog three(typed);
    three.show();
    auto* year = three.findChild<QSpinBox*>("m_Year");
    year->setFocus();
    // The selected 2024 is replaced by the typing, so the field reads 23, which is completed to
    // 2023. That February has no 29th, so the date becomes the 28th.
    year->selectAll();
    QTest::keyClicks(year, "23");
    EXPECT_EQ(typed.m_ddate(), QDate(2023, 2, 28));
    three.findChild<QPushButton*>("m_ToDay")->click();
    EXPECT_TRUE(sameValue(typed.G_Interface_Date_Dialog_Return, QDate(2024, 3, 15)));
}

// Runs `act` on the modal calendar once it is up.
void whenCalendarShows(const std::function<void(tmp_date_dialog*)>& act) {
    // Call this before the click that opens the calendar: the click blocks until the dialog
    // closes, and the timer fires inside the dialog's event loop.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<tmp_date_dialog*>(QApplication::activeModalWidget())) {
            act(d);
        }
    });
}

// The date box of the controls with the real calendar: opened at its button, pulled inside
// near the screen's corner, and its chosen day in the box.
TEST_F(CalendarWindow, TheDateBoxOpensItAtItsButtonInsideTheMainWindow) {
    test::ScriptedAnswers answers;
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* box = new controls::cls_date(admParameters, date, ui, tmp_date_dialog::opener(f), &form);
    column->addWidget(box);
    const QRect area = controls::mainArea(&form);
    form.resize(220, 60);
    // The form is 220 by 60 and starts 230 and 70 pixels before the area's right and bottom edges,
    // which leaves about 10 pixels. A calendar opened at the button has to be moved to fit.
    form.move(area.topLeft() + QPoint(area.width() - 230, area.height() - 70));
    form.show();
    box->set_value(QDate(2024, 2, 10));
    QRect shown;
    // Capturing shown by reference works because the act runs during the click below, while this
    // function is still active.
    whenCalendarShows([&](tmp_date_dialog* d) {
        shown = d->frameGeometry();
        d->findChild<QToolButton*>("cell8")->click();  // the 5th of February 2024
    });
    box->Command1->click();
    EXPECT_EQ(box->get_value(), QDate(2024, 2, 5));
    // A default QRect is not valid, so this also proves that the calendar came up and the act ran.
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE(shown.right() + 7, area.right() + 1);
    EXPECT_LE(shown.bottom() + 26, area.bottom());
    EXPECT_GE(shown.left(), area.left());
    EXPECT_GE(shown.top(), area.top());

    // Closed without a choice, the calendar leaves the box's earlier date.
    whenCalendarShows([](tmp_date_dialog* d) { d->close(); });
    box->Command1->click();
    EXPECT_EQ(box->get_value(), QDate(2024, 2, 5));
}

}  // namespace
