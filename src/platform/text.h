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

// The text as a find or a filter compares it, regardless of letter case: lower-cased, and ё
// taken as е, as a Russian reader takes them (a surname is written with either). Names are
// still ordered in the code page's order. The engine's vfold folds stored text the same way.
inline QString folded(const QString& s) {
    return s.toLower().replace(QChar(0x0451), QChar(0x0435));
}

// Whether the text begins with what was typed, both folded: the find of a list as it is typed.
inline bool beginsFolded(const QString& s, const QString& typed) {
    return folded(s).startsWith(folded(typed));
}

}  // namespace vorn::text
