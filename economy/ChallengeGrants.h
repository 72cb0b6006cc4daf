#pragma once
// The seven-day ladder's grants. A won challenge level pays its item and its whole-RMB envelope
// with the win; a rewarded video watched on the settlement afterwards pays the bonus that makes
// the claim doubled. Both are applied here and saved by the caller in the same frame.
#include <cstddef>
#include <string>

#include "puzzle/ContentEntries.h"
#include "record/RecordData.h"

namespace WaterPuzzle {
class PuzzleDatabase;
}

namespace Economy {

// The ladder has one challenge a day for seven days. Its reward entries 0-6 serve the first week
// and 7-13 the later ones; its envelope table has one slot a day.
inline constexpr int kLadderDays = 7;
inline constexpr std::size_t kRewardEntries = 2 * kLadderDays;
inline constexpr std::size_t kEnvelopeSlots = kLadderDays;

struct ChallengeGrant {
    ChallengeRewardData reward;
    int envelope = 0;  // whole RMB
    // The item's name for a skin or background reward ("" when the index is outside the list).
    std::string itemName;
};

// What challenge level `index` pays: reward entry index mod 14 (of the first 14), envelope slot
// index mod 7 (of the first 7).
ChallengeGrant ChallengeGrantFor(const WaterPuzzle::PuzzleDatabase& db, int index);
// Skins and backgrounds are granted once; the video bonus applies to counts and cash only.
bool Doubles(const ChallengeGrant& grant);

// The win: one more challenge taken, the item and the envelope once. A skin or background is
// unlocked and selected.
void PayChallengeWin(RecordData& record, const ChallengeGrant& grant);
// The video on the settlement: the video counted, the item's count (doubleReward - 1) more times
// and the envelope once more. Returns the extra cash.
int PayChallengeVideoBonus(RecordData& record, const ChallengeGrant& grant, int doubleReward);

}  // namespace Economy
