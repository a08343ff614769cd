#pragma once

// Exact fixed-point amounts. An amount is a whole number of kopecks, a quantity a whole
// number of thousandths; products and quotients are computed wide and rounded once, half
// away from zero. Doubles appear only at the storage edge (REAL columns) and are read
// back with llround, which is exact for values that were stored rounded.

#include <QString>
#include <QStringView>

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

namespace vorn {

namespace fixed_detail {
constexpr std::int64_t pow10(int n) {
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i) {
        r *= 10;
    }
    return r;
}
// num / den rounded half away from zero; den must not be zero.
std::int64_t roundDiv(__int128 num, __int128 den);
// units / 10^scale as exact decimal text ("-12.30" for -1230 at scale 2).
QString unitsToText(std::int64_t units, int scale, QChar point);
// Parses "1234.56", "-0,5", "1 234,56" at the given scale, rounding extra digits half away.
std::optional<std::int64_t> parseUnits(QStringView text, int scale);
}  // namespace fixed_detail

// Rounds a computed double to the given decimals, half away from zero, as the decimal text
// that the double stands for (2.675 gives 2.68, although its binary value is 2.67499...).
double roundHalfAway(double x, int decimals);

template <int Scale>
class Fixed {
    static_assert(Scale >= 0 && Scale <= 9);

public:
    static constexpr int kScale = Scale;
    static constexpr std::int64_t kFactor = fixed_detail::pow10(Scale);

    constexpr Fixed() = default;
    static constexpr Fixed fromUnits(std::int64_t units) { return Fixed(units); }
    static constexpr Fixed fromWhole(std::int64_t whole) { return Fixed(whole * kFactor); }
    // A value read from a REAL column that was stored rounded to this scale.
    static Fixed fromStored(double x) { return Fixed(std::llround(x * double(kFactor))); }
    // A value that came out of a computation in doubles: rounded once, half away.
    static Fixed fromDouble(double x) {
        return Fixed(std::llround(roundHalfAway(x, Scale) * double(kFactor)));
    }
    static std::optional<Fixed> parse(QStringView text) {
        auto u = fixed_detail::parseUnits(text, Scale);
        if (!u) {
            return std::nullopt;
        }
        return Fixed(*u);
    }

    constexpr std::int64_t units() const { return units_; }
    double toStored() const { return double(units_) / double(kFactor); }
    QString toString(QChar point = QLatin1Char('.')) const {
        return fixed_detail::unitsToText(units_, Scale, point);
    }
    constexpr bool isZero() const { return units_ == 0; }

    // Rescales to another scale, rounding half away when digits are dropped.
    template <int To>
    Fixed<To> to() const {
        if constexpr (To >= Scale) {
            return Fixed<To>::fromUnits(units_ * fixed_detail::pow10(To - Scale));
        } else {
            return Fixed<To>::fromUnits(
                fixed_detail::roundDiv(units_, fixed_detail::pow10(Scale - To)));
        }
    }

    constexpr Fixed operator-() const { return Fixed(-units_); }
    constexpr Fixed& operator+=(Fixed o) {
        units_ += o.units_;
        return *this;
    }
    constexpr Fixed& operator-=(Fixed o) {
        units_ -= o.units_;
        return *this;
    }
    friend constexpr Fixed operator+(Fixed a, Fixed b) { return Fixed(a.units_ + b.units_); }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return Fixed(a.units_ - b.units_); }
    friend constexpr Fixed operator*(Fixed a, std::int64_t n) { return Fixed(a.units_ * n); }
    friend constexpr Fixed operator*(std::int64_t n, Fixed a) { return Fixed(a.units_ * n); }
    friend constexpr auto operator<=>(Fixed, Fixed) = default;
    friend constexpr bool operator==(Fixed, Fixed) = default;

private:
    constexpr explicit Fixed(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

using Money = Fixed<2>;
using Quantity = Fixed<3>;

// a * b at scale R, computed wide and rounded once.
template <int R, int A, int B>
Fixed<R> multiply(Fixed<A> a, Fixed<B> b) {
    // a.units * b.units is at scale A + B.
    __int128 p = static_cast<__int128>(a.units()) * b.units();
    constexpr int from = A + B;
    if constexpr (R >= from) {
        return Fixed<R>::fromUnits(static_cast<std::int64_t>(p * fixed_detail::pow10(R - from)));
    } else {
        return Fixed<R>::fromUnits(fixed_detail::roundDiv(p, fixed_detail::pow10(from - R)));
    }
}

// a / b at scale R, computed wide and rounded once; nothing when b is zero.
template <int R, int A, int B>
std::optional<Fixed<R>> divide(Fixed<A> a, Fixed<B> b) {
    if (b.isZero()) {
        return std::nullopt;
    }
    // (a / 10^A) / (b / 10^B) * 10^R = a * 10^(R + B - A) / b
    constexpr int shift = R + B - A;
    __int128 num = a.units();
    __int128 den = b.units();
    if constexpr (shift >= 0) {
        num *= fixed_detail::pow10(shift);
    } else {
        den *= fixed_detail::pow10(-shift);
    }
    return Fixed<R>::fromUnits(fixed_detail::roundDiv(num, den));
}

}  // namespace vorn
