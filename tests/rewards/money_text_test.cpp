// Rounding and writing of cash amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flow/services/Loc.h"
#include "pagekit/CashText.h"
#include "flow/services/MoneyRounding.h"
#include "tests/support/CleanSlate.h"

namespace {

// Pins the rounding of cash amounts and the text built from them. A table of values goes through
// RoundToDecimals, where a half goes to the even neighbour: 0.125 scales to 12.5 and gives 0.12,
// while 0.375 scales to 37.5 and gives 0.38. Values without usable decimals and the finished texts
// have tests of their own.
struct RoundCase {
    double value;
    int decimals;
    double rounded;
};

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimalsTest, RoundsHalvesToEven) {
    EXPECT_DOUBLE_EQ(Rewards::RoundToDecimals(GetParam().value, GetParam().decimals), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToDecimalsTest,
                         ::testing::Values(RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{2.5, 0, 2},
                                           RoundCase{3.5, 0, 4}, RoundCase{-2.5, 0, -2}, RoundCase{-0.375, 2, -0.38},
                                           // Scaled just under a half: down; scaled onto the half: even.
                                           RoundCase{0.285, 2, 0.28}, RoundCase{2.675, 2, 2.68},
                                           RoundCase{0.0135, 2, 0.01},
                                           RoundCase{0.0175, 2, 0.02}, RoundCase{0.194, 2, 0.19},
                                           RoundCase{1.23456, 4, 1.2346}, RoundCase{7, 2, 7}));

TEST(RoundToDecimals, LeavesWhatCannotCarryDecimalsAlone) {
    // Doubles of this size have no fractional part left, so the value must come back as it was.
    EXPECT_DOUBLE_EQ(Rewards::RoundToDecimals(1e17, 2), 1e17);
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(Rewards::RoundToDecimals(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(Rewards::RoundToDecimals(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

TEST(CashText, TwoDecimalsThenTheCurrencyTerm) {
    testsupport::CleanSlate();
    // Looked up instead of written out, so the test does not depend on the language in use.
    const std::string rmb = Loc::Get("idt_RMB");
    EXPECT_EQ(Rewards::CashText(3.88), "3.88" + rmb);
    EXPECT_EQ(Rewards::CashText(0.2), "0.20" + rmb);
    EXPECT_EQ(Rewards::CashText(0), "0.00" + rmb);
    EXPECT_EQ(Rewards::CashNumber(0.125), "0.12");
    EXPECT_EQ(Rewards::CashNumber(12.345678), "12.35");
    // Rounding -0.001 gives a negative zero, which must not show up as "-0.00".
    EXPECT_EQ(Rewards::CashNumber(-0.001), "0.00");
}

}  // namespace
