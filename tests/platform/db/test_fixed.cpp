#include "platform/db/fixed.h"
#include "platform/db/fixed_within.h"
#include "platform/db/unit_price.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

using namespace vorn;

namespace {

Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }
Quantity qty(const char* text) { return *Quantity::parse(QString::fromLatin1(text)); }

TEST(Fixed, ProductsAndQuotientsRoundOnceHalfAwayFromZero) {
    // Each result lies exactly on a half kopeck; doubles would miss most of them.
    EXPECT_EQ(multiply<2>(money("2.14"), qty("1.25")), money("2.68"));      // 2.675
    EXPECT_EQ(*divide<2>(money("2.01"), qty("2")), money("1.01"));          // 1.005
    EXPECT_EQ(multiply<2>(money("0.29"), Fixed<1>::fromUnits(5)), money("0.15"));  // 0.145
    EXPECT_EQ(*divide<2>(money("-0.25"), qty("2")), money("-0.13"));        // -0.125
    EXPECT_EQ(*divide<2>(money("0.25"), qty("-2")), money("-0.13"));
    EXPECT_EQ(multiply<2>(money("-2.14"), qty("1.25")), money("-2.68"));
    EXPECT_EQ(multiply<2>(money("1.00"), qty("0.004")), money("0.00"));
}

// A product the amount boxes take but no amount holds is nothing, not a number wrapped round;
// the bound holds after the rounding, for the price as a fraction too.
TEST(Fixed, ProductsPastTheShownAmountAreNothing) {
    const std::int64_t most = kMostShownAmountUnits;
    EXPECT_EQ(multiplyWithin<2>(money("999999999999.99"), qty("1"), most),
              money("999999999999.99"));
    EXPECT_EQ(multiplyWithin<2>(money("-999999999999.99"), qty("1"), most),
              money("-999999999999.99"));
    EXPECT_EQ(multiplyWithin<2>(money("2.14"), qty("1.25"), most), money("2.68"));
    EXPECT_EQ(multiplyWithin<2>(money("999999999999.99"), qty("999999999.999"), most),
              std::nullopt);
    // 999 999 999 999,995 rounds past the bound; ,994 stays within it.
    EXPECT_EQ(multiplyWithin<2>(money("1999999999999.99"), qty("0.5"), most), std::nullopt);
    EXPECT_EQ(multiplyWithin<2>(money("1999999999999.98"), qty("0.5"), most),
              money("999999999999.99"));
    const UnitPrice third = UnitPrice::ratio(money("100.00"), qty("3"));
    EXPECT_TRUE(third.timesWithin(qty("29999999999.999"), most));
    EXPECT_FALSE(third.timesWithin(qty("30000000000"), most));
    EXPECT_FALSE(UnitPrice::of(money("999999999999.99")).timesWithin(qty("-2"), most));
}

TEST(UnitPrice, KeepsTheFractionAndRoundsOnceWhereUsed) {
    const UnitPrice third = UnitPrice::ratio(money("100.00"), qty("3"));
    EXPECT_EQ(third.shown(), money("33.33"));
    EXPECT_EQ(third.times(qty("3")), money("100.00"));
    EXPECT_EQ(third.times(qty("1.5")), money("50.00"));
    EXPECT_EQ(UnitPrice::ratio(money("-2.00"), qty("-3")).times(qty("3")), money("2.00"));
    EXPECT_EQ(UnitPrice::ratio(money("150.00"), qty("0")), UnitPrice::of(money("150.00")));
    EXPECT_EQ(UnitPrice::ratio(money("20.00"), qty("2")), UnitPrice::of(money("10.00")));
    EXPECT_EQ(UnitPrice::ratio(money("0.05"), qty("0.01")).times(qty("0.001")), money("0.01"));
}

// A fraction of wide terms, as a sum over a quantity plus another sum over another quantity
// makes: kept exact while its lowest terms fit, rounded once where they do not.
TEST(UnitPrice, AFractionOfWideTermsIsKeptExactWhileItFits) {
    // (2 999 999.99 over 3 units) in kopecks per thousandth of a unit, terms multiplied up.
    const __int128 scale = __int128(1) << 70;
    const UnitPrice price =
        UnitPrice::fraction(__int128(299999999) * scale, __int128(3000) * scale);
    EXPECT_EQ(price, UnitPrice::ratio(money("2999999.99"), qty("3")));
    EXPECT_EQ(price.times(qty("3")), money("2999999.99"));
    EXPECT_EQ(UnitPrice::fraction(-200, -3000).times(qty("3")), money("2.00"));
    EXPECT_EQ(UnitPrice::fraction(500, 0), UnitPrice::of(money("5.00")));
    // Wide terms that reduce are exact; lowest terms past any figure give the price of one
    // unit, rounded once.
    const __int128 wide = (__int128(1) << 100) + 1;
    EXPECT_EQ(UnitPrice::fraction(wide * 2, wide).shown(), money("20.00"));
    EXPECT_EQ(UnitPrice::fraction(wide * 3 + 1, wide).shown(), money("30.00"));
}

