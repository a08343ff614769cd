/*
 * Shows the calendar state as a modal dialog and carries clicks and keys to it. Each choice goes
 * to the state first, and finish then ends the dialog once the state reports itself closed. The
 * answer travels in the state's G_Return, not in the dialog's result code.
 */
#include "ui/panels/d_selectdate_ui.h"

#include "ui/panels/month_grid_ui.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::panels {

d_selectdate::d_selectdate(SelectDateState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state) {
    setObjectName(QStringLiteral("d_selectdate"));
    setWindowTitle(SelectDateState::kCaption);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    m_Selectdate = new MonthGridView(state_.grid, SelectDateState::months(),
                                     SelectDateState::weekDays(), this);
    m_Selectdate->setObjectName(QStringLiteral("m_Selectdate"));
    column->addWidget(m_Selectdate);
    m_ToDay = new QPushButton(state_.todayCaption(), this);
    m_ToDay->setObjectName(QStringLiteral("m_ToDay"));
    m_ToDay->setFocusPolicy(Qt::ClickFocus);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // today by itself.
    m_ToDay->setAutoDefault(false);
    column->addWidget(m_ToDay);
    connect(m_Selectdate, &MonthGridView::dayClicked, this, [this](int cell) {
        state_.clickCell(cell);
        finish();
    });
    connect(m_ToDay, &QPushButton::clicked, this, [this] {
        state_.clickToday();
        finish();
    });
    setFixedSize(sizeHint());
}

XValue d_selectdate::pick(const XValue& date, const XValue& today,
                          const std::function<QPoint(QSize)>& place, QWidget* parent) {
    // Declared before the dialog, which keeps a reference to it and so has to be destroyed first.
    SelectDateState state(date, today);
    d_selectdate dialog(state, parent);
    dialog.place_ = place;
    dialog.exec();
    return state.G_Return;
}

void d_selectdate::finish() {
    if (state_.closed()) {
        accept();
    }
}

void d_selectdate::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handling of Escape would reject the dialog and leave G_Return false instead of
    // the empty text.
    if (event->key() == Qt::Key_Escape) {
        state_.escape();
        finish();
        return;
    }
    QDialog::keyPressEvent(event);
}

void d_selectdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (place_) {
        // The position is asked for only now that the window is being shown, and for its size with
        // the frame.
        move(place_(frameGeometry().size()));
    }
}

void d_selectdate::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // wasActive_ keeps activation changes from closing a window that has not been active yet;
        // the closed() test keeps the loss of focus while accepting from rejecting as well.
        if (isActiveWindow()) {
            wasActive_ = true;
        } else if (wasActive_ && isVisible() && !state_.closed()) {
            reject();  // another window took the focus: nothing chosen
        }
    }
}

}  // namespace vorn::panels
