#pragma once
// What a record left by a kill or a quit may look like after an earlier one: the checks a flow's
// saves (and every frame's record, which is what the quit path writes) must pass in order.
#include <string>

#include "record/RecordData.h"

namespace WaterPuzzle {
class PuzzleDatabase;
}

namespace testsupport {

// "" when `next` may follow `prev`; otherwise every rule it breaks, one a line:
// - progress (main levels passed, challenge days taken, normal challenges played, reward flags,
//   withdrawn tiers, unlocked items, counted videos) never goes back;
// - the cash pool goes down only by the tiers withdrawn in the same step, coins only by a purchase
//   (an item unlocked in the same step);
// - no reward without what it pays: a challenge day taken brings its envelope and its item, a
//   normal challenge's flag its coins (or, for challenge 0, its envelope and video), a main level
//   passed its coins (a skipped one nothing).
std::string CheckFollows(const RecordData& prev, const RecordData& next, const WaterPuzzle::PuzzleDatabase& db,
                         int levelCoins);

}  // namespace testsupport
