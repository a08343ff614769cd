/*
 * Every change of month or year sets its field and then runs m_update, which brings the date, the
 * day cells and the pressed cell back into step. Pressing a cell only marks it, so the date
 * follows at the next m_update.
 */
#include "ui/panels/month_grid.h"

#include "shell/services/date_entry.h"

#include <algorithm>

namespace vorn::panels {

int MonthGrid::year() const {
    return std::min(shell::completeYear(yearField_), kLastYear);
}

int MonthGrid::cellDay(int cell) const {
    return cell >= 1 && cell <= kCells ? days_[cell - 1] : 0;
}

void MonthGrid::m_update(bool bUpdate) {
    if (bUpdate && m_ddate.isValid()) {
        month_ = m_ddate.month();
        yearField_ = m_ddate.year();
    }
    const int y = year();
    if (!m_ddate.isValid()) {
        m_ddate = QDate(y, std::clamp(month_, 1, 12), 1);
        bUpdate = true;
    }
    // Runs after the date has been made valid, because the date supplies the replacement: month 13
    // without a date gives December.
    if (month_ < 1 || month_ > 12) {
        month_ = m_ddate.month();
    }
    const int m = month_;
    if (bUpdate || y != m_ddate.year() || m != m_ddate.month()) {
        const int first = QDate(y, m, 1).dayOfWeek();  // Monday 1 to Sunday 7
        const int length = shell::daysInMonth(m, y);
        // pressedDay reads days_ as the previous layout left it, so it must be asked before the
        // loop below refills the cells.
        int chosen = bUpdate ? m_ddate.day() : std::max(pressedDay(), 1);
        // A day number that the new month lacks (the 31st into April, the 30th into
        // February) becomes the month's last day, so that one day is still pressed.
        chosen = std::min(chosen, length);
        m_ddate = QDate(y, m, chosen);
        pressed_ = 0;
        for (int i = 1; i <= kCells; ++i) {
            // With the 1st on a Friday, first is 5: cells 1 to 4 stay empty and cell 5 shows day
            // 1. The latest case, 31 days from a Sunday, ends at cell 37.
            const int day = i - first + 1;
            days_[i - 1] = day >= 1 && day <= length ? day : 0;
            if (day == chosen) {
                pressed_ = i;
            }
        }
        return;
    }
    m_ddate = QDate(y, m, std::max(pressedDay(), 1));
}

void MonthGrid::chooseMonth(int month) {
    month_ = month;
    m_update();
}

void MonthGrid::typeYear(int yearField) {
    yearField_ = std::clamp(yearField, 0, kLargestField);
    m_update();
}

void MonthGrid::nextMonth() {
    if (month_ >= 12) {
        month_ = 1;
        yearField_ = std::min(yearField_ + 1, kLargestField);
    } else {
        ++month_;
    }
    m_update();
}

void MonthGrid::prevMonth() {
    if (month_ <= 1) {
        month_ = 12;
        yearField_ = std::max(yearField_ - 1, 0);
    } else {
        --month_;
    }
    m_update();
}

void MonthGrid::press(int cell) {
    if (cellDay(cell) > 0) {
        pressed_ = cell;
    }
}

}  // namespace vorn::panels
