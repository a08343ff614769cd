/*
 * Reads and writes cell references and rewrites those inside formulas. The parsers rest on
 * rowDigits and parseRefText, templates that put UTF-16 and UTF-8 text under the same rules.
 * rewriteRefs is the centre of the formula work: it scans a formula once, hands each reference it
 * finds to a callback as a FoundRef, and writes the callback's text or, when there is none, the
 * original characters. Shifting, translating, renaming sheets and listing inputs are callbacks on
 * it, while renameTableRefs scans for itself, since a table name is not a cell reference. Rows and
 * columns count from 1.
 */
#include "platform/xlsx/refs.h"

#include <QRegularExpression>

#include <algorithm>

namespace vorn::xlsx {

namespace {

unsigned code(QChar c) {
    return c.unicode();
}
unsigned code(char c) {
    // Where char is signed, a byte of a multi-byte UTF-8 character would be negative; the cast
    // makes it 128 to 255, which is neither a letter nor a digit to the parsers.
    return static_cast<unsigned char>(c);
}

// The digits of a row number from `i`; nothing unless there is at least one and the number
// lies on the sheet. The value is checked before it grows, so no run of digits overflows.
template <typename Text>
std::optional<int> rowDigits(const Text& t, std::size_t i) {
    if (i >= std::size_t(t.size())) {
        return std::nullopt;
    }
    int row = 0;
    for (; i < std::size_t(t.size()); ++i) {
        const unsigned c = code(t[i]);
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        row = row * 10 + int(c - '0');
        if (row > kLastRow) {
            return std::nullopt;
        }
    }
    // Zero is the one value left to refuse here. Leading zeros pass, so "007" is row 7.
    return row >= 1 ? std::optional<int>(row) : std::nullopt;
}

// Reads a whole text as one reference, "$" marks included, in either letter case. "$AB12" gives
// absCol, column 1 * 26 + 2 = 28 and row 12. Nothing may follow the digits, because rowDigits
// refuses any other character up to the end of the text.
template <typename Text>
std::optional<Ref> parseRefText(const Text& t) {
    const std::size_t n = std::size_t(t.size());
    Ref r;
    std::size_t i = 0;
    if (i < n && code(t[i]) == '$') {
        r.absCol = true;
        ++i;
    }
    int col = 0, letters = 0;
    // Reads up to four letters, one more than a column may have, so that a name such as "ABCD1"
    // reaches the check below with letters at 4 and is refused.
    for (; i < n && letters <= 3; ++i, ++letters) {
        const unsigned c = code(t[i]);
        if (c >= 'A' && c <= 'Z') {
            col = col * 26 + int(c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            col = col * 26 + int(c - 'a' + 1);
        } else {
            break;
        }
    }
    if (letters == 0 || letters > 3 || col > kLastColumn) {
        return std::nullopt;
    }
    if (i < n && code(t[i]) == '$') {
        r.absRow = true;
        ++i;
    }
    auto row = rowDigits(t, i);
    if (!row) {
        return std::nullopt;
    }
    r.row = *row;
    r.col = col;
    return r;
}

// The rows (or columns) a..b after `count` of them were inserted (count > 0) or deleted
// (count < 0) at `at`, on an axis that ends at `last`.
std::optional<std::pair<int, int>> shiftSpan(int a, int b, int at, int count, int last) {
    // In 64 bits, where no sum of two ints overflows.
    qint64 na = a, nb = b;
    if (count > 0) {
        // Inserting 2 at 5 turns 3..7 into 3..9 and 5..7 into 7..9. A span whose start is pushed
        // off the sheet is gone; one whose end alone is pushed off is cut at `last`.
        na += a >= at ? count : 0;
        nb += b >= at ? count : 0;
        if (na > last) {
            return std::nullopt;
        }
        return std::pair{int(na), int(std::min<qint64>(nb, last))};
    }
    const qint64 n = -qint64(count), end = at + n;
    // Deleting 3 at 5 removes 5 to 7, so `end` is 8. An end beyond that moves back by 3, a start
    // inside the gap goes to 5 and an end inside it to 4: 4..10 becomes 4..7, 6..10 becomes 5..7,
    // and 5..7 becomes 5..4, which is empty and gives nothing.
    na = a >= end ? a - n : (a >= at ? at : a);
    nb = b >= end ? b - n : (b >= at ? at - 1 : b);
    if (nb < na) {
        return std::nullopt;
    }
    return std::pair{int(na), int(nb)};
}

// "$" belongs to a word, so "$A$1" is one piece; ":" and "!" do not, so they part the two ends of
// a range and a sheet from its cell. Letters of any alphabet count, Cyrillic sheet names included.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// Returns `i` itself when no word starts there, which gives the callers an empty word that fails
// to parse.
int wordEnd(const QString& f, int i) {
    while (i < f.size() && isWordChar(f[i])) {
        ++i;
    }
    return i;
}

// The sheet part goes back as it was typed, quotes and "!" included. Once `written` is cleared it
// is built anew from `sheet`, which is how a renamed sheet gets the quotes it needs.
QString prefixOf(const FoundRef& r) {
    if (!r.hasSheet) {
        return {};
    }
    return r.written.isEmpty() ? quoteSheetName(r.sheet) + u'!' : r.written;
}

// Whole rows and columns are written without their other axis, which wholeLines filled in. They
// must have `last` set, as it is read here without a test.
QString textOf(const FoundRef& r) {
    if (r.span == FoundRef::Span::Rows) {
        auto row = [](const Ref& x) {
            return (x.absRow ? QStringLiteral("$") : QString()) + QString::number(x.row);
        };
        return prefixOf(r) + row(r.first) + u':' + row(*r.last);
    }
    if (r.span == FoundRef::Span::Columns) {
        auto col = [](const Ref& x) {
            return (x.absCol ? QStringLiteral("$") : QString()) + columnName(x.col);
        };
        return prefixOf(r) + col(r.first) + u':' + col(*r.last);
    }
    QString s = prefixOf(r) + refText(r.first);
    if (r.last) {
        s += u':' + refText(*r.last);
    }
    return s;
}

// One end of whole rows ("$5") or whole columns ("$A"): the rows or the columns of the
// sheet, and nothing else.
std::optional<Ref> lineEnd(QStringView t, bool rows) {
    Ref r;
    qsizetype i = 0;
    const bool dollar = !t.isEmpty() && t[0] == u'$';
    i += dollar ? 1 : 0;
    if (rows) {
        auto row = rowDigits(t, std::size_t(i));
        if (!row) {
            return std::nullopt;
        }
        r.row = *row;
        r.absRow = dollar;
        return r;
    }
    int col = 0, letters = 0;
    for (; i < t.size(); ++i, ++letters) {
        const unsigned c = code(t[i]);
        // A fourth letter is refused before it is added, so `col` stays small.
        if (letters == 3) {
            return std::nullopt;
        }
        if (c >= 'A' && c <= 'Z') {
            col = col * 26 + int(c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            col = col * 26 + int(c - 'a' + 1);
        } else {
            return std::nullopt;
        }
    }
    if (letters == 0 || col > kLastColumn) {
        return std::nullopt;
    }
    r.col = col;
    r.absCol = dollar;
    return r;
}

// Whole rows or columns "a:b" at `j` of `f`, where `e` ends the first end; the end of the
// pair in *end.
std::optional<FoundRef> wholeLines(const QString& f, int j, int e, int* end) {
    const int n = f.size();
    if (e >= n || f[e] != u':') {
        return std::nullopt;
    }
    const int e2 = wordEnd(f, e + 1);
    // In "A:LOG10(" the second word is a function's name, not a column.
    if (e2 < n && f[e2] == u'(') {
        return std::nullopt;
    }
    const QStringView a = QStringView(f).mid(j, e - j), b = QStringView(f).mid(e + 1, e2 - e - 1);
    // Both ends must be of one kind: "2:$5" is rows and "A:C" columns, while "A:5" fits neither
    // and is left alone.
    for (const bool rows : {true, false}) {
        auto first = lineEnd(a, rows), last = lineEnd(b, rows);
        if (!first || !last) {
            continue;
        }
        FoundRef found;
        found.span = rows ? FoundRef::Span::Rows : FoundRef::Span::Columns;
        if (rows) {
            // The axis that was not written gets the full width or height of the sheet, so that
            // the pair also reads as an ordinary range. "2:5" runs from column 1 to kLastColumn.
            first->col = 1;
            last->col = kLastColumn;
        } else {
            first->row = 1;
            last->row = kLastRow;
        }
        found.first = *first;
        found.last = *last;
        *end = e2;
        return found;
    }
    return std::nullopt;
}

bool onSheet(const FoundRef& r, const QString& ownSheet, const QString& sheet) {
    // A reference without a sheet means the sheet its formula stands on. Case is ignored, as in
    // sheet names generally.
    return (r.hasSheet ? r.sheet : ownSheet).compare(sheet, Qt::CaseInsensitive) == 0;
}

QString shiftAxis(const QString& formula, const QString& ownSheet, const QString& sheet, int at,
                  int count, bool rows) {
    return rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        if (!onSheet(r, ownSheet, sheet)) {
            return std::nullopt;
        }
        // Whole rows reach across every column, whatever columns come or go, and whole
        // columns down every row.
        if (r.span == (rows ? FoundRef::Span::Columns : FoundRef::Span::Rows)) {
            return std::nullopt;
        }
        FoundRef out = r;
        // One piece of code serves both axes: `get` picks the row or the column to move. The "$"
        // marks play no part, since a fixed reference must also follow its cell when lines are
        // inserted or deleted.
        auto get = [&](Ref& ref) -> int& { return rows ? ref.row : ref.col; };
        int& a = get(out.first);
        // For a single cell `b` is another name for `a`. The span then starts and ends at the same
        // line, before and after the shift, so writing both below does no harm.
        int& b = out.last ? get(*out.last) : a;
        auto span = shiftSpan(a, b, at, count, rows ? kLastRow : kLastColumn);
        if (!span) {
            // The cells referred to are gone. The sheet prefix stays before the error mark.
            return prefixOf(r) + QStringLiteral("#REF!");
        }
        a = span->first;
        b = span->second;
        return textOf(out);
    });
}

}  // namespace

std::optional<Ref> parseRef(QStringView text) {
    return parseRefText(text);
}

std::optional<Ref> parseRef(std::string_view text) {
    return parseRefText(text);
}

std::optional<int> parseRowNumber(std::string_view text) {
    return rowDigits(text, 0);
}

// Unlike cellName it checks the position and gives an empty string for one off the sheet. That
// check also guards the three-letter buffer, so kLastColumn must not need a longer name (three
// letters reach column 18,278).
std::string cellNameUtf8(int row, int col) {
    if (row < 1 || row > kLastRow || col < 1 || col > kLastColumn) {
        return {};
    }
    char letters[3];
    int n = 0;
    for (int v = col; v > 0; v = (v - 1) / 26) {
        // Letters come out last first, hence the reverse below. For column 28, 27 % 26 = 1 gives
        // B, then 27 / 26 = 1 gives A: "AB".
        letters[n++] = char('A' + (v - 1) % 26);
    }
    std::string out(letters, letters + n);
    std::reverse(out.begin(), out.end());
    return out + std::to_string(row);
}

// Works on its own copy of the range, where `a` and `b` refer to the ends on the chosen axis; the
// other axis comes back unchanged.
std::optional<Range> shiftRange(Range r, int at, int count, bool rows) {
    int& a = rows ? r.first.row : r.first.col;
    int& b = rows ? r.last.row : r.last.col;
    auto span = shiftSpan(a, b, at, count, rows ? kLastRow : kLastColumn);
    if (!span) {
        return std::nullopt;
    }
    a = span->first;
    b = span->second;
    return r;
}

QString columnName(int col) {
    QString s;
    while (col > 0) {
        // There is no digit for zero in column letters, hence the 1 taken off at each step: column
        // 52 gives 51 % 26 = 25, Z, then 51 / 26 = 1, A, so "AZ". A column below 1 gives an empty
        // name.
        int m = (col - 1) % 26;
        s.prepend(QChar(u'A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

QString cellName(int row, int col) {
    return columnName(col) + QString::number(row);
}

// Accepts "$" marks and drops them: "$B$3" gives row 3, column 2.
std::optional<CellRef> parseCellName(QStringView name) {
    auto r = parseRef(name);
    return r ? std::optional<CellRef>(CellRef{r->row, r->col}) : std::nullopt;
}

namespace {

template <typename Text>
std::optional<Range> parseRangeText(const Text& text) {
    const auto colon = text.find(':');
    auto corner = [](const Text& t) -> std::optional<CellRef> {
        auto r = parseRefText(t);
        return r ? std::optional<CellRef>(CellRef{r->row, r->col}) : std::nullopt;
    };
    if (colon == Text::npos) {
        auto c = corner(text);
        return c ? std::optional<Range>(Range{*c, *c}) : std::nullopt;
    }
    auto a = corner(text.substr(0, colon));
    auto b = corner(text.substr(colon + 1));
    if (!a || !b) {
        return std::nullopt;
    }
    // The corners may come in any order: "C5:A1" gives A1 to C5. A second colon ends up in the
    // second corner, which then does not parse.
    return Range{{std::min(a->row, b->row), std::min(a->col, b->col)},
                 {std::max(a->row, b->row), std::max(a->col, b->col)}};
}

}  // namespace

// The UTF-16 twin of parseRangeText; a change to the rules of one belongs in the other as well. A
// single cell name gives a range of that one cell.
std::optional<Range> parseRange(QStringView text) {
    int colon = text.indexOf(u':');
    if (colon < 0) {
        auto c = parseCellName(text);
        return c ? std::optional<Range>(Range{*c, *c}) : std::nullopt;
    }
    auto a = parseCellName(text.left(colon));
    auto b = parseCellName(text.mid(colon + 1));
    if (!a || !b) {
        return std::nullopt;
    }
    return Range{{std::min(a->row, b->row), std::min(a->col, b->col)},
                 {std::max(a->row, b->row), std::max(a->col, b->col)}};
}

std::optional<Range> parseRange(std::string_view text) {
    return parseRangeText(text);
}

QString rangeName(const Range& r) {
    if (r.first == r.last) {
        return cellName(r.first.row, r.first.col);
    }
    return cellName(r.first.row, r.first.col) + u':' + cellName(r.last.row, r.last.col);
}

QString refText(const Ref& r) {
    return (r.absCol ? QStringLiteral("$") : QString()) + columnName(r.col) +
           (r.absRow ? QStringLiteral("$") : QString()) + QString::number(r.row);
}

QString quoteSheetName(const QString& sheet) {
    // A name goes without quotes only if it is made of letters, digits, "_" and ".", does not
    // start with a digit and does not read as a cell. "Q1" is column Q, row 1, and so becomes
    // 'Q1'; an apostrophe inside is doubled, a'b giving 'a''b'.
    bool plain = !sheet.isEmpty() && !sheet[0].isDigit();
    for (QChar c : sheet) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.')) {
            plain = false;
        }
    }
    if (plain && parseRef(QStringView(sheet))) {
        plain = false;  // a sheet named like a cell
    }
    if (plain) {
        return sheet;
    }
    QString q = sheet;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// While the scan runs, everything before `i` is already in `out`, and each branch must append what
// it passes over before it moves `i`. Texts in quotes are copied whole, characters outside words
// one at a time, and a word is tried as a sheet prefix, a cell, a pair of whole lines and a range.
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
                    // A doubled quote stands for one inside the text and does not end it. An
                    // unclosed text runs to the end of the formula, where min() keeps the slice
                    // inside.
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
        // Keeps a word from being entered in its middle. In 'abc'A1, which has no "!", the A
        // follows an apostrophe and the 1 follows a word character, so both are copied and no
        // reference is seen.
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
                // Doubled apostrophes become one in found.sheet, so that it compares with the
                // sheet's real name, while found.written keeps the prefix as typed.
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
            // Quoted text that no "!" follows, or that is never closed, is not a sheet name and is
            // copied unchanged.
            if (j + 1 >= n || f[j + 1] != u'!') {
                out += QStringView(f).mid(i, std::min(j + 1, n) - i);
                i = j + 1;
                continue;
            }
            found.sheet = sheet;
            found.hasSheet = true;
            j += 2;
            found.written = f.mid(i, j - i);
        } else {
            int e = wordEnd(f, i);
            if (e < n && f[e] == u'!') {
                found.sheet = f.mid(i, e - i);
                found.hasSheet = true;
                j = e + 1;
                found.written = f.mid(i, j - i);
            }
        }
        int e = wordEnd(f, j);
        auto first = parseRef(QStringView(f).mid(j, e - j));
        // Whole rows and columns come second, as "5" or "A" alone is no cell. The prefix read
        // above is handed over because wholeLines sees only the text from `j` on.
        if (int pairEnd = 0; !first && !(e < n && f[e] == u'(')) {
            if (auto lines = wholeLines(f, j, e, &pairEnd)) {
                lines->sheet = found.sheet;
                lines->hasSheet = found.hasSheet;
                lines->written = found.written;
                auto replaced = rewrite(*lines);
                out += replaced ? *replaced : QStringView(f).mid(i, pairEnd - i).toString();
                i = pairEnd;
                continue;
            }
        }
        // The bracket decides between a cell and a function: "LOG10" reads as column LOG, row 10,
        // but before "(" it is a name. Function names, defined names and numbers leave here
        // unchanged, with any sheet prefix.
        if (!first || (e < n && f[e] == u'(')) {
            out += QStringView(f).mid(i, std::max(e, i + 1) - i);
            i = std::max(e, i + 1);
            continue;
        }
        found.first = *first;
        int end = e;
        if (e + 1 < n && f[e] == u':') {
            int e2 = wordEnd(f, e + 1);
            // When the part after ":" is not a cell, as in A1:INDEX(...), the first cell is passed
            // on alone; the colon and the rest are scanned in later rounds.
            if (auto last = parseRef(QStringView(f).mid(e + 1, e2 - e - 1))) {
                found.last = *last;
                end = e2;
            }
        }
        auto replaced = rewrite(found);
        // With no answer from the callback the original characters are copied, so an untouched
        // reference keeps its letter case.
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
        // Whole rows have columns 1 and kLastColumn filled in. Moving those sideways would push
        // one of them off the sheet and turn the reference into an error, so that axis stays
        // still.
        const bool rowsMove = r.span != FoundRef::Span::Columns;
        const bool colsMove = r.span != FoundRef::Span::Rows;
        auto move = [&](Ref& x) {
            // Parts marked "$" stay and the others move: one row down and two columns right, A1
            // becomes C2, A$1 becomes C$1 and $A$1 stays. The sum is taken in 64 bits, so a large
            // offset fails the range check instead of overflowing.
            const qint64 row = x.absRow || !rowsMove ? x.row : x.row + qint64(dRow);
            const qint64 col = x.absCol || !colsMove ? x.col : x.col + qint64(dCol);
            if (row < 1 || row > kLastRow || col < 1 || col > kLastColumn) {
                return false;
            }
            x.row = int(row);
            x.col = int(col);
            return true;
        };
        if (!move(out.first) || (out.last && !move(*out.last))) {
            return prefixOf(r) + QStringLiteral("#REF!");
        }
        return textOf(out);
    });
}

