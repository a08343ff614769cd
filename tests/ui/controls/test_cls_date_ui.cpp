#include "ui/controls/cls_date_ui.h"

#include "shell/shell_fixture.h"
#include "ui/controls/placement.h"
#include "ui/controls/placement_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::controls;

namespace {

// A form with one date control and a field to leave it for; its calendar is a stand-in
// that notes what it was asked and answers as the test says.
class DateControl : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        date.SetCurDate(QDate(2024, 3, 15));
        control = new cls_date(admParameters, date, ui, calendar(), &window);
        other = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(other);
        control->onValid = [this] {
            ++checks;
            return true;
        };
    }
    CalendarOpener calendar() {
        return [this](const QDate& initial, const QDate& today,
                      const std::function<QPoint(QSize)>& place) {
            asked.push_back(initial);
            EXPECT_EQ(today, QDate::currentDate());
            placed = place(QSize(250, 220));
            return answer;
        };
    }
    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    test::ScriptedAnswers answers;
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    cls_date* control = nullptr;
    QLineEdit* other = nullptr;
    int checks = 0;
    std::vector<QDate> asked;
    std::optional<QDate> answer;
    QPoint placed;
};

TEST_F(DateControl, ADateIsTypedOverAndAnImpossibleOneKeepsTheFocus) {
    EXPECT_EQ(control->BASE_TEXT1->text(), "");
    EXPECT_EQ(control->get_value(), QDate());
    control->set_default();
    EXPECT_EQ(control->get_value(), QDate(2024, 3, 15));
    show();
    control->BASE_TEXT1->setFocus();
    control->BASE_TEXT1->setCursorPosition(0);
    QTest::keyClicks(control->BASE_TEXT1, "31022024");
    EXPECT_EQ(control->BASE_TEXT1->text(), "31.02.2024");
    EXPECT_EQ(control->get_value(), QDate());  // no date, and not another one
    answers.expect("Такой даты нет: 31.02.2024");
    QTest::keyClick(control->BASE_TEXT1, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(control->BASE_TEXT1->hasFocus());
    EXPECT_EQ(checks, 0);  // the host's check sees no impossible date

    control->BASE_TEXT1->selectAll();
    QTest::keyClicks(control->BASE_TEXT1, "290224");
    QTest::keyClick(control->BASE_TEXT1, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(control->BASE_TEXT1->text(), "29.02.2024");
    EXPECT_EQ(control->get_value(), QDate(2024, 2, 29));
    EXPECT_EQ(checks, 1);

    control->set_enabled(false);
    EXPECT_FALSE(control->BASE_TEXT1->isEnabled());
    EXPECT_FALSE(control->Command1->isEnabled());
    EXPECT_FALSE(control->isEnabled());
}

// A save whose focus is elsewhere (the window lost its activation after a refusal, and the
// next key moved on) still finds the impossible date left in a box, instead of reading it as
// no date; a box holding a date or nothing, or a disabled one, lets the save go on.
TEST_F(DateControl, ASaveRefusesAnImpossibleDateLeftInABoxWithoutTheFocus) {
    show();
    other->setFocus();
    control->BASE_TEXT1->setText(QStringLiteral("31.02.2024"));
    ASSERT_TRUE(other->hasFocus());
    answers.expect("Такой даты нет: 31.02.2024");
    EXPECT_FALSE(cls_date::takeFocused(window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(control->BASE_TEXT1->hasFocus());
    EXPECT_EQ(control->BASE_TEXT1->text(), "31.02.2024");  // left as typed, to be mended

    for (const QString& text : {QStringLiteral("29.02.2024"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        control->BASE_TEXT1->setText(text);
        other->setFocus();
        EXPECT_TRUE(cls_date::takeFocused(window));
    }
    control->BASE_TEXT1->setText(QStringLiteral("00.00.0000"));
    control->set_enabled(false);
    EXPECT_TRUE(cls_date::takeFocused(window));
}

TEST_F(DateControl, TheCalendarOpensOnTheBoxsDateAndOnlyAChoiceChangesIt) {
    show();
    EXPECT_EQ(control->Command1->text(), "...");
    EXPECT_FALSE(control->Command1->focusPolicy() & Qt::TabFocus);
    int clicks = 0;
    control->onClick = [&] { ++clicks; };

    control->Command1->click();  // an empty box: the calendar's own today
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QDate());
    EXPECT_EQ(control->get_value(), QDate());
    EXPECT_EQ(checks, 0);  // closed without a choice: no check
    EXPECT_EQ(clicks, 1);

    control->set_value(QDate(2024, 3, 15));
    answer = QDate(2024, 4, 1);
    control->Command1->click();
    EXPECT_EQ(asked.back(), QDate(2024, 3, 15));
    EXPECT_EQ(control->BASE_TEXT1->text(), "01.04.2024");
    EXPECT_EQ(checks, 1);
    // The host refusing the chosen date refuses it: the box keeps the date it had, and
    // what the host is then asked about is the date the calendar gave.
    std::vector<QDate> refused;
    control->onValid = [&] {
        refused.push_back(control->get_value());
        return false;
    };
    answer = QDate(2025, 5, 2);
    control->Command1->click();
    EXPECT_EQ(refused, std::vector<QDate>{QDate(2025, 5, 2)});
    EXPECT_EQ(control->BASE_TEXT1->text(), "01.04.2024");
    EXPECT_EQ(control->get_value(), QDate(2024, 4, 1));
    control->BASE_TEXT1->clear();
    control->Command1->click();
    EXPECT_EQ(control->BASE_TEXT1->text(), "");
}

TEST_F(DateControl, TheCalendarOpensAtTheButtonAndIsPulledInsideTheMainWindow) {
    const QRect area = mainArea(&window);
    window.resize(300, 80);
    window.move(area.topLeft() + QPoint(100, 100));
    show();
    control->Command1->click();
    // Away from the edges it covers the button, one pixel to its right.
    EXPECT_EQ(placed, onScreen(inMainArea(control->Command1) + QPoint(1, 0), &window));

    window.move(area.topLeft() + QPoint(area.width() - 310, area.height() - 90));
    QCoreApplication::processEvents();
    control->Command1->click();
    const QPoint inside = placed - area.topLeft();
    EXPECT_LE(inside.x() + 250 + 7, area.width() + 1);  // the one pixel to the right
    EXPECT_LE(inside.y() + 220 + 26, area.height());
    EXPECT_GT(inside.x(), 0);
    EXPECT_GT(inside.y(), 0);
    EXPECT_LT(inside.x(), inMainArea(control->Command1).x());
    EXPECT_LT(inside.y(), inMainArea(control->Command1).y());
}

}  // namespace
