#include "treasury/records/typed_amount.h"

#include <gtest/gtest.h>

namespace vorn::treasury {
namespace {

TEST(TypedAmount, TakesAnAmountAsItWasMeantOrNothing) {
    const struct {
        const char* typed;
        std::optional<Money> taken;
    } cases[] = {
        {"", Money()},
        {"  ", Money()},
        {"1234,56", Money::fromUnits(123456)},
        {"1234.5", Money::fromUnits(123450)},
        {"1 234,56", Money::fromUnits(123456)},
        // Digit groups marked by the point, the comma then standing for the kopecks, as the
        // program's other amount boxes read them.
        {"1.234,56", Money::fromUnits(123456)},
        {"1,234.56", Money::fromUnits(123456)},
        {"1.234.567", Money::fromUnits(123456700)},
        {"-15,00", Money::fromUnits(-1500)},
        {"9999999999999,99", Money::fromUnits(999999999999999)},
        // Refused whole, never cut or rounded.
        {"12,345", std::nullopt},
        {"10000000000000", std::nullopt},
        {"12a5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.23.45", std::nullopt},
        {"12-", std::nullopt},
        // A minus alone is no amount, not zero.
        {"-", std::nullopt},
        {" - ", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typedAmount(QString::fromUtf8(c.typed)), c.taken) << c.typed;
    }
}

}  // namespace
}  // namespace vorn::treasury
