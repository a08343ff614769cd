#include "ui/panels/datebox.h"

#include "ui/panels/d_selectdate.h"
#include "ui/panels/panels_test.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vorn;
using namespace vorn::panels;
using shell::sameValue;
using shell::XValue;

namespace {

// What is typed is corrected to the nearest date instead of being refused.
TEST(OlderDateBox, TypedDatesAreCorrectedWhenRead) {
    struct Case {
        const char* typed;
        const char* text;
        QDate date;
    } cases[] = {
        {"31.02.2024", "29.02.2024", QDate(2024, 2, 29)},
        {"31.04.2023", "30.04.2023", QDate(2023, 4, 30)},
        {"45.13.2024", "31.12.2024", QDate(2024, 12, 31)},
        {"29.02.1900", "28.02.1900", QDate(1900, 2, 28)},
        {"29.02.2000", "29.02.2000", QDate(2000, 2, 29)},
        {"15.03.24  ", "15.03.24  ", QDate(2024, 3, 15)},  // completed, not rewritten
        {"31.02.24  ", "29.02.2024", QDate(2024, 2, 29)},  // a correction writes it all
        {"00.03.2024", "00.03.2024", QDate()},             // a part is missing: left as typed
        {"15.00.2024", "15.00.2024", QDate()},
        {"  .  .    ", "  .  .    ", QDate()},
        {"", "", QDate()},
    };
    for (const auto& c : cases) {
        DateBoxState box;
        box.text = QString::fromUtf8(c.typed);
        EXPECT_EQ(box.m_dgetdate(), c.date) << c.typed;
        EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(box.incomplete(), !c.date.isValid()) << c.typed;
    }
}

// A host that asks is told of each correction once, with what was typed and what was put.
TEST(OlderDateBox, ACorrectionIsToldToTheHost) {
    DateBoxState box;
    std::vector<std::pair<QString, QDate>> told;
    box.m_corrected = [&](const QString& typed, const QDate& put) { told.push_back({typed, put}); };
    box.text = QStringLiteral("31.02.2024");
    EXPECT_EQ(box.m_dgetdate(), QDate(2024, 2, 29));
    EXPECT_EQ(box.m_dgetdate(), QDate(2024, 2, 29));  // read again: nothing more to tell
    box.text = QStringLiteral("15.03.24  ");              // a completed year is no correction
    EXPECT_EQ(box.m_dgetdate(), QDate(2024, 3, 15));
    box.m_settext(31, 9, 2017);  // set by the host, not typed
    box.m_updatedate(true);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "31.02.2024");
    EXPECT_EQ(told[0].second, QDate(2024, 2, 29));
}

// A year typed with more than two digits that the box does not use as it stands (one before
// 1760, or three digits) is written as the year used, and the host is told: the text never
// shows another year than the date it gives.
TEST(OlderDateBox, AYearTypedInFullIsShownAsTheYearUsed) {
    struct Case {
        const char* typed;
        const char* text;
        QDate date;
        bool told;
    } cases[] = {
        {"01.03.1500", "01.03.1760", QDate(1760, 3, 1), true},
        {"01.03.0150", "01.03.1760", QDate(1760, 3, 1), true},
        {"15.03.0202", "15.03.2020", QDate(2020, 3, 15), true},
        {"15.03.202 ", "15.03.2020", QDate(2020, 3, 15), true},
        {"15.03.0024", "15.03.2024", QDate(2024, 3, 15), true},
        {"15.03.24  ", "15.03.24  ", QDate(2024, 3, 15), false},  // the short form stays
        {"15.03.1760", "15.03.1760", QDate(1760, 3, 15), false},
        {"15.03.2024", "15.03.2024", QDate(2024, 3, 15), false},
    };
    for (const auto& c : cases) {
        DateBoxState box;
        int told = 0;
        box.m_corrected = [&](const QString& typed, const QDate& put) {
            ++told;
            EXPECT_EQ(typed, QString::fromUtf8(c.typed));
            EXPECT_EQ(put, c.date);
        };
        box.text = QString::fromUtf8(c.typed);
        EXPECT_EQ(box.m_dgetdate(), c.date) << c.typed;
        EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(box.m_dgetdate(), c.date) << c.typed;  // read again: stays, told once
        EXPECT_EQ(told, c.told ? 1 : 0) << c.typed;
    }
}

