/*
 * Checks that the VAT contained in a sum is sum * rate / (100 + rate), rounded once to hundredths
 * with halves going away from zero, and that rates which leave no positive divisor are refused.
 */
#include "treasury/requests/request_vat.h"

#include <gtest/gtest.h>

namespace vorn::treasury {
namespace {

Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

TEST(RequestVat, IsTheRatesPartOfTheSumRoundedOnce) {
    const struct {
        const char* sum;
        const char* rate;
        const char* vat;
    } cases[] = {
        {"600.00", "20", "100.00"},   {"1500.50", "20", "250.08"},  // 250.0833...
        {"1500.00", "20", "250.00"},  {"0.00", "20", "0.00"},        {"600.00", "0", "0.00"},
        {"1180.00", "18", "180.00"},  {"0.42", "10", "0.04"},   // 0.03818...
        {"-600.00", "20", "-100.00"}, {"0.07", "100", "0.04"},  // 0.035 away from zero
        {"-0.07", "100", "-0.04"},    {"1185.00", "18.5", "185.00"}, {"1.05", "5", "0.05"},
    };
    for (const auto& c : cases) {
        const auto vat = requestVat(money(c.sum), money(c.rate));
        // Stops the test before the dereference below if no value came back.
        ASSERT_TRUE(vat) << c.sum << " " << c.rate;
        EXPECT_EQ(vat->toString().toStdString(), c.vat) << c.sum << " at " << c.rate;
    }
}

TEST(RequestVat, RefusesARateOfMinusHundredOrBelow) {
    EXPECT_FALSE(requestVat(money("600.00"), money("-100")));
    EXPECT_FALSE(requestVat(money("600.00"), money("-150")));
    // Just above the limit the divisor is 0.01, so 600 * -99.99 / 0.01 gives -5999400.
    EXPECT_EQ(requestVat(money("600.00"), money("-99.99"))->toString(), "-5999400.00");
}

}  // namespace
}  // namespace vorn::treasury
