#pragma once

// The calendar dialog tmp_date_dialog as its logic: the month it shows, today, and the
// answer it leaves in G_Interface_Date_Dialog_Return: false while nothing is chosen (and
// after the close box), the chosen date, or the empty text after Escape. The modal window
// over it is tmp_date_dialog_ui.h.

#include "ui/panels/month_grid.h"
#include "ui/panels/panel_values.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorn::panels {

class ad_main_functions;

class DateDialogState {
public:
    static inline const QString kCaption = QStringLiteral("Календарь:");
    // The rows of the month list; the row number is the month.
    static const QStringList& months();
    // Above the columns: the week starts on Monday.
    static const QStringList& weekDays();

    // Init: today is _dToDay when it is a date that is not empty, else the computer's date;
    // the calendar holds _dDate when it is such a date, else today.
    explicit DateDialogState(ad_main_functions& ad_main_functions1, const XValue& _dDate = {},
                             const XValue& _dToDay = {});

    MonthGrid grid;
    QDate m_dtoday;
    QDate m_ddate() const { return grid.m_ddate; }
    // "Сегодня - " and today as dd.mm.yyyy.
    QString todayCaption() const { return todayCaption_; }

    // m_close: with true the pressed cell's day is the answer, with false the empty text;
    // anything else leaves the answer as it is. The dialog ends in every case.
    void m_close(const XValue& _lSetDate);
    // A click on a day cell, the today button, Escape.
    void clickCell(int cell);
    void clickToday();
    void escape() { m_close(false); }

    XValue G_Interface_Date_Dialog_Return = false;
    bool closed() const { return closed_; }

private:
    QString todayCaption_;
    bool closed_ = false;
};

}  // namespace vorn::panels
