#include "shell/services/propis.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace vorn;
using namespace vorn::shell;

namespace {

Money rub(std::int64_t kopecks) {
    return Money::fromUnits(kopecks);
}
Quantity qty(std::int64_t thousandths) {
    return Quantity::fromUnits(thousandths);
}

struct AmountCase {
    std::int64_t kopecks;
    const char* plain;     // without the kopeck switch
    const char* kopecked;  // with it, when the table gives it
};

TEST(Propis, AmountsInWords) {
    const AmountCase cases[] = {
        {0, "Ноль рублей", "Ноль рублей 00 копеек"},
        {50, "Ноль рублей 50 копеек", nullptr},
        {100, "Один рубль", "Один рубль 00 копеек"},
        {200, "Два рубля", "Два рубля 00 копеек"},
        {500, "Пять рублей", "Пять рублей 00 копеек"},
        {1100, "Одиннадцать рублей", nullptr},
        {1400, "Четырнадцать рублей", nullptr},
        {2100, "Двадцать один рубль", nullptr},
        {2200, "Двадцать два рубля", "Двадцать два рубля 00 копеек"},
        {2400, "Двадцать четыре рубля", nullptr},
        {11100, "Сто одиннадцать рублей", "Сто одиннадцать рублей 00 копеек"},
        {100000, "Одна тысяча рублей", "Одна тысяча рублей 00 копеек"},
        {100102, "Одна тысяча один рубль 02 копейки", nullptr},
        {200000, "Две тысячи рублей", nullptr},
        {360000, "Три тысячи шестьсот рублей", "Три тысячи шестьсот рублей 00 копеек"},
        {500000, "Пять тысяч рублей", nullptr},
        {1200000, "Двенадцать тысяч рублей", nullptr},
        {2100000, "Двадцать одна тысяча рублей", "Двадцать одна тысяча рублей 00 копеек"},
        {2200000, "Двадцать две тысячи рублей", nullptr},
        {50000000, "Пятьсот тысяч рублей", "Пятьсот тысяч рублей 00 копеек"},
        {100000000, "Один миллион рублей", nullptr},
        {100000500, "Один миллион пять рублей", nullptr},
        {123456789,
         "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 89 копеек",
         nullptr},
        {1200000000, "Двенадцать миллионов рублей", nullptr},
        {2100000000, "Двадцать один миллион рублей", nullptr},
        {5200000000, "Пятьдесят два миллиона рублей", "Пятьдесят два миллиона рублей 00 копеек"},
        {100000000000, "Один миллиард рублей", nullptr},
        {1100000000000, "Одиннадцать миллиардов рублей", nullptr},
        {250000000000, "Два миллиарда пятьсот миллионов рублей",
         "Два миллиарда пятьсот миллионов рублей 00 копеек"},
        {100200100100, "Один миллиард два миллиона одна тысяча один рубль",
         "Один миллиард два миллиона одна тысяча один рубль 00 копеек"},
        {99999999999999,
         "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот "
         "девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек",
         nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propis(rub(c.kopecks)), QString::fromUtf8(c.plain)) << c.kopecks;
        // Without its own text, the switch adds "00 копеек" to whole amounts only.
        QString withKopecks = c.kopecked        ? QString::fromUtf8(c.kopecked)
                              : c.kopecks % 100 ? QString::fromUtf8(c.plain)
                                                : QString::fromUtf8(c.plain) + " 00 копеек";
        EXPECT_EQ(propis(rub(c.kopecks), true), withKopecks) << c.kopecks;
    }
}

TEST(Propis, KopeckWordsFollowTheLastTwoDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "Ноль рублей 01 копейка"},  {2, "Ноль рублей 02 копейки"},
        {4, "Ноль рублей 04 копейки"},  {5, "Ноль рублей 05 копеек"},
        {11, "Ноль рублей 11 копеек"},  {12, "Ноль рублей 12 копеек"},
        {21, "Ноль рублей 21 копейка"}, {23, "Ноль рублей 23 копейки"},
        {10, "Ноль рублей 10 копеек"},  {101, "Один рубль 01 копейка"},
    };
    for (const auto& [k, text] : cases) {
        EXPECT_EQ(propis(rub(k)), QString::fromUtf8(text)) << k;
    }
}

TEST(Propis, AComputedAmountIsRoundedToKopecksFirst) {
    EXPECT_EQ(propis(Money::fromDouble(2.675)), "Два рубля 68 копеек");
    EXPECT_EQ(propis(Money::fromDouble(0.999)), "Один рубль");
}

