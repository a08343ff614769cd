#include "shell/services/propis.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace vorn::shell {
namespace {

constexpr std::array<QStringView, 20> kUnits = {
    u"",           u"один",        u"два",        u"три",          u"четыре",
    u"пять",       u"шесть",       u"семь",       u"восемь",       u"девять",
    u"десять",     u"одиннадцать", u"двенадцать", u"тринадцать",   u"четырнадцать",
    u"пятнадцать", u"шестнадцать", u"семнадцать", u"восемнадцать", u"девятнадцать"};
constexpr std::array<QStringView, 10> kTens = {
    u"",          u"",           u"двадцать",  u"тридцать",    u"сорок",
    u"пятьдесят", u"шестьдесят", u"семьдесят", u"восемьдесят", u"девяносто"};
constexpr std::array<QStringView, 10> kHundreds = {
    u"",        u"сто",      u"двести",  u"триста",    u"четыреста",
    u"пятьсот", u"шестьсот", u"семьсот", u"восемьсот", u"девятьсот"};

// A scale word: its stem and the endings after 1, after 2 to 4, and otherwise.
struct Scale {
    QStringView stem;
    QStringView one;
    QStringView few;
    QStringView many;
};
// From the units (roubles) upwards. Amounts beyond the billions never reach a printed
// document, but a number that does get there still reads as a number.
constexpr std::array<Scale, 6> kScales = {{
    {u"руб", u"ль", u"ля", u"лей"},
    {u"тысяч", u"а", u"и", u""},
    {u"миллион", u"", u"а", u"ов"},
    {u"миллиард", u"", u"а", u"ов"},
    {u"триллион", u"", u"а", u"ов"},
    {u"квадриллион", u"", u"а", u"ов"},
}};

constexpr std::uint64_t kGroup[] = {
    1ULL, 1'000ULL, 1'000'000ULL, 1'000'000'000ULL, 1'000'000'000'000ULL, 1'000'000'000'000'000ULL};

// The ending by the last two digits of the group: 1, 2 to 4 (not in the teens), otherwise.
QStringView endingFor(const Scale& s, unsigned n) {
    unsigned t = n / 10 % 10;
    unsigned u = n % 10;
    if (t != 1 && u == 1) {
        return s.one;
    }
    if (t != 1 && u >= 2 && u <= 4) {
        return s.few;
    }
    return s.many;
}

void appendWord(QString& out, QStringView word) {
    if (!out.isEmpty()) {
        out += QLatin1Char(' ');
    }
    out += word;
}

// One group of three digits; thousands are feminine (одна, две).
void appendGroup(QString& out, unsigned v, bool feminine) {
    if (v / 100 != 0) {
        appendWord(out, kHundreds[v / 100]);
    }
    unsigned n = v % 100;
    unsigned u = n < 20 ? n : n % 10;
    if (n >= 20) {
        appendWord(out, kTens[n / 10]);
    }
    if (u != 0) {
        if (feminine && u == 1) {
            appendWord(out, u"одна");
        } else if (feminine && u == 2) {
            appendWord(out, u"две");
        } else {
            appendWord(out, kUnits[u]);
        }
    }
}

// The words of a positive number, in lower case. The units group's own stem is left to the
// caller; the scale word of every higher group is written.
void appendNumber(QString& out, std::uint64_t number) {
    for (int g = int(kScales.size()) - 1; g >= 0; --g) {
        unsigned v = unsigned(number / kGroup[g] % 1000);
        if (v == 0) {
            continue;
        }
        appendGroup(out, v, g == 1);
        if (g > 0) {
            const Scale& s = kScales[g];
            appendWord(out, s.stem);
            out += endingFor(s, v % 100);
        }
    }
}

void capitalise(QString& text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
}

void lowerFirst(QString& text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
}

std::uint64_t magnitude(std::int64_t x) {
    // Unsigned negation is defined for the most negative value too.
    return x < 0 ? 0 - std::uint64_t(x) : std::uint64_t(x);
}

QString amountWords(std::uint64_t kopecksTotal, bool kopecks) {
    std::uint64_t roubles = kopecksTotal / 100;
    unsigned k = unsigned(kopecksTotal % 100);
    QString out;
    out.reserve(160);
    if (roubles == 0) {
        out += u"ноль рублей";
    } else {
        appendNumber(out, roubles);
        unsigned units = unsigned(roubles % 1000);
        const Scale& rub = kScales[0];
        appendWord(out, rub.stem);
        out += units == 0 ? rub.many : endingFor(rub, units % 100);
    }
    if (k != 0 || kopecks) {
        out += QLatin1Char(' ');
        out += QLatin1Char(char('0' + k / 10));
        out += QLatin1Char(char('0' + k % 10));
        out += u" копе";
        unsigned t = k / 10;
        unsigned u = k % 10;
        out += (t != 1 && u == 1) ? u"йка" : (t != 1 && u >= 2 && u <= 4) ? u"йки" : u"ек";
    }
    capitalise(out);
    return out;
}

// The words of a whole number as a quantity reads it: capital first letter, "Ноль" for 0.
QString wholeWords(std::uint64_t n) {
    QString out;
    if (n == 0) {
        out = QStringLiteral("ноль");
    } else {
        appendNumber(out, n);
    }
    capitalise(out);
    return out;
}

// Turns the last word to the feminine before "целая" or a fraction's denominator, and
// tells whether it became "одна".
bool feminineLastWord(QString& words) {
    qsizetype start = words.lastIndexOf(QLatin1Char(' ')) + 1;
    QStringView last = QStringView(words).mid(start);
    if (last.compare(u"один", Qt::CaseInsensitive) == 0) {
        words.replace(start + 2, 2, QStringLiteral("на"));
        return true;
    }
    if (last.compare(u"два", Qt::CaseInsensitive) == 0) {
        words.replace(start + 2, 1, QStringLiteral("е"));
    }
    return false;
}

}  // namespace

QString propis(vorn::Money amount, bool kopecks) {
    QString out = amountWords(magnitude(amount.units()), kopecks);
    if (amount.units() < 0) {
        lowerFirst(out);
        out.prepend(QStringLiteral("Минус "));
    }
    return out;
}

QString propis_1c(vorn::Quantity quantity, bool digits) {
    std::uint64_t units = magnitude(quantity.units());
    std::uint64_t whole = units / 1000;
    unsigned fraction = unsigned(units % 1000);
    // The fraction in as few decimals as it needs: tenths, hundredths or thousandths.
    unsigned numerator = fraction;
    int decimals = 3;
    QStringView denominator = u"тысячн";
    if (fraction % 100 == 0) {
        numerator = fraction / 100;
        decimals = 1;
        denominator = u"десят";
    } else if (fraction % 10 == 0) {
        numerator = fraction / 10;
        decimals = 2;
        denominator = u"сот";
    }
    QString out;
    if (digits) {
        out = QString::number(whole);
        if (fraction != 0) {
            out += QLatin1Char('.');
            out += QStringLiteral("%1").arg(numerator, decimals, 10, QLatin1Char('0'));
        }
        if (quantity.units() < 0) {
            out.prepend(QLatin1Char('-'));
        }
        return out;
    }
    out = wholeWords(whole);
    if (fraction != 0) {
        out += feminineLastWord(out) ? u" целая " : u" целых ";
        QString num = wholeWords(numerator);
        bool one = feminineLastWord(num);
        out += num;
        out += QLatin1Char(' ');
        out += denominator;
        out += one ? u"ая" : u"ых";
    }
    if (quantity.units() < 0) {
        lowerFirst(out);
        out.prepend(QStringLiteral("Минус "));
    }
    return out;
}

QString propis_variable(std::int64_t count, const QString& many, const QString& few,
                        const QString& one, Gender gender) {
    const std::uint64_t n = magnitude(count);
    QString out = wholeWords(n);
    if (gender != Gender::Masculine && n % 100 != 11 && n % 100 != 12) {
        // The last word carries the gender: один, два.
        const qsizetype start = out.lastIndexOf(QLatin1Char(' ')) + 1;
        const QStringView last = QStringView(out).mid(start);
        if (last.compare(u"один", Qt::CaseInsensitive) == 0) {
            out.replace(start + 2, 2,
                        gender == Gender::Neuter ? QStringLiteral("но") : QStringLiteral("на"));
        } else if (gender == Gender::Feminine && last.compare(u"два", Qt::CaseInsensitive) == 0) {
            out.replace(start + 2, 1, QStringLiteral("е"));
        }
    }
    if (count < 0) {
        lowerFirst(out);
        out.prepend(QStringLiteral("Минус "));
    }
    const unsigned tens = unsigned(n / 10 % 10);
    const unsigned units = unsigned(n % 10);
    const QString& noun = tens == 1                  ? many
                          : units == 1               ? one
                          : units >= 2 && units <= 4 ? few
                                                     : many;
    return out + QLatin1Char(' ') + noun;
}

QString amountFigure(vorn::Money amount, bool withKopecks) {
    const std::int64_t units = amount.units();
    const std::uint64_t a = units < 0 ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    const QString roubles =
        (units < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100);
    if (!withKopecks) {
        return roubles + QLatin1Char('=');
    }
    return roubles + QLatin1Char('-') + QString::number(a % 100).rightJustified(2, u'0');
}

QString wordsWithoutKopecks(const QString& words) {
    QStringList parts = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !parts.back().startsWith(u"коп")) {
        return words;
    }
    parts.removeLast();
    if (!parts.isEmpty()) {
        parts.removeLast();
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace vorn::shell
