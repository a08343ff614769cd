#include "treasury/payfiles/register_texts.h"

#include "platform/codepage/codepage.h"

#include <algorithm>

namespace vorn::treasury {

QString registerForeignCharacters(QStringView text) {
    // The Latin letters, digits and signs, А to я, Ё and ё: the code page has them all. The
    // test is of 16 bits, as the units are, so that a stretch is taken eight units at a time.
    const auto plain = [](char16_t u) {
        return char16_t(char16_t(u < 0x80) | char16_t(char16_t(u - 0x0410) < 0x40) |
                        char16_t((u | 0x50) == 0x0451));
    };
    QString out;
    const qsizetype n = text.size();
    const QChar* const units = text.data();
    qsizetype i = 0;
    constexpr qsizetype kStretch = 32;
    while (i < n) {
        // A line is mostly plain: a whole stretch of it is passed over in one pass without
        // a branch (of a fixed length, so that the compiler takes several units at once),
        // and only a stretch holding anything else, or a line shorter than a stretch, is
        // looked at character by character.
        const qsizetype stretch = std::min<qsizetype>(n, i + kStretch);
        // The last units of a line of a stretch or more are passed over with the stretch that
        // ends with them, which holds units already passed over.
        const qsizetype start = stretch - i == kStretch ? i : std::max<qsizetype>(n - kStretch, 0);
        if (stretch - start == kStretch) {
            char16_t all = 1;
            const QChar* const from = units + start;
            for (qsizetype k = 0; k < kStretch; ++k) {
                all &= plain(from[k].unicode());
            }
            if (all) {
                i = stretch;
                continue;
            }
        }
        while (i < stretch) {
            const char16_t u = units[i].unicode();
            if (plain(u)) {
                ++i;
                continue;
            }
            char32_t point = u;
            qsizetype width = 1;
            if (QChar::isHighSurrogate(u) && i + 1 < n &&
                QChar::isLowSurrogate(units[i + 1].unicode())) {
                point = QChar::surrogateToUcs4(u, units[i + 1].unicode());
                width = 2;  // a pair may end past the stretch
            }
            if (!codepage::cp1251Byte(point)) {
                const QStringView character = text.mid(i, width);
                if (!out.contains(character)) {
                    out.append(character);
                }
            }
            i += width;
        }
    }
    return out;
}

namespace {

QString squeezeBlanks(QString text) {
    if (!text.contains(u"  ")) {
        return text;  // nothing to squeeze: the text itself, without a copy
    }
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && out.endsWith(u' ')) {
            continue;
        }
        out.append(c);
    }
    return out;
}

// Whether the rules would leave the text as it is: nothing at its ends to trim, none of the
// characters they replace (line feeds, carriage returns, "№", as asked), no two blanks in a
// row. Most values are so, and are then given back without a copy.
bool untouched(const QString& text, bool lf, bool cr, bool numberSign) {
    if (text.isEmpty()) {
        return true;
    }
    if (text.front().isSpace() || text.back().isSpace()) {
        return false;
    }
    char16_t before = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c == u'\n' && lf) || (c == u'\r' && cr) || (c == u'№' && numberSign) ||
            (c == u' ' && before == u' ')) {
            return false;
        }
        before = c;
    }
    return true;
}

}  // namespace

QString registerSqueezed(const QString& text) {
    if (untouched(text, true, true, false)) {
        return text;
    }
    QString t = text.trimmed();
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return squeezeBlanks(std::move(t));
}

QString registerCleaned(const QString& text) {
    if (untouched(text, true, true, true)) {
        return text;
    }
    QString t = text.trimmed();
    t.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'№', u'N');
    return squeezeBlanks(std::move(t));
}

QStringView registerCleaned(const QString& text, QString& scratch) {
    if (untouched(text, true, true, true)) {
        return text;
    }
    scratch = registerCleaned(text);
    return scratch;
}

