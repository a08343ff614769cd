#pragma once

// The values of one record given by field name, put in the order of a layout line. A writer
// that names its values once serves every version whose line holds them: a field a version
// lacks is simply not asked for, and a version that adds one finds it by its name.

#include "shell/services/xvalue.h"
#include "treasury/engine/record_layouts.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vorn::treasury {

using NamedValues = QHash<QString, shell::XValue>;

// The values of the line's fields in its order; a field without a value is an empty text.
std::vector<shell::XValue> valuesInLineOrder(const LayoutLine& line, const NamedValues& values);

}  // namespace vorn::treasury
