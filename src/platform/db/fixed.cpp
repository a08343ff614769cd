#include "platform/db/fixed.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vorn {
namespace fixed_detail {

std::int64_t roundDiv(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    bool negative = num < 0;
    __int128 a = negative ? -num : num;
    __int128 q = a / den;
    __int128 r = a % den;
    if (r * 2 >= den) {
        ++q;
    }
    return static_cast<std::int64_t>(negative ? -q : q);
}

QString unitsToText(std::int64_t units, int scale, QChar point) {
    bool negative = units < 0;
    // Work in unsigned so that the smallest int64 has a magnitude too.
    std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(units) : units;
    QString digits = QString::number(a);
    if (scale > 0) {
        if (digits.size() <= scale) {
            digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
        }
        digits.insert(digits.size() - scale, point);
    }
    return negative && a != 0 ? QLatin1Char('-') + digits : digits;
}

std::optional<std::int64_t> parseUnits(QStringView text, int scale) {
    QString t;
    for (QChar c : text) {
        // Blanks (also non-breaking) group thousands in typed amounts.
        if (!c.isSpace() && c != QChar(0x00A0)) {
            t.append(c);
        }
    }
    if (t.isEmpty()) {
        return std::nullopt;
    }
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool seenPoint = false;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (seenPoint) {
                return std::nullopt;
            }
            seenPoint = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        anyDigit = true;
        int d = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + d;
            if (whole > (__int128(1) << 62)) {
                return std::nullopt;
            }
        } else if (fracDigits < scale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == scale) {
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    int have = fracDigits > scale ? scale : fracDigits;
    for (int k = have; k < scale; ++k) {
        frac *= 10;
    }
    __int128 units = whole * pow10(scale) + frac + (roundUp ? 1 : 0);
    // A number whose units do not fit is refused, not wrapped round to another one.
    if (units > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(negative ? -units : units);
}

}  // namespace fixed_detail

double roundHalfAway(double x, int decimals) {
    if (!std::isfinite(x) || decimals < 0 || decimals > 9 || std::fabs(x) >= 1e17) {
        return x;  // beyond 17 digits a double has no fraction left to round
    }
    const double scale = static_cast<double>(fixed_detail::pow10(decimals));
    // The scaled value lies within a few of its last bits of the scaled decimal text, so
    // where its fraction is clear of the half the text rounds the same way: that is nearly
    // every value, and spares it the text. Within a hair of the half the text decides.
    const double scaled = std::fabs(x * scale);
    if (scaled < 1e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-9 + scaled * 1e-14) {
            const double r = (fraction > 0.5 ? whole + 1 : whole) / scale;
            return std::signbit(x) ? -r : r;
        }
    }
    // The shortest decimal text that reads back as x is the number the user sees; round that.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    int exponent = std::stoi(s.substr(e + 1));
    std::string mant = s.substr(0, e);
    bool negative = !mant.empty() && mant[0] == '-';
    if (negative) {
        mant.erase(0, 1);
    }
    std::string digits;
    for (char c : mant) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    // value = 0.d1d2d3... * 10^(exponent + 1); keep digits up to position `decimals`.
    int keep = exponent + 1 + decimals;  // how many leading digits stay
    if (keep < 0) {
        return 0.0 * (negative ? -1 : 1);
    }
    __int128 kept = 0;
    for (int i = 0; i < keep; ++i) {
        kept = kept * 10 + (i < int(digits.size()) ? digits[i] - '0' : 0);
    }
    if (keep < int(digits.size()) && digits[keep] >= '5') {
        ++kept;
    }
    double r = static_cast<double>(kept) / static_cast<double>(fixed_detail::pow10(decimals));
    return negative ? -r : r;
}

}  // namespace vorn
