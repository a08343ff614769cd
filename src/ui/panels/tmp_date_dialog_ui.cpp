/*
 * Puts a DateDialogState on screen as a modal calendar and turns clicks and Escape into calls on
 * that state. A day, the today button or Escape first changes the state, and finish() then closes
 * the window if the state reports itself closed; the month buttons only move the grid and redraw
 * it. The answer travels through the state, not through the dialog's result code, so pick() reads
 * it there after exec() returns.
 */
#include "ui/panels/tmp_date_dialog_ui.h"

#include "ui/panels/month_grid_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::panels {
namespace {

QPushButton* stepButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    // Buttons in a QDialog are auto-default otherwise, and Enter could press one of them.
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
    month_ = new MonthGridView(state_.grid, DateDialogState::months(), DateDialogState::weekDays(),
                               this);
    m_B_PrevMonth = stepButton(this, "m_B_PrevMonth", QStringLiteral("<<"));
    m_B_NextMonth = stepButton(this, "m_B_NextMonth", QStringLiteral(">>"));
    month_->header()->insertWidget(0, m_B_PrevMonth);
    month_->header()->addWidget(m_B_NextMonth);
    column->addWidget(month_);
    m_ToDay = stepButton(this, "m_ToDay", state_.todayCaption());
    column->addWidget(m_ToDay);

    connect(month_, &MonthGridView::dayClicked, this, [this](int cell) {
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
    sync();
    // Measured last, when the month view and the buttons are all in the layout.
    setFixedSize(sizeHint());
}

void tmp_date_dialog::sync() {
    month_->sync();
}

void tmp_date_dialog::finish() {
    if (state_.closed()) {
        accept();
    }
}

XValue tmp_date_dialog::pick(ad_main_functions& ad_main_functions1, const XValue& date,
                             const XValue& today, const std::function<QPoint(QSize)>& place,
                             QWidget* parent) {
    // Declared before the dialog, which keeps a reference to it and so must be destroyed first.
    DateDialogState state(ad_main_functions1, date, today);
    tmp_date_dialog dialog(state, parent);
    dialog.place_ = place;
    dialog.exec();
    return state.G_Interface_Date_Dialog_Return;
}

// The returned function keeps a reference to ad_main_functions1 and the bare parent pointer, so
// both must outlive it. The answers false and empty text both become nullopt.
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
        // Returning here skips QDialog's own Escape handling, which would reject the window and
        // leave the answer at false.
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
            // A deactivation counts only after the window has once been active, so early
            // activation changes during showing can't close it. The closed() test keeps a finished
            // dialog from being rejected as well.
            wasActive_ = true;
        } else if (wasActive_ && isVisible() && !state_.closed()) {
            // Another window took the focus: the calendar goes, nothing chosen.
            reject();
        }
    }
}

}  // namespace vorn::panels
