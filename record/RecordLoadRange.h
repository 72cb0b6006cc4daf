#pragma once
// Values a save file can hold that the game cannot play with: brought into range when the save
// is loaded, the way the record already caps coins and extra bottles.
#include <string>
#include <vector>

#include "record/RecordData.h"

namespace RecordLoadRange {

// Far beyond any real play (a level a minute for two years), far below where "+ 1" overflows.
inline constexpr int kMaxLevelCounter = 999999;
inline constexpr int kMaxVideoCount = 999999;

// Changes what is out of range and returns one line per change, saying what it was and is now:
// - MaxCurLevelIndex (levels passed) below 0 becomes 0, above the limit the limit;
// - CurLevelIndex outside 0..limit becomes the level after those passed (MaxCurLevelIndex), so a
//   broken index neither replays the first level (and its envelope) nor runs up to overflow;
// - SpeedUpScale other than 1 or 2 becomes 1 (a negative or zero scale stops the game);
// - totalADNum (rewarded videos watched) below 0 becomes 0, above the limit the limit.
std::vector<std::string> Apply(RecordData& record);

}  // namespace RecordLoadRange
