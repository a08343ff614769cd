#pragma once

// Products bounded by what a box shows, apart from fixed.h so that few files depend on it.

#include "platform/db/fixed.h"

#include <cstdint>
#include <optional>

namespace vorn {

// The largest amount of twelve whole places, as the amount boxes show it: 999 999 999 999.99.
inline constexpr std::int64_t kMostShownAmountUnits = 99'999'999'999'999;

// a * b at scale R, rounded once, when it lies within `most` units either way; nothing
// otherwise. The product is bounded wide: values that boxes take can make one past any
// amount, which multiply would wrap round.
template <int R, int A, int B>
std::optional<Fixed<R>> multiplyWithin(Fixed<A> a, Fixed<B> b, std::int64_t most) {
    const __int128 p = static_cast<__int128>(a.units()) * b.units();
    constexpr int from = A + B;
    __int128 q = 0;
    if constexpr (R >= from) {
        q = p * fixed_detail::pow10(R - from);
    } else {
        const __int128 den = fixed_detail::pow10(from - R);
        const __int128 whole = ((p < 0 ? -p : p) + den / 2) / den;
        q = p < 0 ? -whole : whole;
    }
    if (q > most || q < -most) {
        return std::nullopt;
    }
    return Fixed<R>::fromUnits(static_cast<std::int64_t>(q));
}

}  // namespace vorn
