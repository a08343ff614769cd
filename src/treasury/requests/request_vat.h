#pragma once

// The VAT of a cash expense request while it is computed from the rate: the VAT included in
// the request's sum, sum × rate / (100 + rate), rounded once half away from zero. The lines
// page and the header's rate box both show this one figure.

#include "platform/db/fixed.h"

#include <optional>

namespace vorn::treasury {

// The rate is in percent with two decimals, as Stavka_NDS stores it. Nothing for a rate of
// -100 or below: the sum would be divided by zero or the VAT would exceed the sum.
std::optional<Money> requestVat(Money sum, Money rate);

}  // namespace vorn::treasury
