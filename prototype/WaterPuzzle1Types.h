#pragma once
// The prototype's own water types, apart from the game's WaterPuzzle::WaterLayer: an amount (an
// area in the bottle's local units) and the colour itself.
#include <vector>

#include "engine/core/Math.h"

namespace WaterPuzzle1 {

struct WaterLayer {
    float Amount = 0;
    engine::Color ColorIndex;  // a colour value, despite the name
    bool operator==(const WaterLayer&) const = default;
};

struct BottleData {
    std::vector<WaterLayer> WaterLayers;  // bottom first
    bool operator==(const BottleData&) const = default;
};

}  // namespace WaterPuzzle1
