#pragma once
// Colour distances as people see them: CIELAB and CIEDE2000, and the look of a colour to someone
// with protanopia, deuteranopia or tritanopia (full-severity matrices of Machado, Oliveira and
// Fernandes, 2009, applied in linear RGB).
#include <array>

#include "engine/core/Math.h"

namespace WaterLevels {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};
const char* ToString(Vision vision);

struct Lab {
    double L = 0, a = 0, b = 0;
};

// sRGB colour (alpha ignored) as seen with the given vision, in CIELAB (D65).
Lab SeenAs(const engine::Color& color, Vision vision);
double DeltaE2000(const Lab& x, const Lab& y);

}  // namespace WaterLevels
