#pragma once
// What a won level pays, applied to the record in one step. The caller saves right after: the
// pages that follow only show what was committed here, so quitting at any moment after the win
// neither loses a reward nor lets the level pay again.
#include "record/RecordData.h"

namespace Economy {

// The envelope the very first level and the first normal challenge always pay (no video, no skip).
inline constexpr double kFixedEnvelope = 3.88;

// Cash into the pool; a rewarded video counted with it when it was paid by one (or stands for one).
void CreditEnvelope(RecordData& record, double amount, bool countsVideo);

// A main level won: the settle page's coins. The very first level also pays its fixed envelope
// and counts it as a video. Returns the envelope paid (0 after any other level).
double PayMainLevelWin(RecordData& record, int coins, bool firstLevel);

// A normal challenge won: its reward, once per challenge (coins, or for challenge 0 the fixed
// envelope counted as a video plus the settle page's coins). Returns the coins paid by the
// challenge itself (0 when its reward was taken before, or for challenge 0).
int PayNormalChallengeWin(RecordData& record, int challengeIndex, int settleCoins);
// The coins normal challenge `index` pays: 500 more per challenge, at most 2000.
int NormalChallengeCoins(int index);
// Challenge 0 pays through the red envelope page and then the settle page.
inline bool PaysThroughEnvelope(int challengeIndex) { return challengeIndex == 0; }

}  // namespace Economy
