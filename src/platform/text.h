#pragma once

#include <QString>

namespace vorn::text {

// The text without its trailing blanks: stored text is compared and shown that way.
inline QString rightTrimmed(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return s.left(end);
}

}  // namespace vorn::text
