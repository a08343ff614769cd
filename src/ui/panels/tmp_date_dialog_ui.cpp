#include "ui/panels/tmp_date_dialog_ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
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
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

QPushButton* stepButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    b->setAutoDefault(false);
    return b;
}

}  // namespace

tmp_date_dialog::tmp_date_dialog(DateDialogState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state) {
    setObjectName(QStringLiteral("tmp_date_dialog"));
    setWindowTitle(DateDialogState::kCaption);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_B_PrevMonth = stepButton(this, "m_B_PrevMonth", QStringLiteral("<<"));
    m_Mounth = new QComboBox(this);
    m_Mounth->setObjectName(QStringLiteral("m_Mounth"));
    m_Mounth->addItems(DateDialogState::months());
    m_Mounth->setMaxVisibleItems(12);
    m_Year = new YearField(this);
    m_Year->setObjectName(QStringLiteral("m_Year"));
    m_Year->setRange(0, MonthGrid::kLargestField);
    m_Year->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_B_NextMonth = stepButton(this, "m_B_NextMonth", QStringLiteral(">>"));
    top->addWidget(m_B_PrevMonth);
    top->addWidget(m_Mounth, 1);
    top->addWidget(m_Year);
    top->addWidget(m_B_NextMonth);
    column->addLayout(top);

    auto* days = new QGridLayout;
    days->setSpacing(1);
    for (int c = 0; c < 7; ++c) {
        auto* label = new QLabel(DateDialogState::weekDays()[c], this);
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
        days->addWidget(cell, 1 + (i - 1) / 7, (i - 1) % 7);
        cells_[i - 1] = cell;
    }
    column->addLayout(days);
    m_ToDay = stepButton(this, "m_ToDay", state_.todayCaption());
    column->addWidget(m_ToDay);

    connect(m_MonthButton, &QButtonGroup::idClicked, this, [this](int cell) {
        state_.clickCell(cell);
        finish();
    });
    connect(m_ToDay, &QPushButton::clicked, this, [this] {
        state_.clickToday();
        finish();
    });
    connect(m_B_NextMonth, &QPushButton::clicked, this, [this] {
        state_.grid.nextMonth();
        sync();
    });
    connect(m_B_PrevMonth, &QPushButton::clicked, this, [this] {
        state_.grid.prevMonth();
        sync();
    });
    connect(m_Mounth, &QComboBox::activated, this, [this](int row) {
        state_.grid.chooseMonth(row + 1);
        sync();
    });
    connect(m_Year, &QSpinBox::valueChanged, this, [this](int year) {
        if (!syncing_) {
            state_.grid.typeYear(year);
            sync();
        }
    });
    sync();
    setFixedSize(sizeHint());
}

void tmp_date_dialog::sync() {
    syncing_ = true;
    const MonthGrid& g = state_.grid;
    {
        QSignalBlocker quiet(m_Mounth);
        m_Mounth->setCurrentIndex(g.month() - 1);
    }
    if (m_Year->value() != g.yearField()) {
        m_Year->setValue(g.yearField());
    }
    for (int i = 1; i <= MonthGrid::kCells; ++i) {
        QToolButton* cell = cells_[i - 1];
        const int day = g.cellDay(i);
        cell->setText(day > 0 ? QString::number(day) : QString());
        cell->setVisible(day > 0);
        cell->setChecked(i == g.pressed());
    }
    syncing_ = false;
}

void tmp_date_dialog::finish() {
    if (state_.closed()) {
        accept();
    }
}

XValue tmp_date_dialog::pick(ad_main_functions& ad_main_functions1, const XValue& date,
                             const XValue& today, const std::function<QPoint(QSize)>& place,
                             QWidget* parent) {
    DateDialogState state(ad_main_functions1, date, today);
    tmp_date_dialog dialog(state, parent);
    dialog.place_ = place;
    dialog.exec();
    return state.G_Interface_Date_Dialog_Return;
}

controls::CalendarOpener tmp_date_dialog::opener(ad_main_functions& ad_main_functions1,
                                                 QWidget* parent) {
    return [&ad_main_functions1, parent](const QDate& initial, const QDate& today,
                                         const std::function<QPoint(QSize)>& place) {
        const XValue chosen = pick(ad_main_functions1, initial, today, place, parent);
        return chosen.isDate() ? std::optional<QDate>(chosen.date()) : std::nullopt;
    };
}

void tmp_date_dialog::keyPressEvent(QKeyEvent* event) {
    // Escape is the window's own: it answers with the empty text.
    if (event->key() == Qt::Key_Escape) {
        state_.escape();
        finish();
        return;
    }
    QDialog::keyPressEvent(event);
}

void tmp_date_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed once shown, when the window's frame is known.
    if (place_) {
        move(place_(frameGeometry().size()));
    }
}

void tmp_date_dialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            wasActive_ = true;
        } else if (wasActive_ && isVisible() && !state_.closed()) {
            // Another window took the focus: the calendar goes, nothing chosen.
            reject();
        }
    }
}

}  // namespace vorn::panels
