/*
 * Turns one value of a record into the text of its field, and a record mask into the tag and
 * fields to write. A type name is resolved once into a plan that pairs the type with its length
 * rule; the plan then serves every value of that field. Two routes produce the same text: one
 * returns it as a QString, the other appends it straight to a line's bytes in code page 1251, so a
 * change of format has to be made in both. Length checking comes afterwards: a cheap test on the
 * length alone, then the remark itself, which needs the text.
 */
#include "treasury/engine/record_line.h"

#include "platform/codepage/codepage.h"
#include "platform/db/fixed.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace vorn::treasury {

namespace {

using shell::XValue;

// The separator is refused here although it is printable, and so are control characters, the tab
// and DEL. Whatever this accepts must have a byte in keptByte, so the two have to be widened
// together.
bool permitted(QChar c) {
    const ushort u = c.unicode();
    if (u >= 32 && u <= 126) {
        return u != '|';
    }
    // Ё, ё, № and the Cyrillic letters А to я: the rest of code page 1251 is not taken.
    return c == u'Ё' || c == u'ё' || c == u'№' || (u >= 0x0410 && u <= 0x044F);
}

// Zero is a value and not empty. A text of blanks alone does not count as empty here either; it
// becomes an empty field only when it is trimmed.
bool isEmptyValue(const XValue& v) {
    return v.isMissing() || v.kind() == XValue::Kind::Null || (v.isText() && v.text().isEmpty());
}

// A date or a date-time as its day and time of day. A date is taken at midnight as it stands:
// no time zone is asked, which would cost a look at the zone's files for every field.
struct Moment {
    QDate date;
    QTime time;
};
// Only real dates and date-times give a moment. A text that reads like a date, or an invalid date,
// gives none and ends as an empty field. The validity checks also protect appendDay and
// appendTime, which do arithmetic on the parts without testing them.
std::optional<Moment> momentOf(const XValue& v) {
    if (v.isDate() && v.date().isValid()) {
        return Moment{v.date(), QTime(0, 0)};
    }
    if (v.kind() == XValue::Kind::DateTime && v.dateTime().isValid()) {
        return Moment{v.dateTime().date(), v.dateTime().time()};
    }
    return std::nullopt;
}

// An amount at a scale, exact for money and rounded once, half away, for a number.
template <int Scale>
std::optional<Fixed<Scale>> amountOf(const XValue& v) {
    // Money is told first so that it changes scale as a fixed-point amount and does not pass
    // through a double.
    if (v.kind() == XValue::Kind::Money) {
        return v.money().to<Scale>();
    }
    if (v.isNumber()) {
        return Fixed<Scale>::fromDouble(v.number());
    }
    return std::nullopt;
}

// Digits with a point before the last `decimals`, at least one digit before it.
template <int Scale>
QString withPoint(Fixed<Scale> amount, QChar point) {
    const std::int64_t units = amount.units();
    const bool negative = units < 0;
    // Padding to Scale + 1 digits guarantees one digit before the point. At scale 2, -5 units
    // become "005", then "0.05", and the sign set aside earlier makes "-0.05"; padding with the
    // sign in place would put zeros before it.
    QString digits = QString::number(negative ? -units : units).rightJustified(Scale + 1, u'0');
    digits.insert(digits.size() - Scale, point);
    return negative ? QLatin1Char('-') + digits : digits;
}

LengthRule rule(const char* comparison, int bound) {
    return {QString::fromLatin1(comparison), bound};
}

// The noun follows the Russian case its phrase asks for: "равен 10 символам" after an equality,
// "больше 36 символов" after the others. Only a bound of exactly 1 takes the singular. The leading
// blank belongs to the result, since the bound is written directly before it.
QString unit(const LengthRule& r) {
    const bool equality = r.comparison == u"=" || r.comparison == u"<>";
    if (r.bound == 1) {
        return equality ? QStringLiteral(" символу") : QStringLiteral(" символа");
    }
    return equality ? QStringLiteral(" символам") : QStringLiteral(" символов");
}

}  // namespace

RecordMask parseMask(const QString& mask) {
    RecordMask out;
    const QString trimmed = mask.trimmed();
    // Read before the split, which drops empty parts and with them any trace of a final separator.
    out.endsWithSeparator = trimmed.endsWith(u'|');
    const QStringList words = trimmed.split(u'|', Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        // The first word that is not empty is the tag, even after a leading "|". "TAG|A|B(0)|"
        // gives the tag TAG, a required A, an optional B and a final separator; an empty mask
        // gives an empty tag and no fields.
        if (i == 0) {
            out.tag = words[i];
            continue;
        }
        MaskField f;
        f.word = words[i];
        f.required = !words[i].contains(QStringLiteral("(0)"));
        f.name = QString(words[i]).remove(QStringLiteral("(0)"));
        out.fields.push_back(f);
    }
    return out;
}

