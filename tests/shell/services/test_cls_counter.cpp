#include "shell/services/cls_counter.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;
using db::Value;

namespace {

TEST(ClsCounter, StartValuesAndSetting) {
    struct Case {
        Value start;
        double next;
    } cases[] = {{2.7, 3}, {-2.7, -1}, {0, 1}, {-1, 0}, {"5", 1}, {Value(), 1}};
    for (const auto& c : cases) {
        cls_Counter k(c.start);
        EXPECT_EQ(k.GetCounter(), c.next) << c.start.text().toStdString();
    }
    cls_Counter k(0);
    EXPECT_FALSE(k.SetCounter("7"));
    EXPECT_EQ(k.counter(), 0);
    EXPECT_TRUE(k.SetCounter(2.5));
    EXPECT_EQ(k.GetCounter(), 3.5);
    EXPECT_EQ(k.GetCounterClear(), 1);
    EXPECT_EQ(k.GetCounterClear(0), 1);
    EXPECT_EQ(k.GetCounterClear(5), 5);
    EXPECT_EQ(k.GetCounter(), 6);
}

// Numbers that restart with each group, as the journals print them.
TEST(ClsCounter, NumbersRestartPerGroup) {
    const char* groups[] = {"A", "A", "B", "B", "B", "C"};
    cls_Counter k(0);
    k.GetCounterClear();
    k.SetRepeat();
    std::vector<double> numbers;
    for (int row = 1; row <= 6; ++row) {
        numbers.push_back(k.CheckRepeat(row, groups[row - 1]) ? k.GetCounterClear()
                                                              : k.GetCounter());
    }
    EXPECT_EQ(numbers, (std::vector<double>{1, 2, 1, 2, 3, 1}));
}

TEST(ClsCounter, RepeatCheckRules) {
    cls_Counter k(0);
    // A blank first value answers false and leaves the saved pair as it was.
    EXPECT_TRUE(k.CheckRepeat(1, "12", "Оплата"));
    EXPECT_FALSE(k.CheckRepeat(2, "   ", "x"));
    EXPECT_FALSE(k.CheckRepeat(3, " 12 ", "Оплата  "));  // blanks at the ends do not count
    EXPECT_TRUE(k.CheckRepeat(4, "12", "Возврат"));      // the pair differs
    // The same row asked again keeps its first answer, whatever is passed.
    EXPECT_TRUE(k.CheckRepeat(4, "12", "Возврат"));
    EXPECT_TRUE(k.CheckRepeat(4, "99"));
    // An earlier row asked again is decided anew.
    EXPECT_FALSE(k.CheckRepeat(3, "12", "Возврат"));

    k.SetRepeat("7");
    EXPECT_FALSE(k.CheckRepeat(1, "7"));
    k.SetRepeat();
    EXPECT_TRUE(k.CheckRepeat(1, "7"));
}

TEST(ClsCounter, TheThreeChecksAreIndependent) {
    cls_Counter k(0);
    EXPECT_TRUE(k.CheckRepeat(1, "a"));
    EXPECT_TRUE(k.CheckRepeat1(1, "b"));
    EXPECT_TRUE(k.CheckRepeat2(1, "a"));
    EXPECT_FALSE(k.CheckRepeat(2, "a"));
    EXPECT_TRUE(k.CheckRepeat1(2, "a"));
    EXPECT_FALSE(k.CheckRepeat2(2, "a"));
    k.SetRepeat1();
    EXPECT_FALSE(k.CheckRepeat(3, "a"));
    EXPECT_TRUE(k.CheckRepeat1(3, "a"));
    // Init forgets every check.
    k.Init(0);
    EXPECT_TRUE(k.CheckRepeat(4, "a"));
}

}  // namespace
