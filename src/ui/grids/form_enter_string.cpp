/*
 * Keeps the state of a one-line text entry: the caller's values start in result, and only Command1
 * overwrites them.
 */
#include "ui/grids/form_enter_string.h"

namespace vorn::grids {

// Text gives nothing, and so does a numeric value that counts as empty; that side of the window is
// then unset.
std::optional<int> placedCoordinate(const XValue& v) {
    if ((v.isNumber() || v.kind() == XValue::Kind::Money) && !v.isEmpty()) {
        return int(v.number());
    }
    return std::nullopt;
}

form_enter_string::form_enter_string(const XValue& caption, const XValue& left, const XValue& top,
                                     EnterStringResult start)
    : result(std::move(start)),
      caption_(caption.isText() ? caption.text() : QString()),
      left_(placedCoordinate(left)),
      top_(placedCoordinate(top)) {}

QString form_enter_string::caption() const {
    return caption_ + kHint;
}

void form_enter_string::Command1(const QString& boxText) {
    result.m_NewString = boxText;
    result.m_Flag_Select = true;
}

}  // namespace vorn::grids
