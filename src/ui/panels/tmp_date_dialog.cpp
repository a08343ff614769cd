/*
 * Chooses the starting date and turns each way of closing the calendar into a result. Clicks
 * change the grid first and then go through m_close, which reads the chosen date from it.
 */
#include "ui/panels/tmp_date_dialog.h"

#include "shell/services/calendar_names.h"
#include "ui/panels/ad_main_functions.h"

namespace vorn::panels {
namespace {

bool aDate(const XValue& v) {
    return v.isDate() && v.date().isValid();
}

}  // namespace

const QStringList& DateDialogState::months() {
    static const QStringList m = [] {
        QStringList numbered;
        for (int i = 0; i < 12; ++i) {
            // Pads the number to two digits, so March starts with 03.
            numbered.push_back(QStringLiteral("%1 %2")
                                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                                   .arg(shell::monthNames().at(i)));
        }
        return numbered;
    }();
    return m;
}

const QStringList& DateDialogState::weekDays() {
    return shell::weekdayNamesShort();
}

DateDialogState::DateDialogState(ad_main_functions& ad_main_functions1, const XValue& _dDate,
                                 const XValue& _dToDay) {
    // Today is settled first because it stands in for a missing or invalid starting date.
    m_dtoday = aDate(_dToDay) ? _dToDay.date() : ad_main_functions1.get_date();
    grid.m_ddate = aDate(_dDate) ? _dDate.date() : m_dtoday;
    grid.m_update(true);
    todayCaption_ = ad_main_functions1.convert_date_to_str(
        m_dtoday, QStringLiteral("Сегодня - <dd>.<mm>.<yyyy>"));
}

// True returns the chosen date and false an empty string; a value that is not logical closes
// without touching the result.
void DateDialogState::m_close(const XValue& _lSetDate) {
    if (_lSetDate.isLogical()) {
        if (_lSetDate.logical()) {
            // Moves the pressed cell's day into m_ddate before it is read.
            grid.m_update();
            G_Interface_Date_Dialog_Return = grid.m_ddate;
        } else {
            G_Interface_Date_Dialog_Return = QString();
        }
    }
    closed_ = true;
}

void DateDialogState::clickCell(int cell) {
    grid.press(cell);
    m_close(true);
}

void DateDialogState::clickToday() {
    grid.m_ddate = m_dtoday;
    // With true the date decides which cell is pressed; without it the old pressed day would
    // overwrite today.
    grid.m_update(true);
    m_close(true);
}

}  // namespace vorn::panels
