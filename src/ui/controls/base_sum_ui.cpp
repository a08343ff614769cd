#include "ui/controls/base_sum_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace vorn::controls {
base_sum::base_sum(shell::ParameterReader& parameters, ui::Ui& ui, QWidget* parent)
    : QLineEdit(parent), ui_(ui), colours_(FocusColours::read(parameters)) {
    setAlignment(Qt::AlignRight);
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
    if (box && !box->take()) {
        return false;
    }
    // A box refused keeps the focus after its message, but a window that lost its activation
    // meanwhile (the message's closing gives it back to no window on some desktops) lets a
    // click elsewhere go on without the box being left: what is still typed in any box is
    // read here rather than the number it had before.
    for (base_sum* other : window.findChildren<base_sum*>()) {
        if (other != box && other->isEnabled() && !other->isReadOnly() &&
            other->isVisibleTo(&window) && other->text() != other->mask_.display(other->value_) &&
            !other->take()) {
            other->setFocus(Qt::OtherFocusReason);
            other->selectAll();
            return false;
        }
    }
    return true;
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

void base_sum::keyPressEvent(QKeyEvent* event) {
    // Enter reads the number; a refused one goes no further, so that the window's default
    // button does not act on the number the box had before.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !take()) {
        event->accept();
        comeBack();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void base_sum::comeBack() {
    // Back into the box, its window active again after the message's.
    QTimer::singleShot(0, this, [this] {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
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
        comeBack();
        return;
    }
    paintFocusColours(*this, colours_, false);
    gotfocus_value_ = save_null_value_;
}

}  // namespace vorn::controls
