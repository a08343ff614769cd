#pragma once

// The input masks of number boxes as the forms write them ("999 999 999 999.99" for amounts,
// "999 999 999.999" for quantities, "9999" for whole numbers). They are not Qt's masks: a "9"
// is a place that may hold a digit and shows blank when the number is shorter, "." is where
// the decimal comma stands, and any other character is shown only between digits (the
// blanks that group thousands). The boxes show, take and check their numbers through here.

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
    // What the user typed, at the mask's decimals: blanks and the mask's own characters are
    // passed over, "," or "." is the decimal sign, a minus may lead. An empty text is zero.
    // Nothing when it is no number or does not fit the mask's places.
    std::optional<ScaledNumber> parse(QStringView typed) const;
    // Whether a text being typed can still become a number of the mask (a lone minus, or a
    // decimal sign with no digits after it yet, can).
    bool acceptsPartial(QStringView typed) const;

private:
    struct Scan {
        bool negative = false;
        QString whole;
        QString fraction;
        bool point = false;
    };
    std::optional<Scan> scan(QStringView typed) const;

    QString pattern_;
    int pointAt_ = -1;  // position of "." in the pattern, -1 without one
    int wholePlaces_ = 0;
    int decimals_ = 0;
};

}  // namespace vorn::controls
