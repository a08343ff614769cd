/*
 * Turns typed text into dates and keeps the text of a date box in shape while it is typed. Both
 * readers cut the text at fixed positions and pass the numbers through `completeYear` and
 * `dateOf`; the lenient one accepts what a part begins with, the strict one wants whole numbers.
 * `WholeDateEntry` puts a message box on top of the strict reading. On the typing side,
 * `typeOverDate` applies one key and leaves the layout and the cursor to `tidyTypedDate`, which
 * rebuilds the separators from the digits.
 */
#include "shell/services/date_entry.h"

#include "platform/ui/ui.h"

#include <algorithm>

namespace vorn::shell {
namespace {

constexpr int kMostDigits = 8;  // two of the day, two of the month, four of the year

// The number that a part of a typed text begins with, as the program reads numbers from
// text: its leading digits after the blanks, 0 when there are none.
int leadingNumber(QStringView part, bool* wholeNumber = nullptr) {
    const QStringView t = part.trimmed();
    int value = 0;
    qsizetype i = 0;
    // Nine digits at most keep the value within an int. A longer run is cut there and does not
    // count as a whole number, because `i` stops short of the end.
    for (; i < t.size() && t[i].isDigit() && i < 9; ++i) {
        value = value * 10 + t[i].digitValue();
    }
    if (wholeNumber) {
        *wholeNumber = i > 0 && i == t.size();
    }
    return value;
}

int digitCount(QStringView text) {
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

QDate dateOf(int day, int month, int year) {
    // The month and year need no separate check before the call: `daysInMonth` gives 0 for those
    // it does not accept, and a day of at least 1 is above that.
    if (day < 1 || day > 31 || month < 1 || month > 12 || day > daysInMonth(month, year)) {
        return {};
    }
    return QDate(year, month, day);
}

}  // namespace

int completeYear(int typed) {
    if (typed <= 50) {
        return 2000 + typed;
    }
    if (typed <= 99) {
        return 1900 + typed;
    }
    // The tests run upwards, so each relies on the ones before it. 176 is the last value whose
    // tenfold, 1760, does not pass the lowest year; 177 already gives 1770.
    if (typed <= 176) {
        return 1760;
    }
    if (typed <= 999) {
        return typed * 10;
    }
    if (typed < 1760) {
        return 1760;
    }
    return typed;
}

int daysInMonth(int month, int year) {
    if (month < 1 || month > 12 || year < 1) {
        return 0;
    }
    return QDate(year, month, 1).daysInMonth();
}

QString editingText(const QDate& date, QChar separator) {
    if (!date.isValid()) {
        return {};
    }
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(date.day()) + separator + two(date.month()) + separator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

TypedParts readTypedParts(const QString& text) {
    TypedParts p;
    // The characters between the parts are skipped unread, so a separator of one character fits,
    // whichever it is. A text that ends early leaves the later parts at 0.
    p.day = leadingNumber(QStringView(text).mid(0, 2));
    p.month = leadingNumber(QStringView(text).mid(3, 2));
    const QStringView year = QStringView(text).mid(6).trimmed();
    p.year = leadingNumber(year);
    p.yearDigits = int(year.size());
    return p;
}

TypedDate readTypedDate(const QString& text) {
    // Eight characters are the shortest full entry, two digits for each part: 01.02.24 is read as
    // 2024, while 01.02.2 still counts as empty.
    if (text.trimmed().size() <= 7) {
        return TypedDate::empty();
    }
    const TypedParts p = readTypedParts(text);
    const QDate d = dateOf(p.day, p.month, completeYear(p.year));
    return d.isValid() ? TypedDate::of(d) : TypedDate::impossible();
}

TypedDate readWholeDate(const QString& text) {
    if (digitCount(text) == 0) {
        return TypedDate::empty();
    }
    const QStringView t(text);
    bool dayWhole = false;
    bool monthWhole = false;
    bool yearWhole = false;
    const int day = leadingNumber(t.mid(0, 2), &dayWhole);
    const int month = leadingNumber(t.mid(3, 2), &monthWhole);
    const QStringView yearPart = t.mid(6).trimmed();
    const int typedYear = leadingNumber(yearPart, &yearWhole);
    if (!dayWhole || !monthWhole || !yearWhole) {
        return TypedDate::impossible();
    }
    int year = typedYear;
    if (yearPart.size() <= 2) {
        // The length of the typed part decides, not its value: 24 becomes 2024, but 0024 has four
        // characters, would be completed to 2024 as well, and is refused because that differs from
        // 24.
        year = completeYear(typedYear);
    } else if (completeYear(typedYear) != typedYear) {
        return TypedDate::impossible();
    }
    const QDate d = dateOf(day, month, year);
    return d.isValid() ? TypedDate::of(d) : TypedDate::impossible();
}

std::optional<QDate> WholeDateEntry::take(const QString& text) {
    const TypedDate typed = readWholeDate(text);
    if (typed.kind == TypedDate::Kind::Date) {
        return typed.date;
    }
    ui_.messageBox(refusal(text), ui::kOk + ui::kIconExclamation, kCaption);
    return std::nullopt;
}

// Meant for a text that `readWholeDate` does not accept. It reads the text again to tell an empty
// box from an impossible date, and does not itself check for a valid one.
QString WholeDateEntry::refusal(const QString& text) {
    if (readWholeDate(text).kind == TypedDate::Kind::Empty) {
        return QStringLiteral("Введите дату: день, месяц и год (дд.мм.гггг).");
    }
    return QStringLiteral("Такой даты нет: ") + text.trimmed() +
           QStringLiteral("\rВведите существующую дату: день, месяц и год (дд.мм.гггг).");
}

void WholeDateEntry::tellCorrected(const QString& text, const QDate& put) {
    ui_.messageBox(correction(text, put), ui::kOk + ui::kIconExclamation, kCaption);
}

QString WholeDateEntry::correction(const QString& text, const QDate& put) {
    return QStringLiteral("Такой даты нет: ") + text.trimmed() +
           QStringLiteral("\rВ поле поставлена дата ") +
           put.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": проверьте её.");
}

DateTyping tidyTypedDate(const QString& text, int cursor, QChar separator) {
    int lead = 0;  // blanks in front, which trimming takes away before the cursor
    while (lead < text.size() && text[lead].isSpace()) {
        ++lead;
    }
    const QStringView kept = QStringView(text).trimmed().left(10);
    // The cursor is moved into the trimmed text; one that stood among the leading blanks goes to
    // the front.
    const int at = std::max(0, cursor - lead);
    QString digits;
    int before = 0;  // digits in front of the cursor
    for (qsizetype i = 0; i < kept.size() && digits.size() < kMostDigits; ++i) {
        if (kept[i].isDigit()) {
            digits += kept[i];
            if (i < at) {
                ++before;
            }
        }
    }
    const int n = int(digits.size());
    QString out = digits.left(2);
    if (n > 2) {
        out += separator + digits.mid(2, 2);
    }
    if (n > 4) {
        out += separator + digits.mid(4);
    }
    // The cursor is kept as a count of digits, then moved past the separators now in front of it.
    // For 150320 with the cursor at 6 the text becomes 15.03.20 and the cursor 6 + 1 + 1 = 8.
    // After exactly two or four digits it stays before the separator.
    const int position = before + (before > 2 ? 1 : 0) + (before > 4 ? 1 : 0);
    return {out, position};
}

DateTyping typeOverDate(const DateTyping& before, QChar key, int selectionStart,
                        int selectionLength, QChar separator) {
    QString text = before.text;
    int cursor = std::clamp(before.cursor, 0, int(text.size()));
    if (!key.isDigit()) {
        const bool aSeparator = key == separator || key == QLatin1Char('.') ||
                                key == QLatin1Char('/') || key == QLatin1Char('-') ||
                                key == QLatin1Char(',');
        if (aSeparator && selectionLength <= 0 && cursor < text.size() &&
            text[cursor] == separator) {
            return {text, cursor + 1};
        }
        return {text, cursor};
    }
    // Separators lost with the selection need no care, since tidying lays the digits out anew:
    // typing 2 over "15." in 15.03.2024 leaves 203.2024, which becomes 20.32.024 with the cursor
    // at 1.
    if (selectionLength > 0 && selectionStart >= 0 && selectionStart < text.size()) {
        text.remove(selectionStart, selectionLength);
        text.insert(selectionStart, key);
        return tidyTypedDate(text, selectionStart + 1, separator);
    }
    // The separator must be passed before writing, or the digit would overwrite it. In 15.03.2024
    // with the cursor at 2, typing 1 changes the character at 3 and gives 15.13.2024 with the
    // cursor at 4.
    if (cursor < text.size() && text[cursor] == separator) {
        ++cursor;
    }
    if (cursor < text.size()) {
        text[cursor] = key;
    } else if (digitCount(text) < kMostDigits) {
        text += key;
    } else {
        return before;
    }
    return tidyTypedDate(text, cursor + 1, separator);
}

}  // namespace vorn::shell
