#pragma once

// The price of one unit as the exact fraction of a sum and a quantity: a price that comes out
// of a division (a balance's value over its quantity, a typed sum over a typed quantity) is
// kept unrounded, so that the price times the same quantity gives the sum back to the kopeck.
// It is rounded once, where it is shown or multiplied.

#include "platform/db/fixed.h"

#include <cstdint>
#include <limits>

namespace vorn {

class UnitPrice {
public:
    constexpr UnitPrice() = default;
    // A price in whole kopecks (a register price, a typed price).
    static constexpr UnitPrice of(Money price) { return UnitPrice(price, Quantity::fromWhole(1)); }
    // sum / quantity; a zero quantity counts as one unit.
    static constexpr UnitPrice ratio(Money sum, Quantity quantity) {
        if (quantity.isZero()) {
            return of(sum);
        }
        if (quantity < Quantity()) {
            return UnitPrice(-sum, -quantity);
        }
        return UnitPrice(sum, quantity);
    }
    // num / den in kopecks per unit of quantity, terms as wide as a product of two figures:
    // reduced to its lowest terms and kept whole while they fit the figures, otherwise the
    // price of one unit rounded once. A zero denominator counts as one unit.
    static constexpr UnitPrice fraction(__int128 num, __int128 den) {
        if (den == 0) {
            den = Quantity::kFactor;
        }
        if (den < 0) {
            num = -num;
            den = -den;
        }
        __int128 x = num < 0 ? -num : num;
        __int128 y = den;
        while (y != 0) {
            const __int128 r = x % y;
            x = y;
            y = r;
        }
        if (x > 1) {
            num /= x;
            den /= x;
        }
        constexpr __int128 kMost = std::numeric_limits<std::int64_t>::max();
        if (num >= -kMost && num <= kMost && den <= kMost) {
            return UnitPrice(Money::fromUnits(static_cast<std::int64_t>(num)),
                             Quantity::fromUnits(static_cast<std::int64_t>(den)));
        }
        return of(Money::fromUnits(fixed_detail::roundDiv(num * Quantity::kFactor, den)));
    }

    // The sum of `quantity` units, rounded once to kopecks.
    Money times(Quantity quantity) const {
        const __int128 num = static_cast<__int128>(sum_.units()) * quantity.units();
        return Money::fromUnits(fixed_detail::roundDiv(num, per_.units()));
    }
    // Whether the sum of `quantity` units, rounded, is within `most` kopecks either way: the
    // product is bounded wide, as a price and a quantity a box takes can make a sum past any
    // amount, which `times` would wrap round.
    bool timesWithin(Quantity quantity, std::int64_t most) const {
        const __int128 num = static_cast<__int128>(sum_.units()) * quantity.units();
        const __int128 twice = num < 0 ? -2 * num : 2 * num;
        return twice < (2 * static_cast<__int128>(most) + 1) * per_.units();
    }
    // The price rounded to kopecks, as a box shows it.
    Money shown() const { return times(Quantity::fromWhole(1)); }
    Money sum() const { return sum_; }
    Quantity per() const { return per_; }
    bool isZero() const { return sum_.isZero(); }

    // The same fraction, whatever its terms.
    friend bool operator==(const UnitPrice& a, const UnitPrice& b) {
        return static_cast<__int128>(a.sum_.units()) * b.per_.units() ==
               static_cast<__int128>(b.sum_.units()) * a.per_.units();
    }

private:
    constexpr UnitPrice(Money sum, Quantity per) : sum_(sum), per_(per) {}
    Money sum_;
    Quantity per_ = Quantity::fromWhole(1);
};

}  // namespace vorn
