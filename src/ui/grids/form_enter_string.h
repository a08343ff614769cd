#pragma once

// form_enter_string: one line of free text (the name of a new template, the text of a cash
// order saved under a name). The window over it is form_enter_string_ui.h.

#include "shell/services/xvalue.h"

#include <QString>

#include <optional>

namespace vorn::grids {

using shell::XValue;

// What the caller gets back: m_Flag_Select true and the text when the entry is confirmed;
// after Esc both stay as the caller gave them.
struct EnterStringResult {
    bool m_Flag_Select = false;
    QString m_NewString;
};

class form_enter_string {
public:
    static inline const QString kHint = QStringLiteral("  (Enter - подтверждение; ESC - отмена;)");

    // The caption (optional), the window's left and top in the main window (each places the
    // window when it is not empty; otherwise the window is centred), and the caller's
    // values, of which m_NewString is the text the box starts with.
    form_enter_string(const XValue& caption, const XValue& left, const XValue& top,
                      EnterStringResult start);

    // The given caption followed by the hint, or the hint alone.
    QString caption() const;
    std::optional<int> left() const { return left_; }
    std::optional<int> top() const { return top_; }
    const QString& boxText() const { return result.m_NewString; }

    // Enter in the box or the OK button: the box's text, untrimmed.
    void Command1(const QString& boxText);

    EnterStringResult result;

private:
    QString caption_;
    std::optional<int> left_;
    std::optional<int> top_;
};

// A left or top as the dialogs take one: a number that is not empty (0 counts as empty).
std::optional<int> placedCoordinate(const XValue& v);

}  // namespace vorn::grids
