#include "ui/panels/month_grid.h"

#include <gtest/gtest.h>

using namespace vorn::panels;

namespace {

MonthGrid on(const QDate& date) {
    MonthGrid g;
    g.m_ddate = date;
    g.m_update(true);
    return g;
}

// The visible cells, as "first-last", and whether exactly the days between them show.
std::string layout(const MonthGrid& g) {
    int first = 0;
    int last = 0;
    for (int i = 1; i <= MonthGrid::kCells; ++i) {
        if (g.cellDay(i) > 0) {
            first = first ? first : i;
            last = i;
            if (g.cellDay(i) != i - first + 1) {
                return "gap at " + std::to_string(i);
            }
        }
    }
    return std::to_string(first) + "-" + std::to_string(last);
}

TEST(MonthGrid, MonthsStartOnTheirWeekdayFromMonday) {
    struct Case {
        int year, month;
        const char* cells;
    } cases[] = {
        {2024, 1, "1-31"},   // the 1st a Monday
        {2024, 12, "7-37"},  // a 31-day month from a Sunday: 38 to 42 stay hidden
        {2024, 2, "4-32"},   // 29 days in 2024
        {2000, 2, "2-30"},   // and in 2000
        {2023, 2, "3-30"},   // 28 in 2023
        {1900, 2, "4-31"},   // and in 1900
    };
    for (const auto& c : cases) {
        const MonthGrid g = on(QDate(c.year, c.month, 1));
        EXPECT_EQ(layout(g), c.cells) << c.year << "." << c.month;
        EXPECT_EQ(g.cellDay(g.pressed()), 1);
    }
}

TEST(MonthGrid, AChangeOfMonthOrYearCarriesTheDayOver) {
    MonthGrid g = on(QDate(2024, 3, 15));
    EXPECT_EQ(g.month(), 3);
    EXPECT_EQ(g.yearField(), 2024);
    g.chooseMonth(6);
    EXPECT_EQ(g.m_ddate, QDate(2024, 6, 15));
    EXPECT_EQ(g.cellDay(g.pressed()), 15);
    g.press(25);  // the 20th of June 2024 (the 1st in cell 6)
    g.m_update();
    EXPECT_EQ(g.m_ddate, QDate(2024, 6, 20));

    // A day the new month lacks: its last day, still one pressed cell.
    MonthGrid end = on(QDate(2024, 1, 31));
    end.chooseMonth(2);
    EXPECT_EQ(end.m_ddate, QDate(2024, 2, 29));
    end.typeYear(2023);
    EXPECT_EQ(end.m_ddate, QDate(2023, 2, 28));
    int pressedCells = 0;
    for (int i = 1; i <= MonthGrid::kCells; ++i) {
        pressedCells += end.pressed() == i && end.cellDay(i) > 0;
    }
    EXPECT_EQ(pressedCells, 1);
    end.press(40);  // hidden: no day
    EXPECT_EQ(end.cellDay(end.pressed()), 28);
}

TEST(MonthGrid, StepsOverTheTurnOfTheYear) {
    MonthGrid g = on(QDate(2024, 12, 10));
    g.nextMonth();
    EXPECT_EQ(g.m_ddate, QDate(2025, 1, 10));
    g.prevMonth();
    g.prevMonth();
    EXPECT_EQ(g.m_ddate, QDate(2024, 11, 10));
    MonthGrid jan = on(QDate(2024, 1, 5));
    jan.prevMonth();
    EXPECT_EQ(jan.m_ddate, QDate(2023, 12, 5));
    // A short year field is stepped as it shows.
    jan.typeYear(24);
    jan.nextMonth();
    EXPECT_EQ(jan.yearField(), 25);
    EXPECT_EQ(jan.m_ddate, QDate(2025, 1, 5));
}

TEST(MonthGrid, TheYearFieldIsCompleted) {
    const std::pair<int, int> cases[] = {
        {24, 2024},  {5, 2005},    {75, 1975},   {2, 2002},     {20, 2020},
        {202, 2020}, {2024, 2024}, {1500, 1760}, {99999, 9999},
    };
    MonthGrid g = on(QDate(2024, 2, 29));
    for (auto [field, year] : cases) {
        g.typeYear(field);
        EXPECT_EQ(g.yearField(), field);  // the field shows what was typed
        EXPECT_EQ(g.m_ddate.year(), year) << field;
    }
}

}  // namespace