TEST(Fixed, DivisionByZeroGivesNothing) {
    EXPECT_FALSE(divide<2>(money("1"), qty("0")).has_value());
}

TEST(Fixed, StoredDoublesReadBackExactly) {
    for (const char* t : {"0.10", "2.67", "2.68", "-0.13", "123456789.99", "0.01"}) {
        Money m = money(t);
        EXPECT_EQ(Money::fromStored(m.toStored()), m) << t;
    }
}

TEST(Fixed, ComputedDoublesRoundAsTheirDecimalText) {
    struct Case {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {0.145, 2, 0.15}, {-0.125, 2, -0.13},
        {0.1 + 0.2, 2, 0.3}, {2.5, 0, 3.0}, {-2.5, 0, -3.0}, {0.0049, 2, 0.0},
        {0.005, 2, 0.01}, {1234567.8951, 3, 1234567.895}, {99.995, 2, 100.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfAway(c.x, c.decimals), c.expected) << c.x;
    }
    EXPECT_EQ(Money::fromDouble(2.675), money("2.68"));
}

TEST(Fixed, ComputedDoublesRoundAsTheirDecimalTextAtEveryMagnitude) {
    // The shortest decimal text of the double, rounded as typed text is, stands beside it:
    // the halves themselves, their neighbouring doubles and values clear of the half.
    auto byText = [](double x, int decimals) {
        char buf[512];
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
        const auto units =
            fixed_detail::parseUnits(QString::fromLatin1(buf, int(res.ptr - buf)), decimals);
        return units ? double(*units) / double(fixed_detail::pow10(decimals)) : -1.0;
    };
    for (int decimals : {0, 2, 3, 6}) {
        const double scale = double(fixed_detail::pow10(decimals));
        for (double whole : {0.0, 1.0, 7.0, 99.0, 1234.0, 987654.0, 123456789.0, 9.876e11}) {
            if (whole * scale >= 1e16) {
                continue;
            }
            for (int k = 0; k < 40; ++k) {
                const double base = (whole * scale + k * 0.025) / scale;
                for (double x : {base, std::nextafter(base, 0.0), std::nextafter(base, 1e300),
                                 (whole * scale + 0.5) / scale}) {
                    EXPECT_EQ(roundHalfAway(x, decimals), byText(x, decimals))
                        << x << " to " << decimals;
                    EXPECT_EQ(roundHalfAway(-x, decimals), -byText(x, decimals))
                        << -x << " to " << decimals;
                }
            }
        }
    }
}

TEST(Fixed, ParsesTypedAmountsAndPrintsExactText) {
    EXPECT_EQ(money("1 234,56").units(), 123456);
    EXPECT_EQ(money("-0,5").units(), -50);
    EXPECT_EQ(money("+7").units(), 700);
    EXPECT_EQ(money("0.125").units(), 13);  // extra digits round half away
    EXPECT_FALSE(Money::parse(u"1.2.3").has_value());
    EXPECT_FALSE(Money::parse(u"abc").has_value());
    EXPECT_FALSE(Money::parse(u"").has_value());
    EXPECT_FALSE(Money::parse(u"-").has_value());
    // Numbers whose kopecks or thousandths do not fit are refused, not wrapped round.
    struct Bound {
        const char16_t* text;
        bool money;
        std::optional<std::int64_t> units;
    } bounds[] = {
        {u"92233720368547758,07", true, 9223372036854775807LL},
        {u"-92233720368547758,07", true, -9223372036854775807LL},
        {u"92233720368547758,08", true, std::nullopt},
        {u"1000000000000000000", true, std::nullopt},
        {u"4611686018427387904", true, std::nullopt},
        {u"9223372036854775,808", false, std::nullopt},
        {u"9223372036854775,807", false, 9223372036854775807LL},
    };
    for (const Bound& b : bounds) {
        const QStringView text(b.text);
        const auto units =
            b.money ? fixed_detail::parseUnits(text, 2) : fixed_detail::parseUnits(text, 3);
        EXPECT_EQ(units, b.units) << text.toString().toStdString();
    }
    EXPECT_EQ(money("-0.05").toString(), QStringLiteral("-0.05"));
    EXPECT_EQ(money("12.3").toString(QLatin1Char(',')), QStringLiteral("12,30"));
    EXPECT_EQ(Money().toString(), QStringLiteral("0.00"));
    EXPECT_EQ(qty("1.5").to<2>(), money("1.50"));
    EXPECT_EQ(Quantity::fromUnits(1005).to<2>(), money("1.01"));
}

}  // namespace
