#include "pagekit/CashText.h"

#include <cstdio>

#include "flow/services/Loc.h"
#include "flow/services/MoneyRounding.h"

namespace Rewards {

std::string CashNumber(double rmb) {
    double rounded = RoundToDecimals(rmb, 2);
    if (rounded == 0) rounded = 0;  // never "-0.00"
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return text;
}

std::string CashText(double rmb) { return CashNumber(rmb) + Loc::Get("idt_RMB"); }

}  // namespace Rewards
