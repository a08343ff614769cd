/*
 * Keeps the working date and turns dates into texts and back. The working date moves in two steps:
 * SetCurDate changes m_curdate alone, then SetDate copies it to m_date and brings the shared
 * PublicVars into line. Methods that read m_year or m_date therefore lag behind GetDate between
 * the two calls. The text conversions are static or free functions and touch none of this state.
 */
#include "shell/services/cls_date.h"

#include "shell/services/calendar_names.h"
#include "shell/services/cls_adm.h"

#include <QRegularExpression>

#include <cmath>

namespace vorn::shell {
namespace {

// The whole number that a text's leading digits write; 0 when it begins with no digit.
int leadingNumber(QStringView s) {
    int n = 0;
    for (QChar c : s) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give no
        // digit value, so the scan stops at anything beyond ASCII. Callers pass at most four
        // characters, which keeps n well within int.
        if (!c.isDigit() || c.unicode() > 127) {
            break;
        }
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The Russian word for "years" that agrees with the number: 1 and 21 take the first form, 2 to 4
// and 22 the second. 11 to 14 end in the same digits but are not above 20, so they fall through to
// the last form, as do 5 to 20.
QString yearWord(long long y) {
    long long a = std::llabs(y);
    long long last = a % 10;
    if (a == 1 || (a > 20 && last == 1)) {
        return QStringLiteral("год");
    }
    if ((a >= 2 && a <= 4) || (a > 20 && last >= 2 && last <= 4)) {
        return QStringLiteral("года");
    }
    return QStringLiteral("лет");
}

}  // namespace

QString shortDateText(const QDate& date) {
    if (!date.isValid()) {
        return QStringLiteral("  /  /  ");
    }
    return date.toString(QStringLiteral("dd/MM/yy"));
}

QDate shortDateFromText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[/.\\-](\\d{1,2})[/.\\-](\\d{2}|\\d{4})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) {
        return {};
    }
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        year += 2000;
    }
    // The pattern limits only the count of digits, so 31/02/24 gets this far; QDate rejects it and
    // the result is an invalid date.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

cls_Date::cls_Date(PublicVars& vars, const QDate& date, const QString& screenCaption,
                   const std::function<QDate()>& today)
    : vars_(vars), m_screencaption(screenCaption) {
    // The clock is asked only when no valid date was given. The constructor sets m_year but leaves
    // m_size_cstat alone; that follows with the first SetDate.
    m_curdate = date.isValid() ? date : today();
    m_date = m_curdate;
    vars_.m_year = m_date.year();
    m_montharray = monthNames();
    m_montharray_ok = monthNamesGenitive();
}

bool cls_Date::SetCurDate(const QDate& date) {
    if (!date.isValid()) {
        return false;
    }
    // m_date and m_year stay as they were, so GetMonthString still names the old month until
    // SetDate runs.
    m_curdate = date;
    return true;
}

void cls_Date::SetDate() {
    m_date = m_curdate;
    vars_.m_year = m_date.year();
    // Computed from m_year, so the year has to be stored first.
    vars_.m_size_cstat = cls_Adm::bkSize(BKField(2), vars_.m_year);
}

// The month comes from m_curdate and the year from m_year; call it after SetDate, so that both
// belong to one date.
QString cls_Date::ScreenCaption() const {
    return m_screencaption + QStringLiteral("  -  текущий рабочий месяц: ") + QLatin1Char('"') +
           GetMonthStringWithParam(GetDate().month()) + QLatin1Char(' ') +
           QString::number(vars_.m_year) + QStringLiteral(" г.") + QLatin1Char('"') +
           QStringLiteral("  -  путь к БД (") + vars_.m_pathdat + QLatin1Char(')');
}

void cls_Date::SetScreenCaption() {
    if (captionSink_) {
        captionSink_(ScreenCaption());
    }
}

QDate cls_Date::GetBeginEndCurPeriod(const QString& which) const {
    QDate first(m_curdate.year(), m_curdate.month(), 1);
    // Stepping to the next month's first day and back one day finds the month's length without a
    // table: 1 February 2024 goes to 1 March, then to 29 February.
    return which == QLatin1String("end") ? first.addMonths(1).addDays(-1) : first;
}

