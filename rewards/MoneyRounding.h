#pragma once
// Cash amounts are drawn and paid in whole hundredths, rounded halves to even the way the
// economy was tuned: 0.125 -> 0.12, 0.375 -> 0.38.
namespace Rewards {

// value rounded to `decimals` places (0 to 15), halves to even. The value is scaled by the power
// of ten first, so an amount whose binary form lies just below a half rounds down (2.675 ->
// 2.67). Values too large to carry decimals, infinities and NaN come back unchanged.
double RoundToDecimals(double value, int decimals);

}  // namespace Rewards
