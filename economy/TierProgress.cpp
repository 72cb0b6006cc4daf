#include "economy/TierProgress.h"

#include <algorithm>

namespace Economy {
namespace {

bool InRange(const std::vector<CashRuleData>& tiers, int tier) {
    return tier >= 0 && static_cast<std::size_t>(tier) < tiers.size();
}

int Limit(const std::vector<CashRuleData>& tiers, int tier) { return tiers[static_cast<std::size_t>(tier)].videonumlimiit; }

}  // namespace

float TierFraction(const std::vector<CashRuleData>& tiers, int tier, int videos) {
    if (!InRange(tiers, tier)) return 0;
    const int done = tier > 0 ? videos - Limit(tiers, tier - 1) : videos;
    const int span = tier > 0 ? Limit(tiers, tier) - Limit(tiers, tier - 1) : Limit(tiers, 0);
    if (span <= 0) return done >= 0 ? 1.0f : 0.0f;
    return std::max(0.0f, static_cast<float>(done) / static_cast<float>(span));
}

bool TierReached(const std::vector<CashRuleData>& tiers, int tier, int videos) {
    return InRange(tiers, tier) && videos >= Limit(tiers, tier);
}

int CurrentTier(const std::vector<CashRuleData>& tiers, int videos) {
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (videos < tiers[i].videonumlimiit) return static_cast<int>(i);
    return -1;
}

bool TierWithdrawable(const std::vector<CashRuleData>& tiers, int tier, int videos, const std::vector<bool>& withdrawn) {
    if (!TierReached(tiers, tier, videos)) return false;
    const auto i = static_cast<std::size_t>(tier);
    return i < withdrawn.size() && !withdrawn[i];
}

int TierPercent(float fraction) { return std::clamp(static_cast<int>(fraction * 100.0f), 0, 100); }

}  // namespace Economy
