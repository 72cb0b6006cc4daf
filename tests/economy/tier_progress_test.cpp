// Progress toward the withdrawal tiers and which tier can be withdrawn, from the counted videos.
#include <gtest/gtest.h>

#include <vector>

#include "economy/TierProgress.h"

namespace {

std::vector<CashRuleData> Tiers(std::initializer_list<int> videoCounts) {
    std::vector<CashRuleData> tiers;
    for (int count : videoCounts) tiers.push_back(CashRuleData{0, 30, 0, count, 0});
    return tiers;
}

TEST(TierProgressTest, EachTierCountsOnlyTheVideosSinceTheOneBefore) {
    const auto tiers = Tiers({3, 14, 20});
    struct Case {
        int tier, videos;
        float fraction;
        int percent;
    };
    for (const Case& c : {Case{0, 0, 0.0f, 0}, Case{0, 2, 2.0f / 3.0f, 66}, Case{0, 3, 1.0f, 100}, Case{1, 5, 2.0f / 11.0f, 18},
                          Case{1, 14, 1.0f, 100}, Case{2, 17, 0.5f, 50}, Case{1, 2, 0.0f, 0}}) {
        SCOPED_TRACE(::testing::Message() << "tier " << c.tier << " videos " << c.videos);
        EXPECT_FLOAT_EQ(Economy::TierFraction(tiers, c.tier, c.videos), c.fraction);
        EXPECT_EQ(Economy::TierPercent(Economy::TierFraction(tiers, c.tier, c.videos)), c.percent);
    }
    // Outside the list: nothing, never a crash.
    EXPECT_EQ(Economy::TierFraction(tiers, 3, 99), 0.0f);
    EXPECT_EQ(Economy::TierFraction(tiers, -1, 99), 0.0f);
}

TEST(TierProgressTest, TiersWithTheSameCountAreReachedTogether) {
    const auto tiers = Tiers({3, 14, 14});
    EXPECT_FLOAT_EQ(Economy::TierFraction(tiers, 2, 14), 1.0f);
    EXPECT_EQ(Economy::CurrentTier(tiers, 14), -1);  // every tier reached: none is current
    EXPECT_EQ(Economy::CurrentTier(tiers, 13), 1);
    EXPECT_EQ(Economy::CurrentTier(tiers, 0), 0);
    EXPECT_EQ(Economy::CurrentTier({}, 0), -1);
}

TEST(TierProgressTest, OnlyAReachedTierNotYetWithdrawnCanBeWithdrawn) {
    const auto tiers = Tiers({3, 14});
    EXPECT_FALSE(Economy::TierWithdrawable(tiers, 0, 2, {false, false}));   // one video short
    EXPECT_TRUE(Economy::TierWithdrawable(tiers, 0, 3, {false, false}));
    EXPECT_FALSE(Economy::TierWithdrawable(tiers, 0, 3, {true, false}));    // already withdrawn
    EXPECT_FALSE(Economy::TierWithdrawable(tiers, 1, 14, {true}));          // its flag is missing
    EXPECT_FALSE(Economy::TierWithdrawable(tiers, 2, 99, {false, false, false}));  // no such tier
}

}  // namespace
