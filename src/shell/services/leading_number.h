#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {

// The value of a number as a code or a number field holds it: the whole number with which the
// text begins after leading blanks, 0 when it begins otherwise ("12", "12а" and "12/1" are all
// 12). Nothing when the digits are too many to be counted on.
std::optional<std::int64_t> leadingNumber(const QString& text);

}  // namespace vorn::shell
