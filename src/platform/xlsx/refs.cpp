#include "platform/xlsx/refs.h"

#include "platform/xlsx/workbook.h"

namespace vorn::xlsx {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// A reference like $B$3 filling the whole word.
std::optional<Ref> parseRef(QStringView w) {
    Ref r;
    int i = 0;
    if (i < w.size() && w[i] == u'$') {
        r.absCol = true;
        ++i;
    }
    int col = 0, letters = 0;
    while (i < w.size() && w[i] >= u'A' && w[i] <= u'Z' && letters < 3) {
        col = col * 26 + (w[i].unicode() - 'A' + 1);
        ++i;
        ++letters;
    }
    if (letters == 0) {
        return std::nullopt;
    }
    if (i < w.size() && w[i] == u'$') {
        r.absRow = true;
        ++i;
    }
    int row = 0, digits = 0;
    while (i < w.size() && w[i].isDigit() && w[i].unicode() < 128) {
        row = row * 10 + (w[i].unicode() - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i != w.size() || row < 1 || row > 1048576 || col > 16384) {
        return std::nullopt;
    }
    r.row = row;
    r.col = col;
    return r;
}

int wordEnd(const QString& f, int i) {
    while (i < f.size() && isWordChar(f[i])) {
        ++i;
    }
    return i;
}

QString prefixOf(const FoundRef& r) {
    return r.hasSheet ? quoteSheetName(r.sheet) + u'!' : QString();
}

QString textOf(const FoundRef& r) {
    QString s = prefixOf(r) + refText(r.first);
    if (r.last) {
        s += u':' + refText(*r.last);
    }
    return s;
}

bool onSheet(const FoundRef& r, const QString& ownSheet, const QString& sheet) {
    return (r.hasSheet ? r.sheet : ownSheet).compare(sheet, Qt::CaseInsensitive) == 0;
}

// Moves a coordinate for an insertion (count > 0) or deletion (count < 0) at `at`.
// For a deletion the cells inside vanish: nothing is returned.
std::optional<int> moved(int v, int at, int count) {
    if (count > 0) {
        return v >= at ? v + count : v;
    }
    int n = -count;
    if (v >= at + n) {
        return v - n;
    }
    if (v >= at) {
        return std::nullopt;
    }
    return v;
}

QString shiftAxis(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                  int count, bool rows) {
    return rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        if (!onSheet(r, ownSheet, sheet)) {
            return std::nullopt;
        }
        FoundRef out = r;
        auto get = [&](Ref& ref) -> int& { return rows ? ref.row : ref.col; };
        if (!r.last) {
            auto v = moved(get(out.first), at, count);
            if (!v) {
                return prefixOf(r) + QStringLiteral("#REF!");
            }
            get(out.first) = *v;
            return textOf(out);
        }
        int a = get(out.first), b = get(*out.last);
        if (count > 0) {
            get(out.first) = a >= at ? a + count : a;
            get(*out.last) = b >= at ? b + count : b;
        } else {
            int n = -count;
            int na = a >= at + n ? a - n : (a >= at ? at : a);
            int nb = b >= at + n ? b - n : (b >= at ? at - 1 : b);
            if (nb < na) {
                return prefixOf(r) + QStringLiteral("#REF!");
            }
            get(out.first) = na;
            get(*out.last) = nb;
        }
        return textOf(out);
    });
}

}  // namespace

QString refText(const Ref& r) {
    return (r.absCol ? QStringLiteral("$") : QString()) + columnName(r.col) +
           (r.absRow ? QStringLiteral("$") : QString()) + QString::number(r.row);
}

QString quoteSheetName(const QString& sheet) {
    bool plain = !sheet.isEmpty() && !sheet[0].isDigit();
    for (QChar c : sheet) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.')) {
            plain = false;
        }
    }
    if (plain && parseRef(sheet.toUpper())) {
        plain = false;  // a sheet named like a cell
    }
    if (plain) {
        return sheet;
    }
    QString q = sheet;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

QString rewriteRefs(const QString& f, const RefRewriter& rewrite) {
    QString out;
    out.reserve(f.size() + 8);
    int i = 0;
    const int n = f.size();
    while (i < n) {
        QChar c = f[i];
        if (c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (f[j] == u'"') {
                    if (j + 1 < n && f[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(f).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        bool preceded = i > 0 && (isWordChar(f[i - 1]) || f[i - 1] == u'\'');
        if (preceded || !(c == u'\'' || isWordChar(c))) {
            out += c;
            ++i;
            continue;
        }
        // A word: a sheet name before "!", a reference, or anything else (a function name,
        // a defined name, a number).
        FoundRef found;
        int j = i;
        if (c == u'\'') {
            QString sheet;
            j = i + 1;
            while (j < n) {
                if (f[j] == u'\'') {
                    if (j + 1 < n && f[j + 1] == u'\'') {
                        sheet += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                sheet += f[j++];
            }
            if (j + 1 >= n || f[j + 1] != u'!') {
                out += QStringView(f).mid(i, std::min(j + 1, n) - i);
                i = j + 1;
                continue;
            }
            found.sheet = sheet;
            found.hasSheet = true;
            j += 2;
        } else {
            int e = wordEnd(f, i);
            if (e < n && f[e] == u'!') {
                found.sheet = f.mid(i, e - i);
                found.hasSheet = true;
                j = e + 1;
            }
        }
        int e = wordEnd(f, j);
        auto first = parseRef(QStringView(f).mid(j, e - j));
        if (!first || (e < n && f[e] == u'(')) {
            out += QStringView(f).mid(i, std::max(e, i + 1) - i);
            i = std::max(e, i + 1);
            continue;
        }
        found.first = *first;
        int end = e;
        if (e + 1 < n && f[e] == u':') {
            int e2 = wordEnd(f, e + 1);
            if (auto last = parseRef(QStringView(f).mid(e + 1, e2 - e - 1))) {
                found.last = *last;
                end = e2;
            }
        }
        auto replaced = rewrite(found);
        out += replaced ? *replaced : QStringView(f).mid(i, end - i).toString();
        i = end;
    }
    return out;
}

QString shiftRows(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                  int count) {
    return shiftAxis(formula, ownSheet, sheet, at, count, true);
}

QString shiftColumns(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                     int count) {
    return shiftAxis(formula, ownSheet, sheet, at, count, false);
}

QString translate(const QString& formula, int dRow, int dCol) {
    return rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        FoundRef out = r;
        auto move = [&](Ref& x) {
            if (!x.absRow) {
                x.row += dRow;
            }
            if (!x.absCol) {
                x.col += dCol;
            }
            return x.row >= 1 && x.col >= 1;
        };
        if (!move(out.first) || (out.last && !move(*out.last))) {
            return prefixOf(r) + QStringLiteral("#REF!");
        }
        return textOf(out);
    });
}

QString renameSheetRefs(const QString& formula, const QString& from, const QString& to) {
    return rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        if (!r.hasSheet || r.sheet.compare(from, Qt::CaseInsensitive) != 0) {
            return std::nullopt;
        }
        FoundRef out = r;
        out.sheet = to;
        return textOf(out);
    });
}

}  // namespace vorn::xlsx