TEST(OlderDateBox, SettingTheParts) {
    struct Case {
        XValue a, b, c;
        bool result;
        const char* text;
    } cases[] = {
        {30, 9, 2017, true, "30.09.2017"},
        {31, 9, 2017, true, "30.09.2017"},
        {29, 2, 1900, true, "28.02.1900"},
        {5, 3, 24, true, "  .03.    "},  // a year below 100 is missing, and so the day
        {31, 13, 2017, true, "  .  .2017"},
        {0, 0, 0, true, "  .  .    "},
        {QDate(2024, 3, 5), {}, {}, true, "05.03.2024"},
        {QDate(), {}, {}, true, "  .  .    "},
        {"05.03.2024", {}, {}, false, "01.01.2020"},  // a text is not taken
        {5, {}, {}, false, "01.01.2020"},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 0)), {}, {}, false, "01.01.2020"},
        {true, {}, {}, true, "01.01.2020"},  // written anew from the parts
    };
    for (const auto& c : cases) {
        DateBoxState box;
        box.m_settext(QDate(2020, 1, 1));
        EXPECT_EQ(box.m_settext(c.a, c.b, c.c), c.result) << c.text;
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    }
}

TEST(OlderDateBox, DaysOfAMonth) {
    DateBoxState box;
    box.m_settext(QDate(2024, 2, 10));
    EXPECT_EQ(box.m_igetmaxday(), 29);
    EXPECT_EQ(box.m_igetmaxday(QDate(2023, 2, 1)), 28);
    EXPECT_EQ(box.m_igetmaxday(2, 1900), 28);
    EXPECT_EQ(box.m_igetmaxday(2, 2000), 29);
    EXPECT_EQ(box.m_igetmaxday(4, 2024), 30);
    EXPECT_EQ(box.m_igetmaxday(13, 2024), 0);
    EXPECT_EQ(box.m_igetmaxday(2, 24), 0);
    EXPECT_EQ(box.m_igetmaxday("2", 2024), 0);
}

TEST(OlderCalendar, StartsOnTheDateOrTheComputersAndAnswersInItsResult) {
    const auto clock = [] { return QDate(2024, 3, 5); };
    SelectDateState empty({}, {}, clock);
    EXPECT_EQ(empty.grid.m_ddate, QDate(2024, 3, 5));
    EXPECT_EQ(empty.todayCaption(), "Сегодня - 5.03.2024");
    EXPECT_TRUE(sameValue(empty.G_Return, false));
    EXPECT_EQ(SelectDateState::months().front(), "январь");

    // A panel's today is its working date, which the today button gives.
    SelectDateState panel(QDate(), QDate(2023, 12, 31), clock);
    EXPECT_EQ(panel.grid.m_ddate, QDate(2024, 3, 5));
    EXPECT_EQ(panel.todayCaption(), "Сегодня - 31.12.2023");
    panel.clickToday();
    EXPECT_TRUE(sameValue(panel.G_Return, QDate(2023, 12, 31)));

    SelectDateState day(QDate(2024, 1, 31), {}, clock);
    day.grid.chooseMonth(2);
    EXPECT_EQ(day.grid.m_ddate, QDate(2024, 2, 29));
    day.clickCell(1);  // the 1st of February 2024 is a Thursday: cell 1 holds no day
    EXPECT_TRUE(sameValue(day.G_Return, QDate(2024, 2, 29)));

    SelectDateState escaped(QDate(2024, 1, 31), {}, clock);
    escaped.escape();
    EXPECT_TRUE(sameValue(escaped.G_Return, QString()));
}

}  // namespace