std::optional<LengthRule> lengthRule(const QString& comparison, const XValue& bound) {
    QString signs;
    // Everything but the comparison signs is skipped, so blanks or words around them do no harm:
    // "длина <= " is read as "<=". Signs in an order the list below lacks, such as "=<", make no
    // rule.
    for (QChar c : comparison) {
        if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            signs += c;
        }
    }
    if (signs == u"==") {
        signs = QStringLiteral("=");
    } else if (signs == u"!=") {
        signs = QStringLiteral("<>");
    }
    static const QStringList known = {"=", "<", "<=", ">", ">=", "<>"};
    if (!known.contains(signs) || !bound.isNumber()) {
        return std::nullopt;
    }
    // The conversion drops a fraction: a bound of 10.9 is kept as 10.
    return LengthRule{signs, int(bound.number())};
}

QString cleanText(const QString& text, const TextOptions& options) {
    // Most values need none of the steps: they are kept as they are, without a copy.
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const QChar c = text[i];
        // "№" sends the text to the full pass even when it is to be kept, because this test does
        // not ask for the option. That pass then leaves it in place.
        plain = permitted(c) && c != u'№' &&
                !(options.squeezeBlanks && c == u' ' && i > 0 && text[i - 1] == u' ');
    }
    if (plain) {
        return text.trimmed();
    }
    // The steps in their order, in one pass: every step but the squeeze maps or drops one
    // character, and the squeeze looks only at what the earlier steps left.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The order matters. The separator and the line breaks are themselves not permitted
        // characters, so they must be told before the last test, which would turn them into
        // spaces. A line break vanishes without leaving a space: "ab\ncd" becomes "abcd".
        if (options.replaceNumber && c == u'№') {
            c = u'N';
        } else if (c == u'|') {
            c = u'/';
        } else if (c == u'\r' || c == u'\n') {
            continue;
        } else if (!permitted(c)) {
            c = u' ';
        }
        // Compared with what has been written rather than with the source, so blanks that become
        // neighbours are joined too. With both options on, "A \n №5|" gives "A N5/": the break is
        // dropped and the second space then follows the first.
        if (options.squeezeBlanks && c == u' ' && out.endsWith(u' ')) {
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

// The long name of a type, from either of its names in any case; empty for none.
const QString& longName(const QString& typeName) {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        const std::pair<const char*, const char*> pairs[] = {
            {"STRING", "S"},    {"DATE", "D"},     {"DATE1", ""},     {"TIME", "T"},
            {"DATETIME", "DT"}, {"NUMBER", "N"},   {"NUMBER1", "N1"}, {"NUMBER2", "N2"},
            {"NUMBER5", "N5"},  {"NUMBER3", "N3"}, {"NUMBER4", "N4"}, {"GUID", "G"},
            {"TEG", ""}};
        for (const auto& [full, brief] : pairs) {
            h.insert(QString::fromLatin1(full), QString::fromLatin1(full));
            if (*brief) {
                h.insert(QString::fromLatin1(brief), QString::fromLatin1(full));
            }
        }
        return h;
    }();
    // The function returns a reference, so the answer for an unknown name has to outlive the call
    // as well.
    static const QString none;
    // The name is tried as written first; the upper-case copy is made only after a miss.
    auto it = names.find(typeName);
    if (it == names.end()) {
        it = names.find(typeName.toUpper());
    }
    return it == names.end() ? none : it.value();
}

