#include "puzzle/LevelData.h"

namespace WaterPuzzle {

int CountColorBlocks(const std::vector<WaterPuzzle::BottleData>& bottles, int block) {
    int count = 0;
    for (const auto& bottle : bottles)
        for (const auto& layer : bottle.WaterLayers)
            if (static_cast<int>(layer.Amount) == block) ++count;
    return count;
}

bool OffersExtraBottle(const LevelData& level, bool inChallenge) {
    if (level.playType == ::PlayType::Tap) return false;
    return !(inChallenge && level.restrictType == RestrictType::Bottles);
}

}  // namespace WaterPuzzle
