#pragma once
// One run of one colour in a bottle.
#include <cstdint>
#include <string>

namespace WaterPuzzle {

struct WaterLayer {
    float Amount = 0;             // units of water, greater than 0 in level data
    std::int32_t ColorIndex = 0;  // index into the database's Palette

    constexpr WaterLayer() = default;
    constexpr WaterLayer(float amount, std::int32_t colorIndex) : Amount(amount), ColorIndex(colorIndex) {}

    constexpr bool operator==(const WaterLayer&) const = default;

    // Log form: "Amount: 1.5 Color: 3" (shortest decimal form of the amount).
    std::string ToString() const;
};

}  // namespace WaterPuzzle
