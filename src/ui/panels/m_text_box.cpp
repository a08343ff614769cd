/*
 * Typed text is stored first and then judged by InteractiveChange, which picks the background and
 * capitalises only acceptable text.
 */
#include "ui/panels/m_text_box.h"

namespace vorn::panels {

bool TextBoxState::isError() const {
    return _if_error_else_ok ? _if_error_else_ok(Value) : Value.trimmed().isEmpty();
}

void TextBoxState::InteractiveChange() {
    // A hook returning true leaves both the background and Value as they were.
    if (m_interactivechange && m_interactivechange()) {
        return;
    }
    if (isError()) {
        background_ = _color_error;
        return;
    }
    background_ = _color_ok;
    if (_first_char_upper && !Value.isEmpty()) {
        Value[0] = Value[0].toUpper();
    }
}

void TextBoxState::typed(const QString& text, int cursor) {
    Value = text;
    cursor_ = cursor;
    InteractiveChange();
}

}  // namespace vorn::panels
