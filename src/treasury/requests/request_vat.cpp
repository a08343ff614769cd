#include "treasury/requests/request_vat.h"

namespace vorn::treasury {

std::optional<Money> requestVat(Money sum, Money rate) {
    const Money hundred = Money::fromWhole(100);
    if (rate <= -hundred) {
        return std::nullopt;
    }
    // The product is kept wide, at four decimals, so that only the quotient is rounded.
    return divide<2>(multiply<4>(sum, rate), hundred + rate);
}

}  // namespace vorn::treasury
