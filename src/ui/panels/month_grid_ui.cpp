/*
 * Builds the calendar's widgets once and keeps them in step with a MonthGrid. A change of month or
 * year goes to the grid, sync then copies the grid back to the widgets, and the signal goes out
 * last, so that listeners find both up to date. A day click needs no sync, since the button group
 * has already checked the cell.
 */
#include "ui/panels/month_grid_ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::panels {
namespace {

// The year field: its whole value is selected when it gets the focus, so that typing
// replaces it.
class YearField : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QSpinBox::focusInEvent(event);
        // Deferred until the click that gave the focus has been handled, because placing the
        // cursor would drop the selection.
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

}  // namespace

// The grid is held by reference, not owned, so it must outlive the view.
MonthGridView::MonthGridView(MonthGrid& grid, const QStringList& months,
                             const QStringList& weekDays, QWidget* parent)
    : QWidget(parent), grid_(grid) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    header_ = new QHBoxLayout;
    m_Mounth = new QComboBox(this);
    m_Mounth->setObjectName(QStringLiteral("m_Mounth"));
    m_Mounth->addItems(months);
    m_Mounth->setMaxVisibleItems(12);
    m_Year = new YearField(this);
    m_Year->setObjectName(QStringLiteral("m_Year"));
    m_Year->setRange(0, MonthGrid::kLargestField);
    header_->addWidget(m_Mounth, 1);
    header_->addWidget(m_Year);
    column->addLayout(header_);

    auto* days = new QGridLayout;
    days->setSpacing(1);
    for (int c = 0; c < 7; ++c) {
        auto* label = new QLabel(weekDays.value(c), this);
        label->setObjectName(QStringLiteral("Label%1").arg(c + 1));
        label->setAlignment(Qt::AlignCenter);
        days->addWidget(label, 0, c);
    }
    m_MonthButton = new QButtonGroup(this);
    m_MonthButton->setExclusive(true);
    for (int i = 1; i <= MonthGrid::kCells; ++i) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("cell%1").arg(i));
        cell->setCheckable(true);
        cell->setAutoRaise(true);
        cell->setMinimumSize(28, 24);
        m_MonthButton->addButton(cell, i);
        // Row 0 holds the weekday labels: cell 7 lands in row 1, column 6, and cell 8 in row 2,
        // column 0.
        days->addWidget(cell, 1 + (i - 1) / 7, (i - 1) % 7);
        cells_[i - 1] = cell;
    }
    column->addLayout(days);

    connect(m_MonthButton, &QButtonGroup::idClicked, this, [this](int cell) {
        grid_.press(cell);
        emit dayClicked(cell);
    });
    // activated is emitted only for a choice by the user; list rows count from 0, months from 1.
    connect(m_Mounth, &QComboBox::activated, this, [this](int row) {
        grid_.chooseMonth(row + 1);
        sync();
        emit monthChanged();
    });
    connect(m_Year, &QSpinBox::valueChanged, this, [this](int year) {
        // valueChanged also fires when sync sets the value, and without this test that would count
        // as typing and announce a change of month.
        if (!syncing_) {
            grid_.typeYear(year);
            sync();
            emit monthChanged();
        }
    });
    sync();
}

void MonthGridView::sync() {
    syncing_ = true;
    {
        QSignalBlocker quiet(m_Mounth);
        m_Mounth->setCurrentIndex(grid_.month() - 1);
    }
    // While the user types, the grid already holds the same number, so the field is left alone.
    if (m_Year->value() != grid_.yearField()) {
        m_Year->setValue(grid_.yearField());
    }
    for (int i = 1; i <= MonthGrid::kCells; ++i) {
        QToolButton* cell = cells_[i - 1];
        const int day = grid_.cellDay(i);
        cell->setText(day > 0 ? QString::number(day) : QString());
        cell->setVisible(day > 0);
        // An exclusive group ignores unchecking its checked button; the old cell is released when
        // the new one is checked.
        cell->setChecked(i == grid_.pressed());
    }
    syncing_ = false;
}

}  // namespace vorn::panels
