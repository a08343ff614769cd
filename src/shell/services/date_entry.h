#pragma once

// Dates as users type them: day, month and year in the editing layout dd.mm.yyyy, the year
// completed when it is typed short, and the typing itself, digits over digits with the
// separators put in by the program. The working-date box of the shell, the toolbar's date
// box, the date box of the controls and the date panels all type and read dates through
// here, so that a date means the same wherever it is typed.

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

namespace vorn::ui {
class Ui;
}

namespace vorn::shell {

// The year a typed year stands for: 50 or less 2000 + Y, 51 to 99 1900 + Y, 100 to 176 1760,
// 177 to 999 Y × 10, 1000 to 1759 1760, from 1760 Y itself. So two digits mean 1951 to 2050,
// a year typed digit by digit is laid out as 2002, 2020, 2020, 2024, and no year before 1760
// is ever used.
int completeYear(int typed);

// The days of a month of a year; 0 for a month outside 1 to 12 or a year below 1.
int daysInMonth(int month, int year);

// A date in the editing layout: two-digit day, the separator, two-digit month, the
// separator, four-digit year; the empty date gives the empty text.
QString editingText(const QDate& date, QChar separator = QLatin1Char('.'));

// The parts of a typed text: the day from characters 1 and 2, the month from 4 and 5, the
// year from 7 on, each without blanks and read as a number (0 when it is none).
struct TypedParts {
    int day = 0;
    int month = 0;
    int year = 0;        // as typed, not completed
    int yearDigits = 0;  // how many characters the year was typed with
};
TypedParts readTypedParts(const QString& text);

// What a date box holds.
struct TypedDate {
    enum class Kind { Empty, Date, Impossible };
    Kind kind = Kind::Empty;
    QDate date;  // for Date

    static TypedDate empty() { return {}; }
    static TypedDate of(const QDate& d) { return {Kind::Date, d}; }
    static TypedDate impossible() { return {Kind::Impossible, {}}; }
};

// The date panels' reading: a text of at most 7 characters (blanks at its ends not counted)
// is the empty date; otherwise its parts, with the year completed, when the day is 1 to 31,
// the month 1 to 12 and the day exists in that month; anything else is impossible.
TypedDate readTypedDate(const QString& text);

// The reading of a box that must hold a whole date (the working date, the date box of the
// forms): a text without digits is empty; otherwise the day must exist in the month and the
// year must be typed with one or two digits (completed) or be a year that completion keeps
// (1760 on). Nothing is turned into another date: 31.02.2024 and 00.00.0000 are impossible,
// and so is 15.03.0202, which the panels would read as 2020.
TypedDate readWholeDate(const QString& text);

// Refuses what a whole-date box holds when it is not a date, with a message through `ui`.
class WholeDateEntry {
public:
    static inline const QString kCaption = QStringLiteral(" Ошибка");

    explicit WholeDateEntry(ui::Ui& ui) : ui_(ui) {}

    // The date the text gives; nothing, after telling the user, when it gives none.
    std::optional<QDate> take(const QString& text);
    // The message for a text that gives no date.
    static QString refusal(const QString& text);
    // Tells the user that a box put the date `put` in place of the typed `text`, which named
    // no existing date.
    void tellCorrected(const QString& text, const QDate& put);
    static QString correction(const QString& text, const QDate& put);

private:
    ui::Ui& ui_;
};

// A box's text and the cursor in it (the number of characters in front of it).
struct DateTyping {
    QString text;
    int cursor = 0;
    friend bool operator==(const DateTyping&, const DateTyping&) = default;
};

// The box after a change by the user: only the digits of the first ten characters of the
// trimmed text stay, the separator follows the day once a month digit does and the month
// once a year digit does, and the cursor stays behind the same digit as before.
DateTyping tidyTypedDate(const QString& text, int cursor, QChar separator = QLatin1Char('.'));

// The box after the user typed `key` over it: a digit replaces the digit at the cursor (or
// the selected text, when selectionLength is above 0), stepping over a separator, and is
// added at the end while the box has fewer than eight digits; the separator itself steps
// over the separator at the cursor; other keys change nothing.
DateTyping typeOverDate(const DateTyping& before, QChar key, int selectionStart = -1,
                        int selectionLength = 0, QChar separator = QLatin1Char('.'));

}  // namespace vorn::shell
