#include "treasury/records/typed_amount.h"

#include "ui/controls/number_mask.h"

namespace vorn::treasury {

std::optional<Money> typedAmount(const QString& text) {
    // Thirteen whole places, as the documents' amount columns hold, read by the program's one
    // reader of typed numbers.
    return controls::typedMoney(text);
}

}  // namespace vorn::treasury
