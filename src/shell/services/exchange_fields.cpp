// One field of an exchange file and its note for the end-of-write report.

#include "shell/services/exchange_fields.h"

#include "platform/codepage/codepage.h"
#include "platform/db/fixed.h"
#include "shell/services/public_vars.h"

#include <QRegularExpression>

#include <cmath>

namespace vorn::shell {
namespace {

const QString kCr = QStringLiteral("\r");

}  // namespace

// The type picks the format, and each type except the string also replaces the caller's sign and
// bound with its own. The length is then checked, the text perhaps cut, and the field written. An
// unknown type or sign returns an empty note before the write, so nothing reaches the file.
QString ExchangeFields::Inner_File_Data(QIODevice& file, const db::Value& value,
                                        const QString& type, std::optional<QString> sign,
                                        std::optional<double> bound, const QString& prefix) {
    const QString kind = type.toUpper();
    // A leading "!" marks the value as required. Only the "<" and "<=" checks look at it, and the
    // mark stays in the note as part of the prefix.
    const bool required = prefix.startsWith(QLatin1Char('!'));
    auto error = [&](const QString& what) {
        ui_.messageBox(QStringLiteral("Inner_File_Data: ОШИБКА - ") + what + kCr +
                           QStringLiteral("_cPrim=") + prefix,
                       ui::kOk, kMainCaption);
        return QString();
    };
    QString text;
    if (kind == QLatin1String("STRING") || kind == QLatin1String("S")) {
        text = value.text();
        // "|" ends a field, so one inside the value would shift the fields after it. It becomes a
        // blank, as line breaks do, and runs of blanks then shrink to one: "a", CR, LF, "|", "b"
        // gives "a b".
        static const QRegularExpression breaks(QStringLiteral("[\\r\\n|]"));
        static const QRegularExpression blanks(QStringLiteral(" {2,}"));
        text.replace(breaks, QStringLiteral(" "));
        text.replace(blanks, QStringLiteral(" "));
        text = text.trimmed();
        text.replace(QChar(0x2116), QLatin1Char('N'));
    } else if (kind == QLatin1String("DATE") || kind == QLatin1String("D")) {
        QDate d = value.date();
        text = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        // An invalid date leaves the text empty, and its length 0 against the required 10 gives a
        // note. The time below works the same way with 8.
        sign = QStringLiteral("=");
        bound = 10;
    } else if (kind == QLatin1String("TIME") || kind == QLatin1String("T")) {
        QDateTime t = value.dateTime();
        text = t.isValid() ? t.time().toString(QStringLiteral("HH.mm.ss")) : QString();
        sign = QStringLiteral("=");
        bound = 8;
    } else if (kind == QLatin1String("NUMBER1") || kind == QLatin1String("N1")) {
        text = QString::number(value.money().units());
        sign = QStringLiteral("<=");
        bound = 15;
    } else if (kind == QLatin1String("NUMBER2") || kind == QLatin1String("N2")) {
        text = value.money().toString();
        sign = QStringLiteral("<=");
        bound = 16;
    } else if (kind == QLatin1String("NUMBER") || kind == QLatin1String("N")) {
        // Rounding comes before the cast because the cast alone drops the fraction and would turn
        // 2.7 into 2.
        text = QString::number(std::int64_t(roundHalfAway(value.real(), 0)));
        sign = QStringLiteral("<=");
        bound = 7;
    } else {
        return error(QStringLiteral("неизвестный тип"));
    }

    bool mayCut = true;
    QString op;
    double limit = 0;
    // With either one missing, `op` stays empty, so the text is neither checked nor cut.
    if (!sign || !bound) {
        mayCut = false;
    } else {
        limit = *bound;
        for (QChar c : sign->toLower()) {
            if (QStringLiteral("<>=!").contains(c)) {
                op += c;
            } else {
                // A character outside "<>=!" forbids cutting but keeps the check: "<=x" compares
                // as "<=" and leaves a long text whole.
                mayCut = false;
            }
        }
    }
    const qsizetype length = text.size();
    const QString b = QString::number(limit, 'g', 15);
    const bool one = limit == 1;
    const QString indent = QStringLiteral("          | ");
    // Built before any cut, so the note shows the full value first and the shortened one after it.
    const QString valueLine =
        indent + QStringLiteral("Значение = '") + text + QStringLiteral("'") + kCr;
    const QString head = prefix + (prefix.isEmpty() ? QString() : kCr);
    auto sizeNote = [&](const QString& words, const char* single, const char* plural) {
        return head + valueLine + indent + words + b + QLatin1Char(' ') +
               QString::fromUtf8(one ? single : plural) + kCr;
    };
    QString note;
    // An empty sign given with a bound makes no check, yet the cut below still applies to it.
    if (op.isEmpty()) {
    } else if (op == QLatin1String("=") || op == QLatin1String("==")) {
        if (length != limit) {
            note = sizeNote(QStringLiteral("Его размер не равен "), "символу", "символам");
        }
    } else if (op == QLatin1String("<") || op == QLatin1String("<=")) {
        if (required && text.isEmpty()) {
            note = head + indent + QStringLiteral("Не содержит значения") + kCr;
            mayCut = false;
        } else if (op == QLatin1String("<") && length >= limit) {
            note = sizeNote(QStringLiteral("Его размер больше или равен "), "символа", "символов");
        } else if (op == QLatin1String("<=") && length > limit) {
            // Here the prefix is always followed by its line break.
            note = prefix + kCr + valueLine + indent + QStringLiteral("Его размер больше ") + b +
                   QLatin1Char(' ') + QString::fromUtf8(one ? "символа" : "символов") + kCr;
        }
    } else if (op == QLatin1String(">")) {
        // Cutting cannot mend a text that is too short, so the lower bounds only report.
        mayCut = false;
        if (length <= limit) {
            note = sizeNote(QStringLiteral("Его размер меньше или равен "), "символа", "символов");
        }
    } else if (op == QLatin1String(">=")) {
        mayCut = false;
        if (length < limit) {
            note = sizeNote(QStringLiteral("Его размер меньше "), "символа", "символов");
        }
    } else if (op == QLatin1String("<>") || op == QLatin1String("!=")) {
        mayCut = false;
        if (length == limit) {
            note = sizeNote(QStringLiteral("Его размер равен "), "символу", "символам");
        }
    } else {
        return error(QStringLiteral("знак сравнения"));
    }
    // For "abcdefgh" with "<=" and 5, the size note is followed by a line with "abcde", which is
    // what gets written. A bound of 0 never cuts, since that would wipe out the value.
    if (mayCut && limit > 0 && length > limit) {
        text = text.left(qsizetype(limit));
        note += QStringLiteral(">>        | Изменено = '") + text + QStringLiteral("'") + kCr;
    }
    // The field is written even when the check failed; the note only reports it. An empty value
    // still writes its "|", which keeps the later fields in place.
    file.write(codepage::toCp1251Replacing(text + QLatin1Char('|')));
    return note;
}

}  // namespace vorn::shell
