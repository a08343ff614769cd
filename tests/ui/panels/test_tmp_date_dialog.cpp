/*
 * Checks the calendar dialog's logic without a window. A DateDialogState opens on a given date
 * with a given today, its grid moves by month or year, and a click on a cell or on today closes it
 * with that date as the answer. The answer starts as false, so a caller can tell a chosen date,
 * the empty text of Escape and a dialog closed without a choice apart.
 */
#include "ui/panels/tmp_date_dialog.h"

#include "platform/db/database.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::panels;
using shell::sameValue;
using shell::XValue;

namespace {

class CalendarDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is replaced by a fixed day, so the defaults below do not depend on when the
        // tests run.
        f.today = [] { return QDate(2024, 3, 15); };
    }

    // The database file lies in this folder and f refers to the three members above it, so the
    // order of declaration matters.
    test::ProgramFolder prog;
    std::unique_ptr<db::Database> db = test::freshDatabase(prog.file("dat"));
    shell::PublicVars pub;
    test::FakeWindows windows;
    ad_main_functions f{*db, pub, windows};
};

TEST_F(CalendarDialog, OpensOnItsDateOrOnToday) {
    DateDialogState given(f, QDate(2023, 7, 4), QDate(2024, 1, 2));
    EXPECT_EQ(given.m_ddate(), QDate(2023, 7, 4));
    EXPECT_EQ(given.todayCaption(), "Сегодня - 02.01.2024");
    EXPECT_TRUE(sameValue(given.G_Interface_Date_Dialog_Return, false));

    // An empty date, or none, and no today: the computer's date for all of them.
    for (const XValue& none : {XValue(), XValue(QDate()), XValue("15.03.2024")}) {
        DateDialogState empty(f, none, none);
        EXPECT_EQ(empty.m_ddate(), QDate(2024, 3, 15));
        EXPECT_EQ(empty.m_dtoday, QDate(2024, 3, 15));
        EXPECT_EQ(empty.todayCaption(), "Сегодня - 15.03.2024");
        EXPECT_EQ(empty.grid.cellDay(empty.grid.pressed()), 15);
    }
    EXPECT_EQ(DateDialogState::months().front(), "01 Январь");
    EXPECT_EQ(DateDialogState::weekDays().back(), "ВС");
}

TEST_F(CalendarDialog, AnswersWithTheDayTodayOrTheEmptyTextOfEscape) {
    DateDialogState day(f, QDate(2024, 3, 15));
    day.grid.chooseMonth(6);
    // The 1st of June 2024 is a Saturday, cell 6, so cell 25 is day 25 - 5 = 20.
    day.clickCell(25);
    EXPECT_TRUE(day.closed());
    EXPECT_TRUE(sameValue(day.G_Interface_Date_Dialog_Return, QDate(2024, 6, 20)));

    DateDialogState today(f, QDate(2019, 11, 5), QDate(2024, 3, 15));
    // Moving the grid to 2030 does not touch the today the dialog was given, and that is the date
    // clickToday answers with.
    today.grid.typeYear(2030);
    today.clickToday();
    EXPECT_TRUE(sameValue(today.G_Interface_Date_Dialog_Return, QDate(2024, 3, 15)));

    DateDialogState escaped(f, QDate(2024, 3, 15));
    escaped.escape();
    EXPECT_TRUE(sameValue(escaped.G_Interface_Date_Dialog_Return, QString()));

    DateDialogState other(f, QDate(2024, 3, 15));
    other.m_close(1);  // not a logical: the answer stays
    EXPECT_TRUE(other.closed());
    EXPECT_TRUE(sameValue(other.G_Interface_Date_Dialog_Return, false));
}

}  // namespace
