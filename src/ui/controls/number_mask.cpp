#include "ui/controls/number_mask.h"

#include "platform/db/fixed.h"

#include <algorithm>
#include <vector>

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

NumberMask::Reading NumberMask::read(QStringView typed) const {
    using R = Refusal;
    struct Separator {
        QChar sign;
        qsizetype digitsBefore;
    };
    bool negative = false;
    QString digits;
    std::vector<Separator> separators;
    // A copied cell may bring a line break or a tab at its ends; one inside is where a pasted
    // block of cells or lines joins, and its digits run together are no number typed.
    for (const QChar c : typed.trimmed()) {
        if (c.isDigit()) {
            digits.append(QChar(u'0' + c.digitValue()));
        } else if (c == u',' || c == u'.') {
            separators.push_back({c, digits.size()});
        } else if (c == u'-') {
            if (!digits.isEmpty() || negative || !separators.empty()) {
                return {std::nullopt, R::NotANumber};
            }
            negative = true;
        } else if (c.category() == QChar::Separator_Space ||
                   (!isPlace(c) && pattern_.contains(c))) {
            continue;
        } else {
            return {std::nullopt, R::NotANumber};
        }
    }
    // Which separator is the decimal sign: the last one, when it is the only one of its kind;
    // every other separates groups of the whole part.
    qsizetype pointAfter = -1;  // digits before the decimal sign, -1 without one
    std::vector<qsizetype> groups;
    if (!separators.empty()) {
        const QChar last = separators.back().sign;
        const auto sameAsLast = std::count_if(separators.begin(), separators.end(),
                                              [&](const Separator& s) { return s.sign == last; });
        const bool lastIsPoint = sameAsLast == 1;
        if (!lastIsPoint && std::size_t(sameAsLast) != separators.size()) {
            return {std::nullopt, R::BadGroups};  // groups separated two ways
        }
        for (std::size_t i = 0; i < separators.size(); ++i) {
            if (lastIsPoint && i + 1 == separators.size()) {
                pointAfter = separators[i].digitsBefore;
            } else {
                groups.push_back(separators[i].digitsBefore);
            }
        }
    }
    const qsizetype wholeDigits = pointAfter >= 0 ? pointAfter : digits.size();
    if (!groups.empty()) {
        // Groups of three from the decimal sign to the left; the first may be shorter.
        qsizetype expected = wholeDigits;
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
            expected -= 3;
            if (*g != expected || expected < 1) {
                return {std::nullopt, R::BadGroups};
            }
        }
        if (expected > 3) {
            return {std::nullopt, R::BadGroups};
        }
    }
    if (digits.isEmpty() && (pointAfter >= 0 || negative)) {
        return {std::nullopt, R::NotANumber};
    }
    QString whole = digits.left(wholeDigits);
    const QString fraction = digits.mid(wholeDigits);
    // Leading zeros take no place.
    while (whole.size() > 1 && whole.startsWith(u'0')) {
        whole.remove(0, 1);
    }
    if (fraction.size() > decimals_) {
        return {std::nullopt, decimals_ == 0 ? R::WholeOnly : R::TooManyDecimals};
    }
    if (whole.size() > wholePlaces_) {
        return {std::nullopt, R::TooLong};
    }
    // A minus takes a place before the first digit.
    if (negative && whole.size() >= wholePlaces_ && whole != u"0") {
        return {std::nullopt, R::NoSign};
    }
    const std::int64_t wholeUnits = whole.isEmpty() ? 0 : whole.toLongLong();
    const std::int64_t fractionUnits =
        fraction.isEmpty() ? 0 : fraction.toLongLong() * pow10(decimals_ - int(fraction.size()));
    const std::int64_t units = wholeUnits * pow10(decimals_) + fractionUnits;
    return {ScaledNumber{negative ? -units : units, decimals_}, R::None};
}

QString NumberMask::refusalText(Refusal refusal, QStringView typed) const {
    const QString shown = typed.trimmed().toString();
    switch (refusal) {
        case Refusal::None:
            return {};
        case Refusal::NotANumber:
            return QStringLiteral("«%1» - не число. Введите число цифрами, например 12 345,67.")
                .arg(shown);
        case Refusal::TooLong:
            return QStringLiteral("Число «%1» не помещается в поле: до запятой не больше %2 цифр.")
                .arg(shown)
                .arg(wholePlaces_);
        case Refusal::TooManyDecimals:
            return QStringLiteral("В числе «%1» после запятой больше %2 цифр, а поле хранит %2.")
                .arg(shown)
                .arg(decimals_);
        case Refusal::WholeOnly:
            return QStringLiteral("В это поле вводится целое число, без дробной части: «%1».")
                .arg(shown);
        case Refusal::BadGroups:
            return QStringLiteral(
                       "Неверно разделены разряды в числе «%1»: разделитель разрядов "
                       "ставится через каждые три цифры, дробная часть - после запятой.")
                .arg(shown);
        case Refusal::NoSign:
            return QStringLiteral("Число «%1» не помещается в поле вместе со знаком минус.")
                .arg(shown);
    }
    return {};
}

std::optional<Money> typedMoney(QStringView text) {
    static const NumberMask mask(QStringLiteral("9 999 999 999 999.99"));
    QStringView t = text.trimmed();
    // The sign takes no place of its own: a minus leads the thirteen digits.
    const bool negative = t.startsWith(u'-');
    if (negative) {
        t = t.mid(1);
        if (t.trimmed().isEmpty()) {
            return std::nullopt;  // a minus without a number, which the empty text is not
        }
    }
    const auto read = mask.read(t);
    if (!read.number || read.number->units < 0) {
        return std::nullopt;
    }
    const Money amount = Money::fromUnits(read.number->units);
    return negative ? -amount : amount;
}

}  // namespace vorn::controls
