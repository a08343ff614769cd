#include "ui/controls/number_mask.h"

#include "platform/db/fixed.h"

namespace vorn::controls {
namespace {

const QChar kDecimalComma(u',');

bool isPlace(QChar c) {
    return c == u'9' || c == u'#';
}

std::int64_t pow10(int n) {
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i) {
        r *= 10;
    }
    return r;
}

}  // namespace

ScaledNumber ScaledNumber::rescaled(int to) const {
    if (to >= scale) {
        return {units * pow10(to - scale), to};
    }
    return {fixed_detail::roundDiv(units, pow10(scale - to)), to};
}

NumberMask::NumberMask(const QString& pattern) : pattern_(pattern) {
    pointAt_ = int(pattern_.indexOf(u'.'));
    for (int i = 0; i < pattern_.size(); ++i) {
        if (isPlace(pattern_[i])) {
            (pointAt_ >= 0 && i > pointAt_ ? decimals_ : wholePlaces_)++;
        }
    }
}

QString NumberMask::display(ScaledNumber number) const {
    const ScaledNumber n = number.rescaled(decimals_);
    const bool negative = n.units < 0;
    // Unsigned, so that the smallest number has a magnitude too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n.units) : n.units;
    const std::uint64_t factor = static_cast<std::uint64_t>(pow10(decimals_));
    const QString whole = QString::number(magnitude / factor);
    const QString fraction =
        decimals_ > 0 ? QString::number(magnitude % factor).rightJustified(decimals_, u'0')
                      : QString();
    const QString overflow(pattern_.size(), u'*');
    const int end = pointAt_ >= 0 ? pointAt_ : int(pattern_.size());
    QString out(pattern_.size(), u' ');
    // The whole part from the right: each place takes the next digit; a character of the mask
    // stays only while digits are left to place before it.
    qsizetype left = whole.size();
    int signAt = -1;
    for (int i = end - 1; i >= 0; --i) {
        if (isPlace(pattern_[i])) {
            if (left > 0) {
                out[i] = whole[--left];
            } else if (signAt < 0) {
                signAt = i;
            }
        } else if (left > 0) {
            out[i] = pattern_[i];
        } else if (signAt < 0) {
            signAt = i;
        }
    }
    if (left > 0 || (negative && signAt < 0)) {
        return overflow;
    }
    if (negative) {
        out[signAt] = u'-';
    }
    if (pointAt_ >= 0) {
        out[pointAt_] = kDecimalComma;
        qsizetype next = 0;
        for (qsizetype i = pointAt_ + 1; i < pattern_.size(); ++i) {
            out[i] = isPlace(pattern_[i]) ? fraction[next++] : pattern_[i];
        }
    }
    return out;
}

std::optional<NumberMask::Scan> NumberMask::scan(QStringView typed) const {
    Scan s;
    bool any = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c.isDigit()) {
            (s.point ? s.fraction : s.whole).append(c);
            any = true;
        } else if (c == u',' || c == u'.') {
            if (s.point || decimals_ == 0) {
                return std::nullopt;
            }
            s.point = true;
        } else if (c == u'-') {
            if (any || s.negative || s.point) {
                return std::nullopt;
            }
            s.negative = true;
        } else if (c.isSpace() || c == QChar(0x00A0) ||
                   (!isPlace(c) && pattern_.contains(c) && c != u'.')) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Leading zeros take no place.
    while (s.whole.size() > 1 && s.whole.startsWith(u'0')) {
        s.whole.remove(0, 1);
    }
    if (s.whole.size() > wholePlaces_ || s.fraction.size() > decimals_) {
        return std::nullopt;
    }
    return s;
}

std::optional<ScaledNumber> NumberMask::parse(QStringView typed) const {
    auto s = scan(typed);
    if (!s) {
        return std::nullopt;
    }
    // A minus takes a place before the first digit.
    if (s->negative && s->whole.size() >= wholePlaces_ && wholePlaces_ > 0 &&
        !(s->whole.isEmpty() || s->whole == u"0")) {
        return std::nullopt;
    }
    const std::int64_t whole = s->whole.isEmpty() ? 0 : s->whole.toLongLong();
    const std::int64_t fraction =
        s->fraction.isEmpty()
            ? 0
            : s->fraction.toLongLong() * pow10(decimals_ - int(s->fraction.size()));
    const std::int64_t units = whole * pow10(decimals_) + fraction;
    return ScaledNumber{s->negative ? -units : units, decimals_};
}

bool NumberMask::acceptsPartial(QStringView typed) const {
    return scan(typed).has_value();
}

}  // namespace vorn::controls
