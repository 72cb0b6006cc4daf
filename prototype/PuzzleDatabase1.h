#pragma once
// The prototype's puzzle asset: arrangements of bottles, the first of which the prototype shows.
#include <vector>

#include "prototype/WaterPuzzle1Types.h"

namespace WaterPuzzle1 {

struct PuzzleData {
    std::vector<BottleData> bottleDatas;
};

struct PuzzleDatabase1 {
    std::vector<PuzzleData> datas;
};

}  // namespace WaterPuzzle1
