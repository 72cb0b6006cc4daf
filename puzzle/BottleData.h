#pragma once
// One filled bottle of a level. Layers are listed from the surface down: element 0 is the top;
// the board reverses them when it fills a bottle.
#include <vector>

#include "puzzle/PlayTypes.h"
#include "puzzle/WaterLayer.h"

namespace WaterPuzzle {

struct BottleData {
    std::vector<WaterLayer> WaterLayers;
    BottleType bottleType = BottleType::Normal;

    bool operator==(const BottleData&) const = default;
};

}  // namespace WaterPuzzle
