/*
 * Checks the older date panel in a live form: typing into its masked box, setting it from code,
 * clearing it, and picking a day in the modal calendar. The form also holds a plain line edit,
 * which gives the focus somewhere to go when the date box is left. Calendar steps are queued
 * before the button is clicked, because the click returns only after the dialog has closed.
 */
#include "ui/panels/paneldate_ui.h"

#include "shell/shell_fixture.h"
#include "ui/panels/d_selectdate_ui.h"
#include "ui/panels/month_grid_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::panels;

namespace {

class OlderPanelWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        panel = new paneldate(date, &form);
        other = new QLineEdit(&form);
        column->addWidget(panel);
        column->addWidget(other);
    }
    void show() {
        other->setFocus();
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QLineEdit* box() const { return panel->m_Edit->m_Date; }
    // The zero timer fires in the dialog's own event loop, once the modal window is up. If the
    // active modal widget is not this calendar, the act is skipped.
    void whenCalendarShows(const std::function<void(d_selectdate*)>& act) {
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<d_selectdate*>(QApplication::activeModalWidget())) {
                act(d);
            }
        });
    }

    QWidget form;
    // The layout is built on form, so form has to be declared before it.
    QVBoxLayout* column = new QVBoxLayout(&form);
    paneldate* panel = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(OlderPanelWindow, AWrongDayIsCorrectedOnLeavingTheBox) {
    EXPECT_EQ(box()->displayText(), "  .  .    ");
    EXPECT_EQ(panel->m_getdata(), QDate());
    panel->Init(QDate(2024, 3, 5));
    EXPECT_EQ(box()->displayText(), "05.03.2024");
    show();
    box()->setFocus();
    box()->setCursorPosition(0);
    // The box takes the impossible 31.02.2024 while it has the focus. Tab moves the focus to the
    // other edit, and only then does the day fall to the month's last, 29 in the leap year 2024.
    QTest::keyClicks(box(), "31022024");
    EXPECT_EQ(box()->displayText(), "31.02.2024");
    QTest::keyClick(box(), Qt::Key_Tab);
    EXPECT_EQ(box()->displayText(), "29.02.2024");
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 2, 29));

    // Day, month and year are given as numbers and corrected at once: September has 30 days, so 31
    // becomes 30 and the call still answers true.
    EXPECT_TRUE(panel->m_setdata(31, 9, 2017));
    EXPECT_EQ(box()->displayText(), "30.09.2017");
    // A text is refused with false, and the date set before it stays.
    EXPECT_FALSE(panel->m_setdata("05.03.2024"));
    EXPECT_EQ(box()->displayText(), "30.09.2017");

    // This button clears the date and puts the focus back in the box, ready for typing.
    panel->m_Edit->m_Button1->click();
    EXPECT_EQ(box()->displayText(), "  .  .    ");
    EXPECT_TRUE(box()->hasFocus());
    EXPECT_EQ(panel->m_getdata(), QDate());
}

TEST_F(OlderPanelWindow, TheCalendarStartsOnTheComputersDateAndItsTodayIsTheWorkingDate) {
    show();
    whenCalendarShows([](d_selectdate* d) {
        EXPECT_EQ(d->windowTitle(), "Календарь:");
        EXPECT_EQ(d->m_Selectdate->m_Mounth->itemText(0), "январь");
        EXPECT_EQ(d->m_ToDay->text(), "Сегодня - 15.03.2024");
        d->m_ToDay->click();
    });
    panel->m_Edit->m_Button->click();
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 3, 15));

    whenCalendarShows([](d_selectdate* d) {
        d->findChild<QToolButton*>("cell10")->click();  // the 6th of March 2024
    });
    panel->m_Edit->m_Button->click();
    EXPECT_EQ(box()->displayText(), "06.03.2024");

    // Escape and the close box both leave the date that was picked before.
    whenCalendarShows([](d_selectdate* d) { QTest::keyClick(d, Qt::Key_Escape); });
    panel->m_Edit->m_Button->click();
    whenCalendarShows([](d_selectdate* d) { d->close(); });
    panel->m_Edit->m_Button->click();
    EXPECT_EQ(box()->displayText(), "06.03.2024");
}

}  // namespace
