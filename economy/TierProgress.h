#pragma once
// How far the counted rewarded videos have come toward each withdrawal tier, and whether a tier
// can be withdrawn. Tier video counts are cumulative: tier i is reached at L(i) videos, and its
// bar measures only the videos since tier i - 1.
#include <cstddef>
#include <vector>

#include "puzzle/ContentEntries.h"

namespace Economy {

// Progress toward tier `tier` with `videos` counted, in single precision as the bars show it;
// 1 or more when reached. Two tiers with the same count leave no span: reached with the one before.
float TierFraction(const std::vector<CashRuleData>& tiers, int tier, int videos);
// Reached: the counted videos have come to the tier's cumulative count.
bool TierReached(const std::vector<CashRuleData>& tiers, int tier, int videos);
// The first tier not yet reached; -1 when every tier is (or there is none).
int CurrentTier(const std::vector<CashRuleData>& tiers, int videos);
// Reached and not yet withdrawn. A tier without its withdrawn flag (a list shorter than the tiers)
// is not offered: its state is unknown until the server's history rebuilds the list.
bool TierWithdrawable(const std::vector<CashRuleData>& tiers, int tier, int videos, const std::vector<bool>& withdrawn);
// Whole percent shown beside a bar: truncated toward zero, at most 100.
int TierPercent(float fraction);

}  // namespace Economy
