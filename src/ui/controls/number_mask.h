#pragma once

// The input masks of number boxes as the forms write them ("999 999 999 999.99" for amounts,
// "999 999 999.999" for quantities, "9999" for whole numbers). They are not Qt's masks: a "9"
// is a place that may hold a digit and shows blank when the number is shorter, "." is where
// the decimal comma stands, and any other character is shown only between digits (the
// blanks that group thousands). The boxes show, take and check their numbers through here.

#include "platform/db/fixed.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vorn::controls {

// A number at a scale: whole units of 10^-scale (2 for amounts, 3 for quantities, 0 for
// whole numbers), as the typed zero values m_nulls, m_nullk and m_null0 give them.
struct ScaledNumber {
    std::int64_t units = 0;
    int scale = 2;

    // The same number at another scale, rounded half away from zero when digits go.
    ScaledNumber rescaled(int to) const;
    friend bool operator==(const ScaledNumber&, const ScaledNumber&) = default;
};

class NumberMask {
public:
    explicit NumberMask(const QString& pattern);

    const QString& pattern() const { return pattern_; }
    int wholePlaces() const { return wholePlaces_; }
    int decimals() const { return decimals_; }

    // The number laid into the mask, as long as the mask: rounded half away from zero to the
    // mask's decimals, right-aligned in the digit places, a minus sign in the place before
    // the first digit. A number that does not fit its places shows as "*" in every place.
    QString display(ScaledNumber number) const;
    // Why a typed text is no number of the mask.
    enum class Refusal { None, NotANumber, TooLong, TooManyDecimals, WholeOnly, BadGroups, NoSign };
    struct Reading {
        std::optional<ScaledNumber> number;
        Refusal refusal = Refusal::None;
    };
    // What the user typed, at the mask's decimals, taken exactly as meant or refused: blanks
    // and the mask's own characters are passed over (a tab or a line break only at the ends); a
    // lone "," or "." is the decimal sign; where both are typed, the last is the decimal sign and
    // the other separates groups of three digits ("12.345,67"), as does either one typed more than
    // once ("1.234.567"). A minus may lead. An empty text is zero. Digits are never dropped: a
    // number with more places than the mask has is refused, not cut.
    Reading read(QStringView typed) const;
    std::optional<ScaledNumber> parse(QStringView typed) const { return read(typed).number; }
    // The words that tell the user why `typed` was refused.
    QString refusalText(Refusal refusal, QStringView typed) const;

private:
    QString pattern_;
    int pointAt_ = -1;  // position of "." in the pattern, -1 without one
    int wholePlaces_ = 0;
    int decimals_ = 0;
};

// An amount typed into a box or cell of a posting's amount: thirteen whole places and two
// decimals, as operab.sumop holds them, a minus leading a reversal; digit groups by blanks,
// points or commas, the last lone separator the decimal sign. Taken whole or not at all:
// nothing for a third decimal, a letter, bad groups, a place too many or a minus alone. An
// empty text is zero.
std::optional<Money> typedMoney(QStringView text);

}  // namespace vorn::controls
