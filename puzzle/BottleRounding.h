#pragma once
#include <cmath>

namespace WaterPuzzle {
// Layer amounts drift by fractions of a unit during timed flows; pours move whole units, rounded
// half to even (2.5 -> 2, 3.5 -> 4), as the board has always done.
inline float RoundHalfEven(float amount) { return std::nearbyint(amount); }
}  // namespace WaterPuzzle
