#pragma once

// The arguments a Treasury editor is opened with by name.

#include <QVariant>

namespace vorn::treasury {

// Whether an argument is a number (a key, a kind): the editors count anything else as no key.
bool isNumberArgument(const QVariant& v);

}  // namespace vorn::treasury
