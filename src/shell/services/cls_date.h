#pragma once

// The calendar service object odate: the working date, in two steps (SetCurDate makes a
// date current for GetDate, SetDate confirms it and brings m_year and m_size_cstat into
// line), month names, period bounds and lengths, dates to and from text, and the main
// window's caption.

#include "shell/services/public_vars.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::shell {

// The program's short date text: day/month/two-digit year ("05/03/24"); the empty date
// gives "  /  /  ".
QString shortDateText(const QDate& date);
// Reads a day-month-year text with any of the separators / . -; a two-digit year is 20yy.
// The empty date when the text is not a date.
QDate shortDateFromText(const QString& text);

class cls_Date {
public:
    // Today (by the clock `today`) when the date is empty; the caption is the one the main
    // window has now.
    explicit cls_Date(PublicVars& vars, const QDate& date = {},
                      const QString& screenCaption = kMainCaption,
                      const std::function<QDate()>& today = &QDate::currentDate);

    // False, with nothing changed, for the empty date.
    bool SetCurDate(const QDate& date);
    void SetDate();
    QDate GetDate() const { return m_curdate; }
    QDate GetCurDate() const { return m_curdate; }
    static QDate GetEmptyDate() { return {}; }

    // The caption for the working month and the data folder, and its setting on the main
    // window (through the sink the window installs).
    QString ScreenCaption() const;
    void SetScreenCaption();
    void setCaptionSink(std::function<void(const QString&)> sink) {
        captionSink_ = std::move(sink);
    }

    // The first day of the working date's month; for exactly "end", its last day.
    QDate GetBeginEndCurPeriod(const QString& which) const;
    QString GetMonthString() const;
    QString GetMonthString_ok() const;
    // Month 1 to 12; empty text for any other number.
    QString GetMonthStringWithParam(int month) const;
    QString GetMonthString_okWithParam(int month) const;
    // The first and last day of a month of the working year m_year (0: January).
    QDate GetFirstDay(int month = 0) const;
    QDate GetEndDay(int month = 0) const;
    // The length of a period as text: years and months ("1 год 5 мес."), or with the months
    // flag the number of months alone. An empty end stands for GetDate().
    QString GetStringPeriod(const QDate& start, const QDate& end = {}, bool months = false) const;

    // Layouts: 1 yyyy.mm.dd, 2 dd.mm.yy, 3 (also 0, the default) dd.mm.yyyy; any other
    // number the short date text. The empty date gives 50 blanks.
    static QString DateToStr(const QDate& date, int layout = 0);
    // Layouts: 1 (also 0, the default) dd.mm.yyyy, 2 yyyy.mm.dd, 3 dd.mm.yy read as 20yy;
    // any other number the short date text. The empty date when the text is not a date.
    static QDate StrToDate(const QString& text, int layout = 0);

private:
    PublicVars& vars_;
    QDate m_curdate;
    QDate m_date;
    QStringList m_montharray;
    QStringList m_montharray_ok;
    QString m_screencaption;
    std::function<void(const QString&)> captionSink_;
};

}  // namespace vorn::shell
