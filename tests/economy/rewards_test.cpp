// What wins, videos and withdrawals apply to the record: each once, whole, with its rules.
#include <gtest/gtest.h>

#include "economy/ChallengeGrants.h"
#include "economy/LevelRewards.h"
#include "economy/Purchases.h"
#include "economy/Withdrawal.h"
#include "puzzle/PuzzleDatabase.h"

namespace {

WaterPuzzle::PuzzleDatabase Ladder() {
    WaterPuzzle::PuzzleDatabase db;
    db.challengeRewardDatas = {{RewardType::Bottle, 2}, {RewardType::UndoTime, 3}, {RewardType::BottleSkin, 1},
                               {RewardType::Background, 0}, {RewardType::BottleSkin, 9}};
    db.challengeRedEnvelope = {1, 2, 1, 2, 1, 1, 8};
    db.Skins.resize(2);
    db.Skins[1].Name = "Skin1";
    db.BackGrounds.resize(1);
    db.BackGrounds[0].Name = "Bg0";
    return db;
}

TEST(LevelRewardsTest, AMainWinPaysItsCoinsAndTheFirstLevelItsFixedEnvelope) {
    RecordData record;
    record.SetCashPool(1.0);
    EXPECT_DOUBLE_EQ(Economy::PayMainLevelWin(record, 500, false), 0.0);
    EXPECT_EQ(record.CoinCount(), 500);
    EXPECT_DOUBLE_EQ(record.CashPool(), 1.0);
    EXPECT_EQ(record.totalADNum, 0);

    EXPECT_DOUBLE_EQ(Economy::PayMainLevelWin(record, 500, true), 3.88);
    EXPECT_EQ(record.CoinCount(), 1000);
    EXPECT_DOUBLE_EQ(record.CashPool(), 4.88);
    EXPECT_EQ(record.totalADNum, 1);  // the fixed envelope stands for a video
}

TEST(LevelRewardsTest, ANormalChallengePaysItsRewardOnce) {
    struct Case {
        int index, coins;
    };
    for (const Case& c : {Case{1, 1000}, Case{2, 1500}, Case{3, 2000}, Case{8, 2000}}) {
        SCOPED_TRACE(c.index);
        RecordData record;
        EXPECT_EQ(Economy::PayNormalChallengeWin(record, c.index, 500), c.coins);
        EXPECT_EQ(record.CoinCount(), c.coins);
        EXPECT_TRUE(record.IsRewardGot(c.index));
        EXPECT_EQ(Economy::PayNormalChallengeWin(record, c.index, 500), 0);  // won again: nothing
        EXPECT_EQ(record.CoinCount(), c.coins);
        EXPECT_EQ(record.NormalChallengeIndex, 2);
    }
    // Challenge 0 pays its envelope (a video) and the settle page's coins.
    RecordData first;
    EXPECT_EQ(Economy::PayNormalChallengeWin(first, 0, 500), 0);
    EXPECT_TRUE(first.IsRewardGot(0));
    EXPECT_DOUBLE_EQ(first.CashPool(), 3.88);
    EXPECT_EQ(first.totalADNum, 1);
    EXPECT_EQ(first.CoinCount(), 500);
}

TEST(ChallengeGrantsTest, AWinPaysOnceAndTheVideoDoublesCountsAndCash) {
    const auto db = Ladder();
    struct Case {
        int day;
        int bottles, undo;  // after the win
        int bottlesDoubled, undoDoubled;
        double cash, cashDoubled;
    };
    for (const Case& c : {Case{0, 2, 5, 4, 5, 1, 2}, Case{1, 0, 8, 0, 11, 2, 4}, Case{6, 0, 8, 0, 11, 8, 16}}) {
        SCOPED_TRACE(c.day);
        RecordData record;
        record.SetBottleAmount(0);
        const Economy::ChallengeGrant grant = Economy::ChallengeGrantFor(db, c.day);
        Economy::PayChallengeWin(record, grant);
        EXPECT_EQ(record.GETRewardTimes, 1);
        EXPECT_EQ(record.BottleAmount(), c.bottles);
        EXPECT_EQ(record.UndoTimes(), c.undo);
        EXPECT_DOUBLE_EQ(record.CashPool(), c.cash);
        Economy::PayChallengeVideoBonus(record, grant, 2);
        EXPECT_EQ(record.BottleAmount(), c.bottlesDoubled);
        EXPECT_EQ(record.UndoTimes(), c.undoDoubled);
        EXPECT_DOUBLE_EQ(record.CashPool(), c.cashDoubled);
        EXPECT_EQ(record.totalADNum, 1);
        EXPECT_EQ(record.GETRewardTimes, 1);  // the video adds no day
    }
}

TEST(ChallengeGrantsTest, SkinsAndBackgroundsAreUnlockedSelectedAndNeverDoubled) {
    const auto db = Ladder();
    RecordData record;
    const Economy::ChallengeGrant skin = Economy::ChallengeGrantFor(db, 2);
    EXPECT_FALSE(Economy::Doubles(skin));
    Economy::PayChallengeWin(record, skin);
    EXPECT_TRUE(record.IsBottleUnlocked("Skin1"));
    EXPECT_EQ(record.SelectedBottleName().value_or(""), "Skin1");

    const Economy::ChallengeGrant bg = Economy::ChallengeGrantFor(db, 3);
    Economy::PayChallengeWin(record, bg);
    EXPECT_TRUE(record.IsBgUnlocked("Bg0"));
    EXPECT_EQ(record.SelectedBgName().value_or(""), "Bg0");

    // An index past the skins grants the day's cash and no item, without a crash.
    const Economy::ChallengeGrant missing = Economy::ChallengeGrantFor(db, 4);
    EXPECT_TRUE(missing.itemName.empty());
    Economy::PayChallengeWin(record, missing);
    EXPECT_EQ(record.UnlockedBottleNames().size(), 1u);
    // Day 8 is slot 0 of the envelopes again; rewards wrap at 14 entries (here, at the list's 5).
    EXPECT_EQ(Economy::ChallengeGrantFor(db, 7).envelope, 1);
    EXPECT_EQ(Economy::ChallengeGrantFor(db, 6).envelope, 8);
}

TEST(WithdrawalTest, ATierIsTakenFromThePoolOnceAndThePoolNeverGoesBelowZero) {
    RecordData record;
    record.SetCashPool(0.5);
    record.GetRMB = {false};
    const CashRuleData tier{1, 30, 0, 3, 0};
    EXPECT_FLOAT_EQ(Economy::TierAmount(tier), 0.3f);
    EXPECT_TRUE(Economy::ApplyWithdrawal(record, tier, 0));
    EXPECT_NEAR(record.CashPool(), 0.2, 1e-6);
    EXPECT_FALSE(Economy::ApplyWithdrawal(record, tier, 0));  // the same success answered again
    EXPECT_NEAR(record.CashPool(), 0.2, 1e-6);
    // A tier past the flags grows the list; a pool smaller than the tier ends at 0.
    EXPECT_TRUE(Economy::ApplyWithdrawal(record, tier, 2));
    EXPECT_EQ(record.GetRMB, (std::vector<bool>{true, false, true}));
    EXPECT_DOUBLE_EQ(record.CashPool(), 0.0);
}

TEST(PurchasesTest, CoinsBuyOnlyWhenEveryPriceIsReachedAndAVideoPaysItsCoinsOnce) {
    EXPECT_TRUE(Economy::CoinsReachEveryPrice(1000, {1000, 500, 800}));
    EXPECT_FALSE(Economy::CoinsReachEveryPrice(999, {500, 1000, 300}));  // one price out of reach
    RecordData record;
    record.SetCoinCount(1200);
    Economy::PayForItem(record, 1000);
    EXPECT_EQ(record.CoinCount(), 200);
    Economy::PayVideoCoins(record, 500);
    EXPECT_EQ(record.CoinCount(), 700);
    EXPECT_EQ(record.totalADNum, 1);
}

}  // namespace
