#pragma once
// Enumerations of the level data, stored in content as their integer values.
#include <cstdint>

// What kind of level a main level is; only HideColor and Tap change what the game shows.
enum class PlayType : std::int32_t { Default = 0, HideColor = 1, Lock = 2, Tap = 3 };

// What a challenge reward grants.
enum class RewardType : std::int32_t { Bottle = 0, UndoTime = 1, BottleSkin = 2, Background = 3 };

namespace WaterPuzzle {

enum class BottleType : std::int32_t { Normal = 0, Lock = 1, Tap = 2 };

// The restriction of a challenge level.
enum class RestrictType : std::int32_t { Time = 0, Steps = 1, Bottles = 2, None = 3 };

}  // namespace WaterPuzzle
