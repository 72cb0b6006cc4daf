#pragma once
// The plan of every level of the three lists: how many colours, how messy, which kind, which
// restriction. Difficulty rises slowly over the main levels with an easier level every tenth;
// hidden colours, locked bottles and tap levels come in after the first levels and recur.
#include "tools/levels/LevelPlan.h"

namespace WaterLevels {

// First main level index of each special kind (0-based).
inline constexpr int kFirstTapLevel = 14;       // after the first normal challenge (level 10) taught taps
inline constexpr int kFirstHiddenLevel = 20;
inline constexpr int kFirstLockedLevel = 35;

LevelPlan MainLevelPlan(int index);
LevelPlan ChallengeLevelPlan(int index);
LevelPlan NormalChallengePlan(int index);

}  // namespace WaterLevels
