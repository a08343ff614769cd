#pragma once

// An amount as a user typed it into a Treasury document's box: blanks, points or commas may
// group its thousands and the last lone comma or point marks its kopecks ("1.234,56"). It is
// taken whole or not at all: a third decimal, a letter, groups by points or commas not of
// three or a number beyond what an amount holds gives nothing, so that the window can say so
// rather than round, cut or reread it. Blanks are passed over wherever they stand, as the
// masked boxes show them ("12 34" is 1234). An empty box is zero.

#include "platform/db/fixed.h"

#include <QString>

#include <optional>

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text);

}  // namespace vorn::treasury
