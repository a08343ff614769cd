#pragma once

// The older calendar d_selectdate, around its month grid selectdate, as its logic. It lays
// out its month as the calendar dialog does, without month stepping, and answers in
// G_Return: false while nothing is chosen (and after the close box), the chosen date, or the
// empty text after Escape.

#include "ui/panels/month_grid.h"
#include "ui/panels/panel_values.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn::panels {

class SelectDateState {
public:
    static inline const QString kCaption = QStringLiteral("Календарь:");
    static const QStringList& months();  // "январь" to "декабрь"
    static const QStringList& weekDays();

    // Starts on _dDate when it is a date that is not empty, else on the computer's date
    // (`clock`); today is _dToDay when it is a date, else the computer's date.
    explicit SelectDateState(const XValue& _dDate = {}, const XValue& _dToDay = {},
                             const std::function<QDate()>& clock = &QDate::currentDate);

    MonthGrid grid;
    QDate m_dtoday;
    // "Сегодня - " and today with the day without a leading zero: Сегодня - 5.03.2024.
    QString todayCaption() const;

    // m_close of the window: false takes the pressed cell's day as the answer, true the empty
    // text. The window ends either way.
    void m_close(bool _lSetDate);
    void clickCell(int cell);
    void clickToday();
    void escape() { m_close(true); }

    XValue G_Return = false;
    bool closed() const { return closed_; }

private:
    bool closed_ = false;
};

}  // namespace vorn::panels
