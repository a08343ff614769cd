#pragma once

// Reading the parts of an account code "SSS GG KKK" of the budget chart of accounts.

#include "platform/text.h"

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace vorn::shell::account_code {

// The code as it compares: trailing blanks do not count.
inline QString trimmedCode(const QString& code) {
    return text::rightTrimmed(code);
}

// The character at a position counted from 1, or a null character past the end.
inline QChar charAt(QStringView code, qsizetype position) {
    return position >= 1 && position <= code.size() ? code[position - 1] : QChar();
}

// Characters 5-6, the group.
inline QStringView group(QStringView code) {
    return code.mid(4, 2);
}

inline bool startsWithAny(QStringView code, std::initializer_list<QStringView> prefixes) {
    for (QStringView p : prefixes) {
        if (code.startsWith(p)) {
            return true;
        }
    }
    return false;
}

// The pieces one after another.
inline QString join(std::initializer_list<QStringView> pieces) {
    QString out;
    for (QStringView p : pieces) {
        out += p;
    }
    return out;
}

}  // namespace vorn::shell::account_code
