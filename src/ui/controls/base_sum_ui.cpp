#include "ui/controls/base_sum_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QFocusEvent>
#include <QTimer>
#include <QValidator>

namespace vorn::controls {
namespace {

// Lets through what can still become a number of the mask.
class MaskValidator : public QValidator {
public:
    MaskValidator(const NumberMask& mask, QObject* parent) : QValidator(parent), mask_(mask) {}
    State validate(QString& input, int&) const override {
        if (mask_.parse(input)) {
            return Acceptable;
        }
        return mask_.acceptsPartial(input) ? Intermediate : Invalid;
    }

private:
    const NumberMask& mask_;
};

}  // namespace

base_sum::base_sum(shell::ParameterReader& parameters, QWidget* parent)
    : QLineEdit(parent), colours_(FocusColours::read(parameters)) {
    setAlignment(Qt::AlignRight);
    setValidator(new MaskValidator(mask_, this));
    connect(this, &QLineEdit::editingFinished, this, &base_sum::take);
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
    setMaxLength(int(mask_.pattern().size()) + 1);
    setText(mask_.display(value_));
}

void base_sum::take() {
    if (auto typed = mask_.parse(text())) {
        value_ = typed->rescaled(save_null_value_.scale);
    }
    redisplay();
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
    QLineEdit::focusOutEvent(event);
    take();
    paintFocusColours(*this, colours_, false);
    gotfocus_value_ = save_null_value_;
}

}  // namespace vorn::controls
