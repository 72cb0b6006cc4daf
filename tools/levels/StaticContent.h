#pragma once
// Everything of the puzzle database that is not a level: palette, board tuning values, shop
// items with their sprite file names, withdrawal tiers and the challenge tables.
#include "puzzle/PuzzleDatabase.h"

namespace WaterLevels {

inline constexpr int kShopItems = 6;          // the shop shows six tiles per kind
inline constexpr int kNormalChallenges = 9;   // rows of the normal-challenge ladder
inline constexpr int kChallengeRewards = 14;  // two weeks of the sign-in ladder

// 1-based level numbers at which each normal challenge unlocks. The ladder button works from
// level 10, so the first challenge unlocks there.
const std::vector<int>& NormalChallengeUnlockLevels();

// Fills every non-level field of the database.
void FillTables(WaterPuzzle::PuzzleDatabase& database);

}  // namespace WaterLevels
