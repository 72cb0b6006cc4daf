#pragma once
// Cash amounts are drawn and paid in whole hundredths, rounded halves to even the way the
// economy was tuned: 0.125 -> 0.12, 0.375 -> 0.38.
#include <string>

namespace Rewards {

// value rounded to `decimals` places (0 to 15), halves to even. The value is scaled by the power
// of ten first and the scaled value decides: 0.285 scales to just under 28.5 and rounds down to
// 0.28, 2.675 scales to exactly 267.5 and goes to the even 2.68. Values too large to carry
// decimals, infinities and NaN come back unchanged.
double RoundToDecimals(double value, int decimals);

// The amount as the HUD shows it: two decimals after rounding, then no trailing zeros ("3",
// "12.5", "0.12"); never "-0".
std::string ShortestAmount(double value);

}  // namespace Rewards
