#include "shell/services/cls_date.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

class Calendar : public ::testing::Test {
protected:
    PublicVars vars;
    cls_Date odate{vars, QDate(2024, 4, 15)};
};

TEST_F(Calendar, DatesToTextInTheThreeLayouts) {
    QDate d(2024, 3, 5);
    EXPECT_EQ(cls_Date::DateToStr(d, 1), "2024.03.05");
    EXPECT_EQ(cls_Date::DateToStr(d, 2), "05.03.24");
    EXPECT_EQ(cls_Date::DateToStr(d, 3), "05.03.2024");
    EXPECT_EQ(cls_Date::DateToStr(d), "05.03.2024");
    EXPECT_EQ(cls_Date::DateToStr(d, 7), "05/03/24");
    EXPECT_EQ(cls_Date::DateToStr(QDate(), 1), QString(50, ' '));
}

TEST_F(Calendar, TextToDatesWithTheirOwnNumbering) {
    struct Case {
        const char* text;
        int layout;
        QDate date;
    } cases[] = {
        {"05.03.2024", 0, QDate(2024, 3, 5)},
        {"  05.03.2024 ", 1, QDate(2024, 3, 5)},
        {"2024.03.05", 2, QDate(2024, 3, 5)},
        {"05.03.24", 3, QDate(2024, 3, 5)},
        {"05/03/24", 9, QDate(2024, 3, 5)},
        {"29.02.2024", 1, QDate(2024, 2, 29)},
        {"31.02.2024", 1, QDate()},
        {"05.13.2024", 1, QDate()},
        {"05.03.0999", 1, QDate()},
        {"05.03.3001", 1, QDate()},
        {"2024.03.05", 1, QDate()},  // a layout the text is not in
        {"не дата", 1, QDate()},
        {"", 1, QDate()},
        {"5.3.2024", 1, QDate()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cls_Date::StrToDate(c.text, c.layout), c.date) << c.text << " " << c.layout;
    }
}

TEST_F(Calendar, LengthsOfPeriods) {
    struct Case {
        QDate from;
        QDate to;
        bool months;
        const char* text;
    } cases[] = {
        {QDate(2020, 1, 1), QDate(2021, 7, 1), false, "1 год 5 мес."},
        {QDate(2020, 1, 1), QDate(2021, 7, 1), true, "17"},
        {QDate(2020, 1, 1), QDate(2020, 1, 1), false, ""},
        {QDate(2020, 1, 1), QDate(2020, 1, 1), true, "      "},
        {QDate(2020, 1, 1), QDate(2020, 3, 1), false, "1 мес."},
        {QDate(2000, 1, 1), QDate(2003, 1, 1), false, "3 года "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odate.GetStringPeriod(c.from, c.to, c.months), c.text) << c.text;
    }
    struct Word {
        int years;
        const char* text;
    } words[] = {{1, "1 год "},   {3, "3 года "},   {5, "5 лет "},  {11, "11 лет "},
                 {21, "21 год "}, {22, "22 года "}, {25, "25 лет "}};
    for (const auto& w : words) {
        QDate from(1950, 1, 1);
        EXPECT_EQ(odate.GetStringPeriod(from, from.addDays(365 * w.years)), w.text);
    }
    // Without an end date the period runs to the working date.
    EXPECT_EQ(odate.GetStringPeriod(QDate(2023, 4, 15)), "1 год ");
}

TEST_F(Calendar, MonthsAndTheirBounds) {
    EXPECT_EQ(odate.GetBeginEndCurPeriod("end"), QDate(2024, 4, 30));
    EXPECT_EQ(odate.GetBeginEndCurPeriod("END"), QDate(2024, 4, 1));
    EXPECT_EQ(odate.GetBeginEndCurPeriod("begin"), QDate(2024, 4, 1));
    EXPECT_EQ(odate.GetEndDay(2), QDate(2024, 2, 29));
    EXPECT_EQ(odate.GetFirstDay(), QDate(2024, 1, 1));
    EXPECT_EQ(odate.GetEndDay(12), QDate(2024, 12, 31));
    EXPECT_EQ(odate.GetMonthString(), "Апрель");
    EXPECT_EQ(odate.GetMonthString_ok(), "Апреля");
    EXPECT_EQ(odate.GetMonthStringWithParam(5), "Май");
    EXPECT_EQ(odate.GetMonthString_okWithParam(5), "Мая");
    EXPECT_EQ(odate.GetMonthStringWithParam(13), "");
}

TEST_F(Calendar, TheWorkingDateHasTwoSteps) {
    EXPECT_EQ(vars.m_year, 2024);
    EXPECT_FALSE(odate.SetCurDate(QDate()));
    EXPECT_EQ(odate.GetDate(), QDate(2024, 4, 15));

    ASSERT_TRUE(odate.SetCurDate(QDate(2015, 12, 31)));
    EXPECT_EQ(odate.GetDate(), QDate(2015, 12, 31));
    EXPECT_EQ(odate.GetCurDate(), QDate(2015, 12, 31));
    EXPECT_EQ(vars.m_year, 2024);  // not yet confirmed
    EXPECT_EQ(odate.GetMonthString(), "Апрель");
    EXPECT_EQ(odate.GetFirstDay(3), QDate(2024, 3, 1));

    odate.SetDate();
    EXPECT_EQ(vars.m_year, 2015);
    EXPECT_EQ(vars.m_size_cstat, 7);
    EXPECT_EQ(odate.GetMonthString(), "Декабрь");
    odate.SetCurDate(QDate(2016, 1, 10));
    odate.SetDate();
    EXPECT_EQ(vars.m_size_cstat, 10);
}

TEST_F(Calendar, TheCaptionShowsTheWorkingMonthAndTheDataFolder) {
    vars.m_pathdat = "/srv/vorn/dat/";
    QString shown;
    odate.setCaptionSink([&](const QString& c) { shown = c; });
    odate.SetScreenCaption();
    EXPECT_EQ(
        shown,
        " ВОРН.Бухгалтерский учет исполнения сметы  -  текущий рабочий месяц: \"Апрель 2024 г.\""
        "  -  путь к БД (/srv/vorn/dat/)");
    EXPECT_EQ(odate.ScreenCaption(), shown);
}

TEST(CalendarCreation, AnEmptyDateMeansToday) {
    PublicVars vars;
    vars.m_year = 1900;
    cls_Date today(vars, {}, kMainCaption, [] { return QDate(2019, 7, 14); });
    EXPECT_EQ(today.GetDate(), QDate(2019, 7, 14));
    EXPECT_EQ(vars.m_year, 2019);
}

}  // namespace
