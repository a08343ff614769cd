#pragma once

// The text box m_text_box as its logic: after every change it tests its error condition and
// takes the error colour while it holds, the acceptable colour while it does not, and may make
// the first character upper case. A required field so stays light yellow until something is
// typed. The box on screen is m_text_box_ui.h.

#include "ui/controls/control_look.h"

#include <QString>

#include <functional>

namespace vorn::panels {

class TextBoxState {
public:
    static constexpr controls::ColourNumber kColorError{255 + 256 * 255 + 65536 * 128};
    static constexpr controls::ColourNumber kColorOk{255 + 256 * 255 + 65536 * 255};

    QString Value;
    // The error condition over the box's value; none: the value is empty (blanks only).
    std::function<bool(const QString& value)> _if_error_else_ok;
    controls::ColourNumber _color_error = kColorError;
    controls::ColourNumber _color_ok = kColorOk;
    bool _first_char_upper = false;
    // The host's hook, run first on every change: true replaces the change handling.
    std::function<bool()> m_interactivechange;

    // Gives the starting content its colour.
    void Init() { InteractiveChange(); }
    void InteractiveChange();
    // A change by the user: the new content and where the text cursor stands in it.
    void typed(const QString& text, int cursor);

    controls::ColourNumber background() const { return background_; }
    int cursor() const { return cursor_; }
    bool isError() const;

private:
    controls::ColourNumber background_ = kColorOk;
    int cursor_ = 0;
};

}  // namespace vorn::panels
