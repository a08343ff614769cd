#include "ui/controls/number_mask.h"

#include <gtest/gtest.h>

using namespace vorn::controls;

namespace {

struct DisplayCase {
    const char* mask;
    std::int64_t units;
    int scale;
    const char* shown;
};

// The number laid into the mask with the decimal comma, right-aligned to the mask's length.
const DisplayCase kDisplay[] = {
    {"999 999 999 999.99", 123456789, 2, "1 234 567,89"},
    {"999 999 999 999.99", 0, 2, "0,00"},
    {"999 999 999 999.99", 5, 2, "0,05"},
    {"999 999 999 999.99", -123450, 2, "-1 234,50"},
    {"999 999 999 999.99", 99999999999999, 2, "999 999 999 999,99"},
    {"999 999 999 999.99", 100000000000000, 2, "******************"},  // thirteen digits
    {"999 999 999 999.99", -99999999999999, 2, "******************"},  // no place for the sign
    {"999 999 999 999.99", -9999999999999, 2, "-99 999 999 999,99"},
    {"999 999 999 999.99", 2675, 3, "2,68"},  // rounded half away to the mask
    {"999 999 999 999.99", -2675, 3, "-2,68"},
    {"999 999 999.999", 1234567, 3, "1 234,567"},
    {"999 999 999.999", 150, 2, "1,500"},  // an amount in a quantity box
    {"9999", 42, 0, "42"},
    {"9999", 12345, 0, "****"},
    {"9999", 5, 2, "0"},  // 0,05 rounds to no whole unit
    {"9999", 50, 2, "1"},
};

TEST(NumberMask, ShowsTheNumberInItsPlaces) {
    for (const auto& c : kDisplay) {
        const QString mask = QString::fromLatin1(c.mask);
        NumberMask m(mask);
        EXPECT_EQ(m.display({c.units, c.scale}),
                  QString::fromUtf8(c.shown).rightJustified(mask.size()))
            << c.mask << " " << c.units << "/" << c.scale;
    }
}

struct ParseCase {
    const char* mask;
    const char* typed;
    std::optional<std::int64_t> units;  // at the mask's decimals; nothing: refused
    NumberMask::Refusal refusal = NumberMask::Refusal::None;
};

using R = NumberMask::Refusal;
const char* const kAmount = "999 999 999 999.99";

// An amount is taken exactly as it was meant or refused for a reason; never cut or reread.
const ParseCase kParse[] = {
    {kAmount, "1234,5", 123450},
    {kAmount, "1 234.56", 123456},
    {kAmount, "        1 234 567,89", 123456789},  // the box's own text
    {kAmount, "", 0},
    {kAmount, "-0,01", -1},
    {kAmount, "000012", 1200},  // leading zeros take no place
    {kAmount, "12 345,67", 1234567},
    {kAmount, "12345.67", 1234567},
    {kAmount, "12.345,67", 1234567},  // the dot separates thousands
    {kAmount, "12,345.67", 1234567},
    {kAmount, "1.234.567", 123456700},
    {kAmount, "1\u00A0234,50", 123450},
    {kAmount, "1 234,56\r\n", 123456},  // a cell copied from a sheet
    {kAmount, "\t12", 1200},
    {kAmount, "12\t5", std::nullopt, R::NotANumber},  // two cells pasted
    {kAmount, "1 234\n567,89", std::nullopt, R::NotANumber},
    {kAmount, "12,", 1200},
    {kAmount, ",5", 50},
    {kAmount, "999999999999,99", 99999999999999},
    {kAmount, "1,234", std::nullopt, R::TooManyDecimals},  // a third decimal
    {kAmount, "12.345", std::nullopt, R::TooManyDecimals},
    {kAmount, "1234567890123", std::nullopt, R::TooLong},  // thirteen digits
    {kAmount, "1000000000000000", std::nullopt, R::TooLong},
    {kAmount, "12a", std::nullopt, R::NotANumber},
    {kAmount, "302 2l", std::nullopt, R::NotANumber},
    {kAmount, "-", std::nullopt, R::NotANumber},
    {kAmount, "5-", std::nullopt, R::NotANumber},
    {kAmount, "1,2,3", std::nullopt, R::BadGroups},
    {kAmount, "12.34.5,67", std::nullopt, R::BadGroups},
    {kAmount, "1.234,567,8", std::nullopt, R::BadGroups},
    {kAmount, "1234.567,89", std::nullopt, R::BadGroups},
    {kAmount, "-999999999999", std::nullopt, R::NoSign},  // the sign needs a place
    {"999 999 999.999", "2,5", 2500},
    {"999 999 999.999", "12.345", 12345},  // a quantity keeps three decimals
    {"999 999 999.999", "1.234,5", 1234500},
    {"999 999 999.999", "1,2345", std::nullopt, R::TooManyDecimals},
    {"9999", "12", 12},
    {"9999", "1,5", std::nullopt, R::WholeOnly},  // no decimals in a whole-number box
    {"9999", "12345", std::nullopt, R::TooLong},
};

TEST(NumberMask, TakesWhatTheUserTypedOrSaysWhy) {
    for (const auto& c : kParse) {
        NumberMask m(QString::fromLatin1(c.mask));
        const QString typed = QString::fromUtf8(c.typed);
        const NumberMask::Reading got = m.read(typed);
        EXPECT_EQ(got.refusal, c.refusal) << c.mask << " '" << c.typed << "'";
        if (!c.units) {
            EXPECT_FALSE(got.number) << c.mask << " '" << c.typed << "'";
            EXPECT_FALSE(m.refusalText(got.refusal, typed).isEmpty());
            continue;
        }
        ASSERT_TRUE(got.number) << c.mask << " '" << c.typed << "'";
        EXPECT_EQ(got.number->units, *c.units) << c.typed;
        EXPECT_EQ(got.number->scale, m.decimals());
    }
}

TEST(NumberMask, CountsItsPlaces) {
    NumberMask amount(QString::fromLatin1(kAmount));
    EXPECT_EQ(amount.wholePlaces(), 12);
    EXPECT_EQ(amount.decimals(), 2);
    EXPECT_TRUE(amount.refusalText(R::TooLong, u"1").contains(u"12"));
}

TEST(ScaledNumber, RescalesHalfAwayFromZero) {
    EXPECT_EQ((ScaledNumber{2675, 3}.rescaled(2)), (ScaledNumber{268, 2}));
    EXPECT_EQ((ScaledNumber{-2675, 3}.rescaled(2)), (ScaledNumber{-268, 2}));
    EXPECT_EQ((ScaledNumber{15, 1}.rescaled(0)), (ScaledNumber{2, 0}));
    EXPECT_EQ((ScaledNumber{12, 0}.rescaled(3)), (ScaledNumber{12000, 3}));
}

}  // namespace
