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
// Login days count start-ups on another day of the month, not days: ten start-ups a day for
// 27 years. Each one opens a paid challenge, so a made-up count must not open thousands.
inline constexpr int kMaxDayCounter = 99999;
// Undo uses in stock; rewards add to it, so it stays far below where a sum overflows.
inline constexpr int kMaxUndoTimes = 99999;
// Skipped envelopes; every skip adds one.
inline constexpr int kMaxSkipCount = 999999;
// RMB: far more than every level and challenge pays, and small enough for cents to stay exact.
inline constexpr double kMaxCashPool = 1000000.0;

// Changes what is out of range and returns one line per change, saying what it was and is now:
// - MaxCurLevelIndex (levels passed) below 0 becomes 0, above the limit the limit;
// - CurLevelIndex outside 0..limit becomes the level after those passed (MaxCurLevelIndex), so a
//   broken index neither replays the first level (and its envelope) nor runs up to overflow;
// - SpeedUpScale other than 1 or 2 becomes 1 (a negative or zero scale stops the game);
// - totalADNum (rewarded videos watched) below 0 becomes 0, above the limit the limit;
// - CoinCount, UndoTimes, BottleAmount below 0 become 0, above their caps the cap;
// - CashPool not a number, infinite or above its limit becomes 0: it is no amount the game paid,
//   and cash must never be made up (below 0 the record already stores 0);
// - LeftTime not a number, infinite or below 0 becomes 0;
// - RedEnvelopeInterval below 1 becomes what the skips give: 2, or 4 after two skips;
// - SkipRedEnvelopeCount, NormalChallengeIndex, skipLevelCount below 0 become 0, above their
//   limits the limit;
// - GETRewardTimes (challenges won, also the next one's index: a negative one indexes before
//   the challenge board's slots) below 0 becomes 0, loginDayNum below 1 becomes 1, both above the
//   day limit the limit.
std::vector<std::string> Apply(RecordData& record);

}  // namespace RecordLoadRange
