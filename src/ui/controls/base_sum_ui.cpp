#include "ui/controls/base_sum_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QFocusEvent>
#include <QTimer>

namespace vorn::controls {
base_sum::base_sum(shell::ParameterReader& parameters, ui::Ui& ui, QWidget* parent)
    : QLineEdit(parent), ui_(ui), colours_(FocusColours::read(parameters)) {
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::returnPressed, this, [this] { take(); });
    paintFocusColours(*this, colours_, false);
    set_null_value(Money());
}

void base_sum::set_null_value(ScaledNumber null) {
    save_null_value_ = null;
    gotfocus_value_ = null;
    mask_ = NumberMask(kAmountMask);
    setValue(null);
}

void base_sum::set_inputmask(const QString& mask) {
    mask_ = NumberMask(mask);
    redisplay();
}

void base_sum::setValue(ScaledNumber number) {
    value_ = number.rescaled(save_null_value_.scale);
    redisplay();
}

void base_sum::redisplay() {
    setText(mask_.display(value_));
}

bool base_sum::takeFocused(const QWidget& window) {
    auto* box = qobject_cast<base_sum*>(window.focusWidget());
    return !box || box->take();
}

bool base_sum::take() {
    const QString typed = text();
    if (typed == mask_.display(value_)) {
        return true;
    }
    if (refusing_) {
        return false;  // its refusal is being shown
    }
    const NumberMask::Reading reading = mask_.read(typed);
    if (!reading.number) {
        refusing_ = true;
        ui_.messageBox(mask_.refusalText(reading.refusal, typed), ui::kOk | ui::kIconExclamation,
                       QString());
        refusing_ = false;
        return false;
    }
    value_ = reading.number->rescaled(save_null_value_.scale);
    redisplay();
    return true;
}

void base_sum::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    paintFocusColours(*this, colours_, true);
    gotfocus_value_ = value_;
    // The whole number is selected, so that typing replaces it; after the toolkit has put
    // the cursor where the click was.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
}

void base_sum::focusOutEvent(QFocusEvent* event) {
    // A popup or another window (the refusal's message among them) taking the focus for a
    // moment is no leaving.
    const bool leaving =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::MouseFocusReason || event->reason() == Qt::OtherFocusReason;
    // The typed text is read before the toolkit tells the host that the editing finished: a
    // host that follows the number then (an amount's words) reads the number just typed, not
    // the one before it.
    const bool taken = !leaving || take();
    QLineEdit::focusOutEvent(event);
    if (!taken) {
        // Back into the box, its window active again after the message's.
        QTimer::singleShot(0, this, [this] {
            window()->activateWindow();
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    paintFocusColours(*this, colours_, false);
    gotfocus_value_ = save_null_value_;
}

}  // namespace vorn::controls
