#pragma once

// An amount as a user typed it into a Treasury document's box: blanks may group its
// thousands and the comma or the point marks its kopecks. It is taken whole or not at all: a
// third decimal, a letter or a number beyond what an amount holds gives nothing, so that
// the window can say so rather than round or cut it. An empty box is zero.

#include "platform/db/fixed.h"

#include <QString>

#include <optional>

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text);

}  // namespace vorn::treasury
