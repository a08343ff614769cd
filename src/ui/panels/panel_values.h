#pragma once

// How the panels read the loosely typed arguments their hosts pass.

#include "shell/services/xvalue.h"

namespace vorn::panels {

using shell::XValue;

// A number as the panels' operations accept one: a plain number or an amount.
inline bool isNumeric(const XValue& v) {
    return v.isNumber() || v.kind() == XValue::Kind::Money;
}

}  // namespace vorn::panels