namespace {

FieldPlan::Type typeOf(const QString& typeName) {
    using T = FieldPlan::Type;
    // Keyed by long names alone, since longName has already resolved the short ones and the case.
    // A new type must be entered in both tables: a name known to just one of them still comes out
    // as Unknown.
    static const QHash<QString, T> types = {
        {QStringLiteral("STRING"), T::String},     {QStringLiteral("TEG"), T::Teg},
        {QStringLiteral("GUID"), T::Guid},         {QStringLiteral("DATE"), T::Date},
        {QStringLiteral("DATE1"), T::Date1},       {QStringLiteral("TIME"), T::Time},
        {QStringLiteral("DATETIME"), T::DateTime}, {QStringLiteral("NUMBER"), T::Number},
        {QStringLiteral("NUMBER1"), T::Number1},   {QStringLiteral("NUMBER2"), T::Number2},
        {QStringLiteral("NUMBER5"), T::Number5},   {QStringLiteral("NUMBER3"), T::Number3},
        {QStringLiteral("NUMBER4"), T::Number4},
    };
    return types.value(longName(typeName), T::Unknown);
}

// The digits of a whole number, written straight into the line.
void appendInteger(QByteArray& out, std::int64_t n) {
    // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot run
    // out of room and its error code is not looked at. No terminator is written; the length comes
    // from the end pointer.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    out.append(digits, qsizetype(end - digits));
}

// As withPoint, without the text.
template <int Scale>
void appendWithPoint(QByteArray& out, Fixed<Scale> amount, char point) {
    const std::int64_t units = amount.units();
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // in the signed type.
    const std::uint64_t magnitude =
        units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr;
    const qsizetype n = qsizetype(end - digits);
    if (units < 0) {
        out.append('-');
    }
    // The count of digits before the point, held at zero when there are too few. At scale 2, 12345
    // units have five digits, three of them whole: "123.45". For -5 units none is whole, so "0"
    // stands in, one zero fills the gap after the point and the result is "-0.05".
    const qsizetype whole = std::max<qsizetype>(n - Scale, 0);
    if (whole == 0) {
        out.append('0');
    }
    out.append(digits, whole);
    out.append(point);
    for (qsizetype i = n; i < Scale; ++i) {
        out.append('0');
    }
    out.append(digits + whole, n - whole);
}

// Takes 0 to 99 only; any other number would give characters that are not digits.
void appendTwoDigits(QByteArray& out, int n) {
    out.append(char('0' + n / 10));
    out.append(char('0' + n % 10));
}

// "dd.MM.yyyy" and its kin as QDate and QTime write them, for the years of four digits; the
// rest is left to them.
void appendDay(QByteArray& out, const QDate& date) {
    const int year = date.year();
    if (year < 1 || year > 9999) {
        codepage::appendCp1251Replacing(out, date.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    appendTwoDigits(out, date.day());
    out.append('.');
    appendTwoDigits(out, date.month());
    out.append('.');
    // The year goes out as two pairs, which keeps its leading zeros: 2024 is 20 and 24, 987 is 09
    // and 87. This is why years outside 1 to 9999 were turned away above.
    appendTwoDigits(out, year / 100);
    appendTwoDigits(out, year % 100);
}

void appendMonth(QByteArray& out, const QDate& date) {
    const int year = date.year();
    if (year < 1 || year > 9999) {
        codepage::appendCp1251Replacing(out, date.toString(QStringLiteral("MM.yyyy")));
        return;
    }
    appendTwoDigits(out, date.month());
    out.append('.');
    appendTwoDigits(out, year / 100);
    appendTwoDigits(out, year % 100);
}

// Fractions of a second are dropped and not rounded: 23:59:59.900 is written as 23:59:59.
void appendTime(QByteArray& out, const QTime& time) {
    appendTwoDigits(out, time.hour());
    out.append(':');
    appendTwoDigits(out, time.minute());
    out.append(':');
    appendTwoDigits(out, time.second());
}

// The byte of a character that cleanText lets through.
char keptByte(char16_t u) {
    // Holds only for characters already cleaned. Any other one would reach the last line, whose
    // arithmetic fits just the run from А (0xC0) to я (0xFF).
    if (u < 0x80) {
        return char(u);
    }
    if (u == u'Ё') {
        return char(0xA8);
    }
    if (u == u'ё') {
        return char(0xB8);
    }
    if (u == u'№') {
        return char(0xB9);
    }
    return char(0xC0 + (u - 0x0410));  // А to я
}

// cleanText written straight into the line: every step keeps, maps or drops one character,
// and leaves no blank but the space, so the trim is of spaces alone.
void appendCleanText(QByteArray& out, QStringView text, const TextOptions& options) {
    // The line already holds earlier fields, so all work stays behind this offset. Each character
    // yields at most one byte, which makes the text's length enough room; the surplus is given
    // back at the end. Nothing may resize the array in between, as the pointers taken below would
    // no longer be valid.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* const first = out.data() + start;
    char* to = first;
    for (const QChar ch : text) {
        char16_t u = ch.unicode();
        // The letters, digits and signs that every step keeps as they are, told first: a
        // name or an account is made of little else.
        if (char16_t(u - 0x21) < 0x7F - 0x21 && u != u'|') {
            *to++ = char(u);
            continue;
        }
        // One comparison checks both ends of the range: a character below 0x0410 wraps round to a
        // large 16-bit number and fails as well. The test above for signs, digits and Latin
        // letters works the same way.
        if (char16_t(u - 0x0410) < 0x40) {
            *to++ = char(0xC0 + (u - 0x0410));  // А to я
            continue;
        }
        // What arrives here is the rest: the space, "|", "№", Ё, ё, line breaks and characters not
        // permitted. The tests keep the order they have in cleanText, so that both give the same
        // text.
        if (options.replaceNumber && u == u'№') {
            u = u'N';
        } else if (u == u'|') {
            u = u'/';
        } else if (u == u'\r' || u == u'\n') {
            continue;
        } else if (!permitted(QChar(u))) {
            u = u' ';
        }
        // Looking back stops at the start of this value, so a space that ended the line before it
        // does not swallow its first one.
        if (options.squeezeBlanks && u == u' ' && to > first && to[-1] == ' ') {
            continue;
        }
        *to++ = keptByte(u);
    }
    // The end is trimmed first. A value of spaces alone shrinks to nothing here, and the loop for
    // leading spaces then has nothing to read.
    while (to > first && to[-1] == ' ') {
        --to;
    }
    const char* from = first;
    while (from < to && *from == ' ') {
        ++from;
    }
    if (from > first) {
        // Source and target overlap whenever the text is longer than the blanks before it, so
        // memcpy would not do.
        std::memmove(first, from, std::size_t(to - from));
        to -= from - first;
    }
    out.resize(start + (to - first));
}

}  // namespace

// The dictionary's rule counts for STRING alone; elsewhere it is ignored in favour of the type's
// own. Unknown and TEG go unmeasured.
FieldPlan planField(const QString& typeName, const std::optional<LengthRule>& dictionaryRule) {
    using T = FieldPlan::Type;
    const T type = typeOf(typeName);
    switch (type) {
        case T::Unknown:
        case T::Teg:
            return {type, std::nullopt};
        case T::String:
            return {type, dictionaryRule};
        case T::Guid:
            return {type, rule("<=", 36)};
        case T::Date:
            // The equality bounds are the lengths of the written forms: "dd.MM.yyyy" is 10,
            // "MM.yyyy" 7, "HH:mm:ss" 8, and a date, a space and a time 19. An empty date has
            // length 0 and so breaks its rule, required or not.
            return {type, rule("=", 10)};
        case T::Date1:
            return {type, rule("=", 7)};
        case T::Time:
            return {type, rule("=", 8)};
        case T::DateTime:
            return {type, rule("=", 19)};
        case T::Number:
            return {type, rule("<=", 7)};
        case T::Number1:
            return {type, rule("<=", 18)};
        case T::Number2:
        case T::Number5:
            return {type, rule("<=", 21)};
        case T::Number3:
            return {type, rule("<=", 23)};
        case T::Number4:
            return {type, rule("<=", 8)};
    }
    return {};
}

std::optional<FormattedField> formatField(const XValue& value, const QString& typeName,
                                          const std::optional<LengthRule>& dictionaryRule,
                                          const TextOptions& options) {
    // Resolves the type name on each call; a caller with many rows does better to keep the plan
    // and use the overload below.
    return formatField(value, planField(typeName, dictionaryRule), options);
}

std::optional<FormattedField> formatField(const XValue& value, const FieldPlan& plan,
                                          const TextOptions& options) {
    using T = FieldPlan::Type;
    const bool empty = isEmptyValue(value);
    // Shared by the numeric types. The conversion passed in runs only when the value is neither
    // empty nor a text, so a missing amount stays empty and does not turn into "0".
    auto number = [&](auto format) -> FormattedField {
        if (empty) {
            return {QString(), plan.rule};
        }
        if (value.isText()) {
            return {value.text().trimmed(), plan.rule};  // the writers pass numbers; a text stays
        }
        return {format(), plan.rule};
    };
    const auto at = momentOf(value);
    switch (plan.type) {
        case T::Unknown:
            return std::nullopt;
        case T::String: {
            // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 is written
            // "0.3". From 1e15 on, this format changes to an exponent, "1e+15".
            const QString text = value.isText()     ? value.text()
                                 : value.isNumber() ? QString::number(value.number(), 'g', 15)
                                                    : QString();
            return FormattedField{cleanText(text, options), plan.rule};
        }
        case T::Teg:
            return FormattedField{value.isText() ? value.text().trimmed() : QString(), plan.rule};
        case T::Guid:
            return FormattedField{QString(), plan.rule};
        case T::Date:
            return FormattedField{at ? at->date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                  plan.rule};
        case T::Date1:
            return FormattedField{at ? at->date.toString(QStringLiteral("MM.yyyy")) : QString(),
                                  plan.rule};
        case T::Time:
            return FormattedField{at ? at->time.toString(QStringLiteral("HH:mm:ss")) : QString(),
                                  plan.rule};
        case T::DateTime:
            return FormattedField{at ? at->date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                                           at->time.toString(QStringLiteral("HH:mm:ss"))
                                     : QString(),
                                  plan.rule};
        case T::Number:
            return number([&] {
                const auto a = amountOf<0>(value);
                return a ? QString::number(a->units()) : QString();
            });
        case T::Number1:
            // The amount in hundredths with no point: 12.34 is written "1234".
            return number([&] {
                const auto a = amountOf<2>(value);
                return a ? QString::number(a->units()) : QString();
            });
        case T::Number2:
        case T::Number5:
            return number([&] {
                const auto a = amountOf<2>(value);
                // NUMBER2 and NUMBER5 differ only in the sign between the parts: 12.5 gives
                // "12.50" for one and "12,50" for the other.
                return a ? withPoint(*a, plan.type == T::Number2 ? u'.' : u',') : QString();
            });
        case T::Number3:
        case T::Number4:
            // Both types are written with four decimals, 1.5 as "1.5000"; what sets them apart is
            // the length their plans allow, 23 against 8.
            return number([&] {
                const auto a = amountOf<4>(value);
                return a ? withPoint(*a, u'.') : QString();
            });
    }
    return std::nullopt;
}

std::optional<qsizetype> appendField(QByteArray& out, const XValue& value, const FieldPlan& plan,
                                     const TextOptions& options) {
    using T = FieldPlan::Type;
    // The result is the growth of the line from here, so a value without text returns 0. Nothing
    // at all is returned only for an unknown type, and the line is then left untouched.
    const qsizetype before = out.size();
    auto text = [&](QStringView t) { codepage::appendCp1251Replacing(out, t); };
    switch (plan.type) {
        case T::Unknown:
            return std::nullopt;
        case T::String:
            if (value.isText()) {
                appendCleanText(out, value.text(), options);
            } else if (value.isNumber()) {
                text(cleanText(QString::number(value.number(), 'g', 15), options));
            }
            break;
        case T::Teg:
            if (value.isText()) {
                text(QStringView(value.text()).trimmed());
            }
            break;
        case T::Guid:
            break;
        case T::Date:
        case T::Date1:
        case T::Time:
        case T::DateTime:
            // One value can pass several of these tests, and their order is the order on the line:
            // DATETIME takes the day, the space and then the time. Without a moment not even the
            // space is written.
            if (const auto at = momentOf(value)) {
                if (plan.type == T::Date || plan.type == T::DateTime) {
                    appendDay(out, at->date);
                }
                if (plan.type == T::Date1) {
                    appendMonth(out, at->date);
                }
                if (plan.type == T::DateTime) {
                    out.append(' ');
                }
                if (plan.type == T::Time || plan.type == T::DateTime) {
                    appendTime(out, at->time);
                }
            }
            break;
        case T::Number:
        case T::Number1:
        case T::Number2:
        case T::Number5:
        case T::Number3:
        case T::Number4:
            // Must come before the amounts, so that a missing value adds no digits.
            if (isEmptyValue(value)) {
                break;
            }
            if (value.isText()) {
                text(QStringView(value.text()).trimmed());
                break;
            }
            if (plan.type == T::Number) {
                if (const auto a = amountOf<0>(value)) {
                    appendInteger(out, a->units());
                }
            } else if (plan.type == T::Number1) {
                if (const auto a = amountOf<2>(value)) {
                    appendInteger(out, a->units());
                }
            } else if (plan.type == T::Number2 || plan.type == T::Number5) {
                if (const auto a = amountOf<2>(value)) {
                    appendWithPoint(out, *a, plan.type == T::Number2 ? '.' : ',');
                }
            } else if (const auto a = amountOf<4>(value)) {
                appendWithPoint(out, *a, '.');
            }
            break;
    }
    return out.size() - before;
}

// Has to say true wherever appendLengthRemark would write a remark; a false here lets a caller
// skip building the text. The conditions therefore mirror the ones there, and a new comparison
// belongs in both.
bool mayBreak(qsizetype length, const LengthRule& r, bool required) {
    // Asked for every field of every line: the signs are told apart by their characters.
    const QString& c = r.comparison;
    const char16_t first = c.isEmpty() ? u'\0' : c[0].unicode();
    const char16_t second = c.size() == 2 ? c[1].unicode() : u'\0';
    if (c.size() > 2) {
        return false;
    }
    const qsizetype b = r.bound;
    bool broken = false;
    bool less = false;
    if (first == u'=' && second == 0) {
        broken = length != b;
    } else if (first == u'<' && second == 0) {
        broken = length >= b;
        less = true;
    } else if (first == u'<' && second == u'=') {
        broken = length > b;
        less = true;
    } else if (first == u'>' && second == 0) {
        broken = length <= b;
    } else if (first == u'>' && second == u'=') {
        broken = length < b;
    } else if (first == u'<' && second == u'>') {
        broken = length == b;
    }
    // An empty text satisfies an upper bound, as 0 is not above 36, yet a required field must not
    // be empty; that case is added here. Under "=" or ">" the comparison itself decides.
    return broken || (required && length == 0 && less);
}

QString lengthRemark(const QString& text, const LengthRule& r, const QString& heading,
                     bool required) {
    QString out;
    appendLengthRemark(out, text, r, heading, required);
    return out;
}

bool appendLengthRemark(QString& out, const QString& text, const LengthRule& r,
                        const QString& heading, bool required) {
    // Counts the characters of the text, not bytes.
    const qsizetype length = text.size();
    const bool broken = (r.comparison == u"=" && length != r.bound) ||
                        (r.comparison == u"<" && length >= r.bound) ||
                        (r.comparison == u"<=" && length > r.bound) ||
                        (r.comparison == u">" && length <= r.bound) ||
                        (r.comparison == u">=" && length < r.bound) ||
                        (r.comparison == u"<>" && length == r.bound);
    // Leaves before anything is appended, so the remarks gathered so far stay as they were.
    if (!broken &&
        !(required && text.isEmpty() && (r.comparison == u"<" || r.comparison == u"<="))) {
        return false;
    }
    const char16_t* second = nullptr;
    bool withBound = true;
    // Asked first, so a missing required value is reported as missing even when the bound is
    // broken too. This covers upper bounds only: an empty required date falls under "=" and is
    // told that its size is not equal to 10.
    if ((r.comparison == u"<" || r.comparison == u"<=") && required && text.isEmpty()) {
        second = u"Не содержит значения";
        withBound = false;
    } else if (r.comparison == u"=" && length != r.bound) {
        second = u"Его размер не равен ";
    } else if (r.comparison == u"<" && length >= r.bound) {
        second = u"Его размер больше или равен ";
    } else if (r.comparison == u"<=" && length > r.bound) {
        second = u"Его размер больше ";
    } else if (r.comparison == u">" && length <= r.bound) {
        second = u"Его размер меньше или равен ";
    } else if (r.comparison == u">=" && length < r.bound) {
        second = u"Его размер меньше ";
    } else if (r.comparison == u"<>" && length == r.bound) {
        second = u"Его размер равен ";
    } else {
        return false;
    }
    // Written straight onto the remarks: a long file has one for many of its fields.
    const QStringView detail =
        required ? QStringView(u"!!        | ") : QStringView(u"          | ");
    // A required field's lines start with "!!", an optional one's with blanks of the same width,
    // so the columns line up. "1.2.2024" under "=" 10 gives three lines: the heading, "Значение =
    // '1.2.2024'" and "Его размер не равен 10 символам".
    out.append(required ? QStringView(u"!!   ") : QStringView(u"     "));
    out.append(heading);
    out.append(u'\r');
    // A missing value has neither a text to quote nor a bound to name, so its remark is two lines
    // instead of three.
    if (withBound) {
        out.append(detail);
        out.append(QStringView(u"Значение = '"));
        out.append(text);
        out.append(QStringView(u"'\r"));
    }
    out.append(detail);
    out.append(QStringView(second));
    if (withBound) {
        out.append(QString::number(r.bound));
        out.append(unit(r));
    }
    out.append(u'\r');
    return true;
}

}  // namespace vorn::treasury