QString renameSheetRefs(const QString& formula, const QString& from, const QString& to) {
    return rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        // References without a sheet name need no change, as they follow their own sheet.
        if (!r.hasSheet || r.sheet.compare(from, Qt::CaseInsensitive) != 0) {
            return std::nullopt;
        }
        FoundRef out = r;
        out.sheet = to;
        // Without this, prefixOf would put the old prefix back. Cleared, it makes the new name go
        // through quoteSheetName.
        out.written.clear();
        return textOf(out);
    });
}

QString renameTableRefs(const QString& f, const QString& from, const QString& to) {
    // A quick way out for formulas that do not hold the name at all.
    if (!f.contains(from, Qt::CaseInsensitive)) {
        return f;
    }
    QString out;
    out.reserve(f.size() + to.size());
    const int n = int(f.size());
    int i = 0;
    while (i < n) {
        const QChar c = f[i];
        // Texts and quoted sheet names are passed by whole: a table's name in them is text.
        if (c == u'"' || c == u'\'') {
            int j = i + 1;
            for (; j < n; ++j) {
                if (f[j] == c) {
                    if (j + 1 < n && f[j + 1] == c) {
                        ++j;  // a doubled quote stands for one
                        continue;
                    }
                    break;
                }
            }
            out += QStringView(f).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (!isWordChar(c) || (i > 0 && isWordChar(f[i - 1]))) {
            out += c;
            ++i;
            continue;
        }
        const int e = wordEnd(f, i);
        const QStringView word = QStringView(f).mid(i, e - i);
        // A word is the table's name only when "[" follows at once, no "!" stands before it and
        // the whole word matches. For a table Sales, "sales[Sum]" is renamed, while
        // "SalesOld[Sum]" and a plain "Sales" are not.
        const bool named = e < n && f[e] == u'[' && (i == 0 || f[i - 1] != u'!') &&
                           word.compare(from, Qt::CaseInsensitive) == 0;
        out += named ? QStringView(to) : word;
        i = e;
    }
    return out;
}

FormulaInputs formulaInputs(const QString& formula) {
    FormulaInputs in;
    // The references are taken out; what is left may hold only constants, operators and
    // the calls of functions that read nothing but their arguments.
    bool lines = false;
    // Each reference is noted and replaced by a plain number, which the scan below passes over.
    // The spaces keep that number from joining its neighbours into one word.
    const QString rest = rewriteRefs(formula, [&](const FoundRef& r) -> std::optional<QString> {
        in.refs.push_back(r);
        lines = lines || r.span != FoundRef::Span::Cells;
        return QStringLiteral(" 0 ");
    });
    if (lines) {
        in.onlyRefs = false;
    }
    // Functions whose result depends on more than the values of their arguments: the clock,
    // chance, the cell's own place, or cells named by text or offset. A function not listed counts
    // as reading its arguments alone, so a new one that reaches further has to be added here, in
    // capitals.
    static const QStringList reaching = {"INDIRECT",     "OFFSET", "ROW",   "COLUMN", "CELL",
                                         "INFO",         "NOW",    "TODAY", "RAND",   "RANDBETWEEN",
                                         "GETPIVOTDATA", "SHEET",  "SHEETS"};
    const int n = rest.size();
    for (int i = 0; i < n && in.onlyRefs;) {
        const QChar c = rest[i];
        if (c == u'"') {
            int j = i + 1;
            // A quote ends the text only when no second one follows; a doubled pair is stepped
            // over by 2.
            while (j < n && !(rest[j] == u'"' && (j + 1 >= n || rest[j + 1] != u'"'))) {
                j += rest[j] == u'"' ? 2 : 1;
            }
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && rest[i + 1].isDigit())) {
            ++i;
            while (i < n && (rest[i].isDigit() || rest[i] == u'.')) {
                ++i;
            }
            // The exponent is taken along with the number; otherwise the E of 1.5E+3 would be read
            // as a name and clear onlyRefs.
            if (i < n && (rest[i] == u'E' || rest[i] == u'e')) {
                ++i;
                if (i < n && (rest[i] == u'+' || rest[i] == u'-')) {
                    ++i;
                }
                while (i < n && rest[i].isDigit()) {
                    ++i;
                }
            }
        } else if (c.isLetter() || c == u'_' || c == u'\\') {
            int j = i;
            while (j < n && (isWordChar(rest[j]) || rest[j] == u'\\')) {
                ++j;
            }
            const QString word = rest.mid(i, j - i).toUpper();
            int k = j;
            while (k < n && rest[k] == u' ') {
                ++k;
            }
            if (k < n && rest[k] == u'(') {
                QString name = word;
                // Newer functions are stored with such a prefix. It is part of the word, since "."
                // is a word character, and has to go before the name is looked up.
                name.remove(QRegularExpression(QStringLiteral("^(_XLFN\\.|_XLWS\\.)")));
                in.onlyRefs = !reaching.contains(name);
            } else {
                // A word without a bracket is a defined name unless it is TRUE or FALSE, and what
                // a defined name refers to cannot be seen from the formula.
                in.onlyRefs = word == u"TRUE" || word == u"FALSE";
            }
            i = j;
        } else if (c == u'[' || c == u'!' || c == u':' || c == u'\'' || c == u'#') {
            in.onlyRefs = false;  // a table column, another workbook, a whole row or an error
        } else {
            // Operators, brackets, separators and spaces carry no input of their own.
            ++i;
        }
    }
    return in;
}

}  // namespace vorn::xlsx