QString cls_Date::GetMonthString() const {
    return GetMonthStringWithParam(m_date.month());
}

QString cls_Date::GetMonthString_ok() const {
    return GetMonthString_okWithParam(m_date.month());
}

QString cls_Date::GetMonthStringWithParam(int month) const {
    return month >= 1 && month <= 12 ? m_montharray.at(month - 1) : QString();
}

QString cls_Date::GetMonthString_okWithParam(int month) const {
    return month >= 1 && month <= 12 ? m_montharray_ok.at(month - 1) : QString();
}

QDate cls_Date::GetFirstDay(int month) const {
    // A month outside 0 to 12 makes an invalid date, which GetEndDay tests for before it
    // calculates.
    return QDate(vars_.m_year, month == 0 ? 1 : month, 1);
}

QDate cls_Date::GetEndDay(int month) const {
    QDate first = GetFirstDay(month);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

// Works on a count of days with an average year of 365 and an average month of 30.5. From 1
// January 2023 to 5 June 2024 is 521 days: one year, and the remaining 156 days make 5 months;
// with the months flag, 521 / 30.5 gives 17. The remainder is at most 364 days, so the months
// beside the years never reach 12.
QString cls_Date::GetStringPeriod(const QDate& start, const QDate& end, bool months) const {
    QDate last = end.isValid() ? end : GetDate();
    long long d = start.daysTo(last);
    long long y = static_cast<long long>(std::floor(double(d) / 365.0));
    if (months) {
        long long m = static_cast<long long>(std::floor(double(d) / 30.5));
        // Less than one month gives six blanks here, not "0".
        return m == 0 ? QString(6, QLatin1Char(' ')) : QString::number(m);
    }
    long long m = static_cast<long long>(std::floor(double(d - 365 * y) / 30.5));
    QString out;
    if (y != 0) {
        out += QString::number(y) + QLatin1Char(' ') + yearWord(y) + QLatin1Char(' ');
    }
    if (m != 0) {
        out += QString::number(m) + QStringLiteral(" мес.");
    }
    return out;
}

// The layout numbers are not those of StrToDate: text written with 1, 2 or 3 is read back with 2,
// 3 or 1 respectively. Only the default 0 means the same layout in both.
QString cls_Date::DateToStr(const QDate& date, int layout) {
    if (!date.isValid()) {
        return QString(50, QLatin1Char(' '));
    }
    switch (layout == 0 ? 3 : layout) {
        case 1:
            return QString::number(date.year()) + QLatin1Char('.') + twoDigits(date.month()) +
                   QLatin1Char('.') + twoDigits(date.day());
        case 2:
            return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) +
                   QLatin1Char('.') + twoDigits(date.year() % 100);
        case 3:
            return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) +
                   QLatin1Char('.') +
                   QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        default:
            return shortDateText(date);
    }
}

QDate cls_Date::StrToDate(const QString& text, int layout) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    // Parts are cut at fixed positions and the separators are not looked at, so 05-03-2024 reads
    // like 05.03.2024. Day and month need their leading zero: in 5.03.2024 the year part starts
    // one place late, reads as 24 and fails the range test below.
    auto part = [&](int from, int count) { return leadingNumber(QStringView(t).mid(from, count)); };
    int day = 0;
    int month = 0;
    int year = 0;
    bool yearRange = true;
    switch (layout == 0 ? 1 : layout) {
        case 1:
            day = part(0, 2);
            month = part(3, 2);
            year = part(6, 4);
            break;
        case 2:
            year = part(0, 4);
            month = part(5, 2);
            day = part(8, 2);
            break;
        case 3:
            day = part(0, 2);
            month = part(3, 2);
            year = leadingNumber(QStringLiteral("20") + t.mid(6, 2));
            // With both digits present the prefix already puts the year in 2000 to 2099, so the
            // range test has nothing to add.
            yearRange = false;
            break;
        default:
            return shortDateFromText(t);
    }
    if (yearRange && (year < 1000 || year > 3000)) {
        return {};
    }
    QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

}  // namespace vorn::shell
