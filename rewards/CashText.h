#pragma once
// How the reward pages write an amount of cash: two decimals, then the currency term.
#include <string>

namespace Rewards {

// 3.88 -> "3.88" + the term "idt_RMB" of the current language (" RMB" or "元").
std::string CashText(double rmb);
// The number alone, two decimals after rounding halves to even ("0.20", "12.35").
std::string CashNumber(double rmb);
// The cash pool as the HUD writes it, so the same figure reads the same on every page that shows
// it beside the HUD: "0" + the term, "12.5" + the term.
std::string PoolText(double rmb);

}  // namespace Rewards
