#pragma once

// The month of the calendars: a month list, a year field that shows what the user typed,
// and 42 day cells, seven to a row from Monday, one of them pressed. The calendar dialog
// (tmp_date_dialog) and the older calendar (d_selectdate) lay out their months by it.

#include <QDate>

#include <array>

namespace vorn::panels {

class MonthGrid {
public:
    static constexpr int kCells = 42;
    // The largest year a month is laid out in; a year field beyond it lays out this year.
    static constexpr int kLastYear = 9999;
    // What the year field takes, typed or stepped: 0 to 99999.
    static constexpr int kLargestField = 99999;

    // The date held as chosen; every change of month or year moves it along.
    QDate m_ddate;

    // Lays out the month: with bUpdate, the month list and the year field first take the
    // month and the year of m_ddate and its day is pressed; without, the month and year on
    // show are laid out, carrying the pressed day number over a change of either, and the
    // pressed cell's day becomes m_ddate.
    void m_update(bool bUpdate = false);

    // The user's changes; each lays the month out again.
    void chooseMonth(int month);   // the month list's row, 1 to 12
    void typeYear(int yearField);  // what the year field shows
    void nextMonth();              // ">>": from December to January of the next year
    void prevMonth();              // "<<": from January to December of the year before
    // A day cell pressed (1 to 42); a cell without a day changes nothing. m_ddate becomes
    // its day once the month is laid out again (m_update without argument).
    void press(int cell);

    int month() const { return month_; }
    int yearField() const { return yearField_; }
    // The year laid out: the year field completed, at most kLastYear.
    int year() const;
    int pressed() const { return pressed_; }  // 0 while no cell is pressed
    // The day shown in a cell (1 to 42), 0 for a hidden cell.
    int cellDay(int cell) const;

private:
    int pressedDay() const { return pressed_ > 0 ? days_[pressed_ - 1] : 0; }

    int month_ = 1;
    int yearField_ = 0;
    int pressed_ = 0;
    std::array<int, kCells> days_{};
};

}  // namespace vorn::panels