TEST(Propis, AmountsOutsideThePrintedRangeStillRead) {
    EXPECT_EQ(propis(rub(-150)), "Минус один рубль 50 копеек");
    EXPECT_EQ(propis(rub(-200000), true), "Минус две тысячи рублей 00 копеек");
    EXPECT_EQ(propis(rub(100000000000000)), "Один триллион рублей");
    // The extremes of the type must neither crash nor lose their sign.
    EXPECT_TRUE(propis(rub(INT64_MIN)).startsWith("Минус девяносто два квадриллиона"));
    EXPECT_TRUE(propis(rub(INT64_MAX)).endsWith("рублей 07 копеек"));
}

struct QuantityCase {
    std::int64_t thousandths;
    const char* words;
    const char* figures;
};

TEST(Propis1c, QuantitiesInWordsAndInFigures) {
    const QuantityCase cases[] = {
        {0, "Ноль", "0"},
        {1000, "Один", "1"},
        {5000, "Пять", "5"},
        {1000000, "Одна тысяча", "1000"},
        {2000000, "Две тысячи", "2000"},
        {1500, "Одна целая Пять десятых", "1.5"},
        {2500, "Две целых Пять десятых", "2.5"},
        {3200, "Три целых Две десятых", "3.2"},
        {21250, "Двадцать одна целая Двадцать пять сотых", "21.25"},
        {2050, "Две целых Пять сотых", "2.05"},
        {11110, "Одиннадцать целых Одиннадцать сотых", "11.11"},
        {210, "Ноль целых Двадцать одна сотая", "0.21"},
        {1, "Ноль целых Одна тысячная", "0.001"},
        {3002, "Три целых Две тысячных", "3.002"},
        {7125, "Семь целых Сто двадцать пять тысячных", "7.125"},
        {1000100, "Одна тысяча целых Одна десятая", "1000.1"},
        {1000000001, "Один миллион целых Одна тысячная", "1000000.001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propis_1c(qty(c.thousandths)), QString::fromUtf8(c.words)) << c.thousandths;
        EXPECT_EQ(propis_1c(qty(c.thousandths), true), QString::fromUtf8(c.figures))
            << c.thousandths;
    }
}

TEST(Propis1c, AFractionThatRoundsAwayLeavesAWholeNumber) {
    EXPECT_EQ(propis_1c(Quantity::fromDouble(4.0004)), "Четыре");
    EXPECT_EQ(propis_1c(Quantity::fromDouble(4.0004), true), "4");
    EXPECT_EQ(propis_1c(Quantity::fromDouble(4.9996)), "Пять");
}

TEST(Propis1c, NegativeQuantitiesKeepTheirSign) {
    EXPECT_EQ(propis_1c(qty(-2500)), "Минус две целых Пять десятых");
    EXPECT_EQ(propis_1c(qty(-2050), true), "-2.05");
    EXPECT_EQ(propis_1c(qty(-5), true), "-0.005");
}

TEST(PropisVariable, TheCountWithTheNounThatAgreesWithIt) {
    const QString many = "наименований", few = "наименования", one = "наименование";
    struct Case {
        std::int64_t n;
        Gender gender;
        const char* text;
    } cases[] = {
        {0, Gender::Neuter, "Ноль наименований"},
        {1, Gender::Neuter, "Одно наименование"},
        {2, Gender::Neuter, "Два наименования"},
        {3, Gender::Neuter, "Три наименования"},
        {5, Gender::Neuter, "Пять наименований"},
        {11, Gender::Neuter, "Одиннадцать наименований"},
        {12, Gender::Neuter, "Двенадцать наименований"},
        {14, Gender::Neuter, "Четырнадцать наименований"},
        {21, Gender::Neuter, "Двадцать одно наименование"},
        {22, Gender::Neuter, "Двадцать два наименования"},
        {111, Gender::Neuter, "Сто одиннадцать наименований"},
        {1001, Gender::Neuter, "Одна тысяча одно наименование"},
        {1, Gender::Masculine, "Один наименование"},
        {2, Gender::Feminine, "Две наименования"},
        {-1, Gender::Neuter, "Минус одно наименование"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(propis_variable(c.n, many, few, one, c.gender), QString::fromUtf8(c.text)) << c.n;
    }
}

}  // namespace
