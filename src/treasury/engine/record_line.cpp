#include "treasury/engine/record_line.h"

#include "platform/db/fixed.h"

#include <QDateTime>
#include <QHash>

namespace vorn::treasury {

namespace {

using shell::XValue;

bool permitted(QChar c) {
    const ushort u = c.unicode();
    if (u >= 32 && u <= 126) {
        return u != '|';
    }
    // Ё, ё, № and the Cyrillic letters А to я: the rest of code page 1251 is not taken.
    return c == u'Ё' || c == u'ё' || c == u'№' || (u >= 0x0410 && u <= 0x044F);
}

bool isEmptyValue(const XValue& v) {
    return v.isMissing() || v.kind() == XValue::Kind::Null || (v.isText() && v.text().isEmpty());
}

// A date or a date-time as its day and time of day. A date is taken at midnight as it stands:
// no time zone is asked, which would cost a look at the zone's files for every field.
struct Moment {
    QDate date;
    QTime time;
};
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
    QString digits = QString::number(negative ? -units : units).rightJustified(Scale + 1, u'0');
    digits.insert(digits.size() - Scale, point);
    return negative ? QLatin1Char('-') + digits : digits;
}

LengthRule rule(const char* comparison, int bound) {
    return {QString::fromLatin1(comparison), bound};
}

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
    out.endsWithSeparator = trimmed.endsWith(u'|');
    const QStringList words = trimmed.split(u'|', Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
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
    return LengthRule{signs, int(bound.number())};
}

QString cleanText(const QString& text, const TextOptions& options) {
    // Most values need none of the steps: they are kept as they are, without a copy.
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const QChar c = text[i];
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
        if (options.replaceNumber && c == u'№') {
            c = u'N';
        } else if (c == u'|') {
            c = u'/';
        } else if (c == u'\r' || c == u'\n') {
            continue;
        } else if (!permitted(c)) {
            c = u' ';
        }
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
    static const QString none;
    auto it = names.find(typeName);
    if (it == names.end()) {
        it = names.find(typeName.toUpper());
    }
    return it == names.end() ? none : it.value();
}

std::optional<FormattedField> formatField(const XValue& value, const QString& typeName,
                                          const std::optional<LengthRule>& dictionaryRule,
                                          const TextOptions& options) {
    const QString& type = longName(typeName);
    const bool empty = isEmptyValue(value);
    auto number = [&](auto format, LengthRule r) -> FormattedField {
        if (empty) {
            return {QString(), r};
        }
        if (value.isText()) {
            return {value.text().trimmed(), r};  // the writers pass numbers; a text stays
        }
        return {format(), r};
    };
    if (type == u"STRING") {
        const QString text = value.isText()     ? value.text()
                             : value.isNumber() ? QString::number(value.number(), 'g', 15)
                                                : QString();
        return FormattedField{cleanText(text, options), dictionaryRule};
    }
    if (type == u"TEG") {
        return FormattedField{value.isText() ? value.text().trimmed() : QString(), std::nullopt};
    }
    if (type == u"GUID") {
        return FormattedField{QString(), rule("<=", 36)};
    }
    const auto at = momentOf(value);
    if (type == u"DATE") {
        return FormattedField{at ? at->date.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                              rule("=", 10)};
    }
    if (type == u"DATE1") {
        return FormattedField{at ? at->date.toString(QStringLiteral("MM.yyyy")) : QString(),
                              rule("=", 7)};
    }
    if (type == u"TIME") {
        return FormattedField{at ? at->time.toString(QStringLiteral("HH:mm:ss")) : QString(),
                              rule("=", 8)};
    }
    if (type == u"DATETIME") {
        return FormattedField{at ? at->date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                                       at->time.toString(QStringLiteral("HH:mm:ss"))
                                 : QString(),
                              rule("=", 19)};
    }
    if (type == u"NUMBER") {
        return number(
            [&] {
                const auto a = amountOf<0>(value);
                return a ? QString::number(a->units()) : QString();
            },
            rule("<=", 7));
    }
    if (type == u"NUMBER1") {
        return number(
            [&] {
                const auto a = amountOf<2>(value);
                return a ? QString::number(a->units()) : QString();
            },
            rule("<=", 18));
    }
    if (type == u"NUMBER2") {
        return number(
            [&] {
                const auto a = amountOf<2>(value);
                return a ? withPoint(*a, u'.') : QString();
            },
            rule("<=", 21));
    }
    if (type == u"NUMBER5") {
        return number(
            [&] {
                const auto a = amountOf<2>(value);
                return a ? withPoint(*a, u',') : QString();
            },
            rule("<=", 21));
    }
    if (type == u"NUMBER3" || type == u"NUMBER4") {
        const bool rate = type == u"NUMBER3";
        return number(
            [&] {
                const auto a = amountOf<4>(value);
                return a ? withPoint(*a, u'.') : QString();
            },
            rate ? rule("<=", 23) : rule("<=", 8));
    }
    return std::nullopt;
}

QString lengthRemark(const QString& text, const LengthRule& r, const QString& heading,
                     bool required) {
    const qsizetype length = text.size();
    const bool broken = (r.comparison == u"=" && length != r.bound) ||
                        (r.comparison == u"<" && length >= r.bound) ||
                        (r.comparison == u"<=" && length > r.bound) ||
                        (r.comparison == u">" && length <= r.bound) ||
                        (r.comparison == u">=" && length < r.bound) ||
                        (r.comparison == u"<>" && length == r.bound);
    if (!broken &&
        !(required && text.isEmpty() && (r.comparison == u"<" || r.comparison == u"<="))) {
        return {};
    }
    const QString bound = QString::number(r.bound);
    QString second;
    if ((r.comparison == u"<" || r.comparison == u"<=") && required && text.isEmpty()) {
        second = QStringLiteral("Не содержит значения");
    } else if (r.comparison == u"=" && length != r.bound) {
        second = QStringLiteral("Его размер не равен ") + bound + unit(r);
    } else if (r.comparison == u"<" && length >= r.bound) {
        second = QStringLiteral("Его размер больше или равен ") + bound + unit(r);
    } else if (r.comparison == u"<=" && length > r.bound) {
        second = QStringLiteral("Его размер больше ") + bound + unit(r);
    } else if (r.comparison == u">" && length <= r.bound) {
        second = QStringLiteral("Его размер меньше или равен ") + bound + unit(r);
    } else if (r.comparison == u">=" && length < r.bound) {
        second = QStringLiteral("Его размер меньше ") + bound + unit(r);
    } else if (r.comparison == u"<>" && length == r.bound) {
        second = QStringLiteral("Его размер равен ") + bound + unit(r);
    } else {
        return {};
    }
    const QString detail =
        required ? QStringLiteral("!!        | ") : QStringLiteral("          | ");
    QString out = (required ? QStringLiteral("!!   ") : QStringLiteral("     ")) + heading + u'\r';
    if (second != u"Не содержит значения") {
        out += detail + QStringLiteral("Значение = '") + text + QStringLiteral("'\r");
    }
    out += detail + second + u'\r';
    return out;
}

}  // namespace vorn::treasury
