/*
 * Rounds cash amounts by scaling, flooring and inspecting the fraction; ShortestAmount builds its
 * display text on that result.
 */
#include "flow/services/MoneyRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Rewards {

double RoundToDecimals(double value, int decimals) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // From 2^53, about 9e15, doubles have no fractional part, so values this large have nothing to
    // round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double power = kPowers[std::clamp(decimals, 0, 15)];
    const double scaled = value * power;
    // floor goes down for negatives too, keeping the fraction from 0 up to 1: -0.125 scales to
    // -12.5, floors to the odd -13 and ends as -0.12.
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Written out rather than left to the floating-point rounding mode, which a library may change.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole / power;
}

}  // namespace Rewards

std::string Rewards::ShortestAmount(double value) {
    double rounded = RoundToDecimals(value, 2);
    // Negative zero also equals 0, so this swaps it for plain zero and no minus sign is printed.
    if (rounded == 0) rounded = 0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", rounded);
    std::string number = digits;
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') number.pop_back();
    }
    return number;
}
