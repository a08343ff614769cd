#include "shell/services/date_entry.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;

namespace {

TEST(DateEntry, YearCompletion) {
    const std::pair<int, int> cases[] = {
        {0, 2000},    {2, 2002},    {5, 2005},    {20, 2020},   {24, 2024},   {50, 2050},
        {51, 1951},   {75, 1975},   {99, 1999},   {100, 1760},  {176, 1760},  {177, 1770},
        {202, 2020},  {999, 9990},  {1000, 1760}, {1500, 1760}, {1759, 1760}, {1760, 1760},
        {1900, 1900}, {2024, 2024}, {9999, 9999},
    };
    for (auto [typed, year] : cases) {
        EXPECT_EQ(completeYear(typed), year) << typed;
    }
}

TEST(DateEntry, DaysOfMonthsWithTheCenturyRules) {
    struct Case {
        int month, year, days;
    } cases[] = {
        {2, 1900, 28}, {2, 2000, 29}, {2, 2023, 28},  {2, 2024, 29}, {2, 2100, 28},
        {1, 2024, 31}, {4, 2023, 30}, {12, 1999, 31}, {0, 2024, 0},  {13, 2024, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daysInMonth(c.month, c.year), c.days) << c.month << "." << c.year;
    }
}

TEST(DateEntry, TheEditingLayout) {
    EXPECT_EQ(editingText(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(editingText(QDate(1760, 12, 31), '/'), "31/12/1760");
    EXPECT_EQ(editingText(QDate()), "");
}

using Kind = TypedDate::Kind;

struct ReadCase {
    const char* text;
    Kind kind;
    QDate date;
};

// The panels read what is left of the typing: a short text clears, an impossible one gives
// the previous date back (the panel's business), a short year is completed.
TEST(DateEntry, ThePanelsReadingOfTypedText) {
    const ReadCase cases[] = {
        {"01.02.24", Kind::Date, QDate(2024, 2, 1)},
        {"01.02.2024", Kind::Date, QDate(2024, 2, 1)},
        {"05.03.24", Kind::Date, QDate(2024, 3, 5)},
        {"01.02.50", Kind::Date, QDate(2050, 2, 1)},
        {"01.02.51", Kind::Date, QDate(1951, 2, 1)},
        {"01.02.202", Kind::Date, QDate(2020, 2, 1)},
        {"29.02.2024", Kind::Date, QDate(2024, 2, 29)},
        {"29.02.2000", Kind::Date, QDate(2000, 2, 29)},
        {"29.02.1900", Kind::Impossible, {}},
        {"29.02.2023", Kind::Impossible, {}},
        {"31.02.202", Kind::Impossible, {}},
        {"31.04.2023", Kind::Impossible, {}},
        {"00.03.2024", Kind::Impossible, {}},
        {"05.13.2024", Kind::Impossible, {}},
        {"32.01.2024", Kind::Impossible, {}},
        {"15 Марта 2024", Kind::Impossible, {}},  // the display layout
        {"01.02", Kind::Empty, {}},
        {"5.3.24", Kind::Empty, {}},
        {"  01.02.2 ", Kind::Empty, {}},
        {"", Kind::Empty, {}},
    };
    for (const auto& c : cases) {
        const TypedDate t = readTypedDate(QString::fromUtf8(c.text));
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.date, c.date) << c.text;
    }
}

// A box that must hold a date takes nothing that would become another date.
TEST(DateEntry, AWholeDateIsNeverAnotherDate) {
    const ReadCase cases[] = {
        {"29.02.2024", Kind::Date, QDate(2024, 2, 29)},
        {"29.02.2000", Kind::Date, QDate(2000, 2, 29)},
        {"15.03.24", Kind::Date, QDate(2024, 3, 15)},
        {"15.03.5", Kind::Date, QDate(2005, 3, 15)},
        {"15.03.75", Kind::Date, QDate(1975, 3, 15)},
        {"15.03.00", Kind::Date, QDate(2000, 3, 15)},
        {"31.12.1760", Kind::Date, QDate(1760, 12, 31)},
        {"31.02.2024", Kind::Impossible, {}},
        {"00.00.0000", Kind::Impossible, {}},
        {"29.02.1900", Kind::Impossible, {}},
        {"29.02.2023", Kind::Impossible, {}},
        {"15.03.0000", Kind::Impossible, {}},  // completion would make it 2000
        {"15.03.0202", Kind::Impossible, {}},
        {"15.03.202", Kind::Impossible, {}},
        {"15.03.1500", Kind::Impossible, {}},
        {"15.13.2024", Kind::Impossible, {}},
        {"15.03.", Kind::Impossible, {}},
        {"1.03.2024", Kind::Impossible, {}},
        {"15.03.20a4", Kind::Impossible, {}},
        {"", Kind::Empty, {}},
        {"  .  .    ", Kind::Empty, {}},
    };
    for (const auto& c : cases) {
        const TypedDate t = readWholeDate(QString::fromUtf8(c.text));
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.date, c.date) << c.text;
    }
}

TEST(DateEntry, AWholeDateBoxTellsWhyItRefuses) {
    test::ScriptedAnswers answers;
    WholeDateEntry entry(ui::installedOne());
    EXPECT_EQ(entry.take("29.02.2024"), QDate(2024, 2, 29));
    answers.expect("Такой даты нет: 31.02.2024");
    EXPECT_EQ(entry.take("31.02.2024"), std::nullopt);
    answers.expect("Введите дату");
    EXPECT_EQ(entry.take("  .  .    "), std::nullopt);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
}

TEST(DateEntry, TheDigitsStayAndTheSeparatorsFollowThem) {
    struct Case {
        const char* text;
        int cursor;
        DateTyping after;
    } cases[] = {
        {"150", 3, {"15.0", 4}},  // the separator comes with the first month digit
        {"15.", 3, {"15", 2}},    // and goes when it is deleted
        {"15.03.", 6, {"15.03", 5}},
        {"15.032", 6, {"15.03.2", 7}},
        {"15.03.2024", 10, {"15.03.2024", 10}},
        {"15.03.20241", 11, {"15.03.2024", 10}},  // the eleventh character is cut off
        {"1a5/0.3", 7, {"15.03", 5}},
        {"  15", 4, {"15", 2}},
        {"15.03.2024", 0, {"15.03.2024", 0}},
        {"15.03.2024", 3, {"15.03.2024", 2}},  // behind the same digit: before the separator
        {"", 0, {"", 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tidyTypedDate(QString::fromUtf8(c.text), c.cursor), c.after)
            << c.text << " at " << c.cursor;
    }
    EXPECT_EQ(tidyTypedDate("150", 3, '/'), (DateTyping{"15/0", 4}));
}

// Types the keys one by one, as the box would, from the given start.
DateTyping typeKeys(DateTyping box, const QString& keys) {
    for (QChar k : keys) {
        box = typeOverDate(box, k);
    }
    return box;
}

TEST(DateEntry, TypingGoesOverTheDigits) {
    struct Case {
        DateTyping start;
        const char* keys;
        DateTyping after;
    } cases[] = {
        {{"", 0}, "15032024", {"15.03.2024", 10}},
        {{"", 0}, "15.03.2024", {"15.03.2024", 10}},  // typed separators step over
        {{"15.03.2024", 0}, "2802", {"28.02.2024", 5}},
        {{"15.03.2024", 0}, "31022024", {"31.02.2024", 10}},  // typed as it is, checked later
        {{"15.03.2024", 2}, "7", {"15.73.2024", 4}},          // steps over the separator
        {{"15.03.2024", 10}, "5", {"15.03.2024", 10}},        // a full box takes no more
        {{"15.03.2024", 6}, "19", {"15.03.1924", 8}},
        {{"15.03", 5}, "24", {"15.03.24", 8}},
        {{"15.03.2024", 0}, "x", {"15.03.2024", 0}},
        {{"15.03.2024", 3}, ".", {"15.03.2024", 3}},  // no separator at the cursor
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typeKeys(c.start, QString::fromUtf8(c.keys)), c.after)
            << c.start.text.toStdString() << " at " << c.start.cursor << " + " << c.keys;
    }
    // A selection is replaced by the digit.
    EXPECT_EQ(typeOverDate({"15.03.2024", 10}, '3', 0, 10), (DateTyping{"3", 1}));
    EXPECT_EQ(typeOverDate({"15.03.2024", 5}, '4', 3, 2), (DateTyping{"15.42.024", 4}));
}

}  // namespace
