/*
 * Drives the date panel as a user would, with real focus, keys and clicks in an active window,
 * beside a second field that takes the focus when the panel is left. The typed text becomes the
 * panel's date only when the focus goes, so the test moves the focus before it reads the result.
 * The calendar is modal and blocks the click that opens it, so what is to happen in it is queued
 * beforehand.
 */
#include "ui/panels/m_date_panel_ui.h"

#include "shell/shell_fixture.h"
#include "ui/controls/placement_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::panels;

namespace {

class DatePanelWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A fixed today keeps the tests independent of the clock.
        f.today = [] { return QDate(2024, 3, 15); };
        panel = new m_date_panel(f, &form);
        other = new QLineEdit(&form);
        column->addWidget(panel);
        column->addWidget(other);
        panel->state().m_interactive_change = [this] { ++hooks; };
    }
    void show(QPoint at = {100, 100}) {
        form.resize(240, 70);
        form.move(controls::mainArea(&form).topLeft() + at);
        other->setFocus();  // the form opens with the focus away from the panel
        form.show();
        form.activateWindow();
        // Qt gives focus events only within the active window, so without this wait the later
        // setFocus calls could leave the box in its display form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Runs `act` on the modal calendar once it is up, noting where it stands.
    void whenCalendarShows(const std::function<void(tmp_date_dialog*)>& act) {
        // Queue this before the click: the zero timer fires inside the dialog's own event loop.
        // With no calendar up, act does not run and shown stays as it was.
        QTimer::singleShot(0, [this, act] {
            if (auto* d = qobject_cast<tmp_date_dialog*>(QApplication::activeModalWidget())) {
                shown = d->frameGeometry();
                act(d);
            }
        });
    }

    test::FakeWindows windows;
    ad_main_functions f{*db, vars, windows};
    // Declared after f, so it is destroyed first, and the panel, its child, goes while f still
    // exists.
    QWidget form;
    QVBoxLayout* column = new QVBoxLayout(&form);
    m_date_panel* panel = nullptr;
    QLineEdit* other = nullptr;
    int hooks = 0;
    QRect shown;
};

TEST_F(DatePanelWindow, TypedDigitsBecomeTheDateInWordsOnLeaving) {
    panel->Init(QDate(2024, 3, 5));
    show();
    EXPECT_EQ(panel->m_Date->text(), "05 Марта 2024");
    EXPECT_FALSE(panel->m_Button->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(panel->m_Button1->toolTip(), "Очистить дату");
    panel->m_Date->setFocus();
    EXPECT_EQ(panel->m_Date->text(), "05.03.2024");
    EXPECT_EQ(panel->m_Date->maxLength(), 10);
    // With everything selected the first key replaces the old date instead of typing into it.
    panel->m_Date->selectAll();
    QTest::keyClicks(panel->m_Date, "0102.24");  // the typed point steps over
    EXPECT_EQ(panel->m_Date->text(), "01.02.24");
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 3, 5));
    QTest::keyClick(panel->m_Date, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 2, 1));
    EXPECT_EQ(panel->m_Date->text(), "01 Февраля 2024");

    // The clear button: no date, the box has the focus and shows its empty colour.
    panel->m_Button1->click();
    EXPECT_EQ(panel->m_getdata(), QDate());
    EXPECT_TRUE(panel->m_Date->hasFocus());
    EXPECT_EQ(panel->m_Date->text(), "");
}

TEST_F(DatePanelWindow, TheCalendarGivesADateAndEscapeGivesNone) {
    panel->Init(QDate(2024, 2, 10), QDate(2024, 3, 15));
    show();
    whenCalendarShows([](tmp_date_dialog* d) {
        d->findChild<QToolButton*>("cell8")->click();  // the 5th of February 2024
    });
    panel->m_Button->click();
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 2, 5));
    EXPECT_EQ(panel->m_Date->text(), "05 Февраля 2024");
    // Below the panel, where there is room.
    EXPECT_GE(shown.top(), panel->mapToGlobal(QPoint(0, panel->height())).y());

    whenCalendarShows([](tmp_date_dialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    panel->m_Button->click();
    whenCalendarShows([](tmp_date_dialog* d) { d->close(); });
    panel->m_Button->click();
    EXPECT_EQ(panel->m_getdata(), QDate(2024, 2, 5));
    EXPECT_EQ(panel->m_Date->text(), "05 Февраля 2024");
}

TEST_F(DatePanelWindow, NearTheCornerTheCalendarOpensAboveAndInside) {
    const QRect area = controls::mainArea(&form);
    // The form is 240 by 70, so about 10 pixels remain to its right and below: no room for the
    // calendar there.
    show(QPoint(area.width() - 250, area.height() - 80));
    whenCalendarShows([](tmp_date_dialog* d) { d->close(); });
    panel->m_Button->click();
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE(shown.bottom(), panel->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_LE(shown.right(), area.right() - 2);  // 3 pixels inside
    EXPECT_GE(shown.left(), area.left() + 3);
}

}  // namespace
