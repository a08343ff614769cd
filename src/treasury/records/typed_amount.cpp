#include "treasury/records/typed_amount.h"

#include "ui/controls/number_mask.h"

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text) {
    // Thirteen whole places, as the documents' amount columns hold, read by the program's one
    // reader of typed numbers: digit groups by blanks, points or commas, the last lone
    // separator the decimal sign.
    static const controls::NumberMask mask(QStringLiteral("9 999 999 999 999.99"));
    QStringView t = QStringView(text).trimmed();
    // The sign takes no place of its own here: a minus leads the thirteen digits.
    const bool negative = t.startsWith(u'-');
    if (negative) {
        t = t.mid(1);
    }
    const auto read = mask.read(t);
    if (!read.number || (negative && read.number->units < 0)) {
        return std::nullopt;
    }
    const Money amount = Money::fromUnits(read.number->units);
    return negative ? -amount : amount;
}

}  // namespace vorn::treasury