QString registerWithoutBlanks(const QString& text) {
    // Most values have no blank at all, and are given back as they are.
    if (text.isEmpty() ||
        (!text.front().isSpace() && !text.back().isSpace() && !text.contains(u' '))) {
        return text;
    }
    return text.trimmed().remove(u' ');
}

QString registerDate(const QDate& date) {
    if (!date.isValid()) {
        return QString();
    }
    const int year = date.year();
    if (year < 1000 || year > 9999) {
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    // The digits set down directly: a register writes a date for every order.
    const int day = date.day();
    const int month = date.month();
    const char16_t text[] = {char16_t(u'0' + day / 10),
                             char16_t(u'0' + day % 10),
                             u'.',
                             char16_t(u'0' + month / 10),
                             char16_t(u'0' + month % 10),
                             u'.',
                             char16_t(u'0' + year / 1000),
                             char16_t(u'0' + year / 100 % 10),
                             char16_t(u'0' + year / 10 % 10),
                             char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString registerKopecks(const Money& amount) {
    return QString::number(amount.units());
}

qint64 registerNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

RegisterKind registerPaymentKind(const QString& kind, bool urgent) {
    RegisterKind k;
    k.read = kind.toLower().trimmed();
    if (k.read.isEmpty()) {
        k.code = QStringLiteral("0");
    } else if (k.read.contains(u"почтой")) {
        k.code = QStringLiteral("1");
    } else if (k.read.contains(u"телеграфом")) {
        k.code = QStringLiteral("2");
    } else if (k.read.contains(u"электронно")) {
        k.code = QStringLiteral("3");
    } else if (urgent && k.read.contains(u"срочно")) {
        k.code = QStringLiteral("4");
    } else {
        k.code = QStringLiteral("0");
        k.known = false;
    }
    return k;
}

qsizetype registerPurposeInto(QStringView first, QStringView second, bool keepLf, bool keepCr,
                              char16_t* out) {
    // The ends are trimmed across both texts, as of the one text they make.
    const qsizetype size = first.size();
    const qsizetype total = size + second.size();
    const auto at = [&](qsizetype i) { return i < size ? first[i] : second[i - size]; };
    qsizetype begin = 0;
    qsizetype end = total;
    while (begin < end && at(begin).isSpace()) {
        ++begin;
    }
    while (end > begin && at(end - 1).isSpace()) {
        --end;
    }
    char16_t* to = out;
    char16_t before = 0;
    const auto pass = [&](QStringView text, qsizetype from, qsizetype until) {
        for (qsizetype i = from; i < until; ++i) {
            char16_t c = text[i].unicode();
            if ((c == u'\n' && !keepLf) || (c == u'\r' && !keepCr)) {
                c = u' ';
            } else if (c == u'№') {
                c = u'N';
            }
            if (c == u' ' && before == u' ') {
                continue;
            }
            *to++ = c;
            before = c;
        }
    };
    pass(first, std::min(begin, size), std::min(end, size));
    pass(second, std::max<qsizetype>(begin - size, 0), std::max<qsizetype>(end - size, 0));
    return to - out;
}

QString registerPurpose(const QString& text, bool keepLf, bool keepCr) {
    if (untouched(text, !keepLf, !keepCr, true)) {
        return text;
    }
    QString out(text.size(), Qt::Uninitialized);
    out.truncate(
        registerPurposeInto(text, {}, keepLf, keepCr, reinterpret_cast<char16_t*>(out.data())));
    return out;
}

RegisterSources registerSources(const QString& credit, const QString& debit) {
    RegisterSources s;
    for (const QString& code : {credit, debit}) {
        if (code.trimmed().isEmpty()) {
            continue;
        }
        (QStringView(code).mid(4, 2) == u"02" ? s.internal : s.external) =
            QString(code).remove(u' ');
    }
    return s;
}

bool registerSourceAccounts(const QString& debit, const QString& credit) {
    const QString d = debit.trimmed();
    const QString c = credit.trimmed();
    return (d == u"301 11 810" && c == u"304 05 810") || (d == u"207 11 540" && c == u"304 05 540");
}

}  // namespace vorn::treasury
