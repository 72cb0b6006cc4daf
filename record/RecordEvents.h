#pragma once
// What the saved record announces when its counters change; pages refresh themselves from these.
#include "flow/core/Event.h"

namespace Events {
// MaxCurLevelIndex (the count of levels passed), set with CurLevelIndex.
inline constexpr Event<int> OnLevelUpdate{"OnLevelUpdate"};
// The coin count as stored (capped), then the same count on OnFirstGuideUpdate.
inline constexpr Event<int> OnCoinUpdate{"OnCoinUpdate"};
// The uncapped difference a coin change asked for (analytics).
inline constexpr Event<int> OnCoinChange{"OnCoinChange"};
// The cash pool as stored, never below 0.
inline constexpr Event<double> OnCashUpdate{"OnCashUpdate"};
// Raised by the coin setter and, on the first level, by the board after each tap (the count of
// earlier taps); the guide and the shop listen.
inline constexpr Event<int> OnFirstGuideUpdate{"OnFirstGuideUpdate"};
}  // namespace Events
