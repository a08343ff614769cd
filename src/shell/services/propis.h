#pragma once

// Amounts and quantities in Russian words, as printed documents state them beside the
// figures.

#include "platform/db/fixed.h"

#include <QString>

namespace vorn::shell {

// The amount in roubles and kopecks, first letter capital: "Одна тысяча один рубль 02
// копейки". Whole roubles get "00 копеек" only with `kopecks`. Below zero the text of the
// absolute amount follows "Минус".
QString propis(vorn::Money amount, bool kopecks = false);

// The quantity in words ("Две целых Пять десятых"), or with `digits` in figures without
// trailing zeros ("2.5"). Below zero the text follows "Минус", or the figures "-".
QString propis_1c(vorn::Quantity quantity, bool digits = false);

}  // namespace vorn::shell
