#include "shell/services/leading_number.h"

namespace vorn::shell {

std::optional<std::int64_t> leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    // Eighteen digits, plus one, still fit; a longer run is not a number anyone typed.
    constexpr int kMaxDigits = 18;
    std::int64_t value = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        if (value == 0 && text[i] == QLatin1Char('0')) {
            continue;  // leading zeros say nothing of the size
        }
        if (++digits > kMaxDigits) {
            return std::nullopt;
        }
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

}  // namespace vorn::shell
