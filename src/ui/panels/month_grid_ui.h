#pragma once

// The month of a calendar on screen: the month list m_Mounth and the year field m_Year in a
// header row, the weekday labels Label1 to Label7 and the 42 day cells of m_MonthButton
// (cell1 to cell42), over a MonthGrid. Both calendars are made of it.

#include "ui/panels/month_grid.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QSpinBox;
class QToolButton;

namespace vorn::panels {

class MonthGridView : public QWidget {
    Q_OBJECT
public:
    MonthGridView(MonthGrid& grid, const QStringList& months, const QStringList& weekDays,
                  QWidget* parent = nullptr);

    // Shows the grid's month again.
    void sync();
    // The row of the month list and the year field, for a calendar's own buttons.
    QHBoxLayout* header() const { return header_; }

    QComboBox* m_Mounth;
    QSpinBox* m_Year;
    QButtonGroup* m_MonthButton;

signals:
    // A day cell clicked, after the grid has it pressed.
    void dayClicked(int cell);
    // The user chose another month or typed another year; the grid has laid it out.
    void monthChanged();

private:
    MonthGrid& grid_;
    QHBoxLayout* header_;
    std::array<QToolButton*, MonthGrid::kCells> cells_{};
    bool syncing_ = false;
};

}  // namespace vorn::panels
