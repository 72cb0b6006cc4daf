#pragma once
// One level of any of the database's three level lists, and the older challenge asset type.
#include <string>
#include <vector>

#include "puzzle/BottleData.h"
#include "puzzle/PlayTypes.h"

namespace WaterPuzzle {

// Layers over all bottle entries whose amount, truncated toward zero, equals block (2.9 counts as 2).
int CountColorBlocks(const std::vector<WaterPuzzle::BottleData>& bottles, int block);

struct LevelData {
    int FullBottleCount = 2;
    int EmptyBottleCount = 2;
    int TwoColorBlockCount = 0;    // authoring note; GetRealColorBlockCount(2) is the truth
    int ThreeColorBlockCount = 0;  // authoring note; GetRealColorBlockCount(3) is the truth
    std::string Solution;          // free text, not read by the game
    std::vector<WaterPuzzle::BottleData> BottleData;
    RestrictType restrictType = RestrictType::None;
    ::PlayType playType = ::PlayType::Default;
    int steps = 0;
    int time = 0;
    int bottles = 0;
    bool isNormalChallenge = false;
    bool hasDividingWall = false;

    int GetRealColorBlockCount(int block) const { return CountColorBlocks(BottleData, block); }
    // Bottles on a fresh board, without any extra bottle.
    int BottleCount() const { return FullBottleCount + EmptyBottleCount; }

    bool operator==(const LevelData&) const = default;
};

// Whether the main page offers the extra bottle on this level: never on a tap level (its two
// walled rows need an even count) nor in a challenge that limits the bottles.
bool OffersExtraBottle(const LevelData& level, bool inChallenge);

// Same fields as LevelData without playType, isNormalChallenge and hasDividingWall. The game keeps
// all its lists as LevelData; this type exists for authoring tools.
struct ChallengeLevelData {
    int FullBottleCount = 2;
    int EmptyBottleCount = 2;
    int TwoColorBlockCount = 0;
    int ThreeColorBlockCount = 0;
    std::string Solution;
    std::vector<WaterPuzzle::BottleData> BottleData;
    RestrictType restrictType = RestrictType::None;
    int steps = 0;
    int time = 0;
    int bottles = 0;

    int GetRealColorBlockCount(int block) const { return CountColorBlocks(BottleData, block); }

    bool operator==(const ChallengeLevelData&) const = default;
};

}  // namespace WaterPuzzle
