#pragma once

// An amount as a user typed it into a Treasury document's box: blanks, points or commas may
// group its thousands and the last lone comma or point marks its kopecks ("1.234,56"). It is
// taken whole or not at all: a third decimal, a letter, groups not of three or a number
// beyond what an amount holds gives nothing, so that the window can say so rather than
// round, cut or reread it. An empty box is zero.

#include "platform/db/fixed.h"

#include <QString>

#include <optional>

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text);

}  // namespace vorn::treasury
