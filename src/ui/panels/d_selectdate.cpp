/*
 * Holds the chosen day and the answer of a small calendar, apart from its window. A click on a
 * cell or on today first sets the grid's day and then ends in m_close, which copies that day to
 * G_Return and marks the state closed.
 */
#include "ui/panels/d_selectdate.h"

#include "shell/services/calendar_names.h"

namespace vorn::panels {

const QStringList& SelectDateState::months() {
    static const QStringList m = shell::lowerCase(shell::monthNames());
    return m;
}

const QStringList& SelectDateState::weekDays() {
    return shell::weekdayNamesShort();
}

SelectDateState::SelectDateState(const XValue& _dDate, const XValue& _dToDay,
                                 const std::function<QDate()>& clock) {
    const QDate start = _dDate.isDate() && _dDate.date().isValid() ? _dDate.date() : clock();
    m_dtoday = _dToDay.isDate() && _dToDay.date().isValid() ? _dToDay.date() : clock();
    grid.m_ddate = start;
    grid.m_update(true);
}

QString SelectDateState::todayCaption() const {
    return QStringLiteral("Сегодня - %1.%2.%3")
        .arg(m_dtoday.day())
        .arg(m_dtoday.month(), 2, 10, QLatin1Char('0'))
        .arg(m_dtoday.year());
}

// The flag reads backwards from its name: true discards the day. Closing the window without coming
// here leaves G_Return at its initial false.
void SelectDateState::m_close(bool _lSetDate) {
    if (_lSetDate) {
        G_Return = QString();
    } else {
        grid.m_update();
        G_Return = grid.m_ddate;
    }
    closed_ = true;
}

void SelectDateState::clickCell(int cell) {
    grid.press(cell);
    m_close(false);
}

void SelectDateState::clickToday() {
    grid.m_ddate = m_dtoday;
    grid.m_update(true);
    m_close(false);
}

}  // namespace vorn::panels
