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
};

const ParseCase kParse[] = {
    {"999 999 999 999.99", "1234,5", 123450},
    {"999 999 999 999.99", "1 234.56", 123456},
    {"999 999 999 999.99", "        1 234 567,89", 123456789},  // the box's own text
    {"999 999 999 999.99", "", 0},
    {"999 999 999 999.99", "-0,01", -1},
    {"999 999 999 999.99", "000012", 1200},                 // leading zeros take no place
    {"999 999 999 999.99", "1,234", std::nullopt},          // a third decimal
    {"999 999 999 999.99", "1234567890123", std::nullopt},  // thirteen digits
    {"999 999 999 999.99", "12a", std::nullopt},
    {"999 999 999 999.99", "1,2,3", std::nullopt},
    {"999 999 999 999.99", "5-", std::nullopt},
    {"999 999 999 999.99", "-999999999999", std::nullopt},  // the sign needs a place
    {"999 999 999.999", "2,5", 2500},
    {"9999", "12", 12},
    {"9999", "1,5", std::nullopt},  // no decimals in a whole-number box
};

TEST(NumberMask, TakesWhatTheUserTyped) {
    for (const auto& c : kParse) {
        NumberMask m(QString::fromLatin1(c.mask));
        auto got = m.parse(QString::fromUtf8(c.typed));
        if (!c.units) {
            EXPECT_FALSE(got) << c.mask << " '" << c.typed << "'";
            continue;
        }
        ASSERT_TRUE(got) << c.mask << " '" << c.typed << "'";
        EXPECT_EQ(got->units, *c.units) << c.typed;
        EXPECT_EQ(got->scale, m.decimals());
    }
}

TEST(NumberMask, LetsThroughWhatCanStillBecomeANumber) {
    NumberMask amount(QStringLiteral("999 999 999 999.99"));
    for (const char* partial : {"-", "12,", ",", "", "1 2"}) {
        EXPECT_TRUE(amount.acceptsPartial(QString::fromLatin1(partial))) << partial;
    }
    for (const char* refused : {"x", "1,234", "--1", "1..2"}) {
        EXPECT_FALSE(amount.acceptsPartial(QString::fromLatin1(refused))) << refused;
    }
    EXPECT_EQ(amount.wholePlaces(), 12);
    EXPECT_EQ(amount.decimals(), 2);
}

TEST(ScaledNumber, RescalesHalfAwayFromZero) {
    EXPECT_EQ((ScaledNumber{2675, 3}.rescaled(2)), (ScaledNumber{268, 2}));
    EXPECT_EQ((ScaledNumber{-2675, 3}.rescaled(2)), (ScaledNumber{-268, 2}));
    EXPECT_EQ((ScaledNumber{15, 1}.rescaled(0)), (ScaledNumber{2, 0}));
    EXPECT_EQ((ScaledNumber{12, 0}.rescaled(3)), (ScaledNumber{12000, 3}));
}

}  // namespace
