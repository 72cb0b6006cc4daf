#pragma once
// How every page but the HUD writes an amount of cash: two decimals, then the currency term, so
// a tier, a pool and a record of the same amount read alike.
#include <string>

namespace Rewards {

// 3.88 -> "3.88" + the term "idt_RMB" of the current language (" RMB" or "元").
std::string CashText(double rmb);
// The number alone, two decimals after rounding halves to even ("0.20", "12.35").
std::string CashNumber(double rmb);

}  // namespace Rewards
