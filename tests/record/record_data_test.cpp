// The record's properties: caps, clamps, change events and their side effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "platform/AnalyticsManager.h"
#include "record/RecordData.h"
#include "tests/support/FakeHandlers.h"
#include "tests/record/RecordTestSupport.h"
#include "tests/support/CleanSlate.h"

// Exercises a single record through its setters and getters and watches two outputs: the calls
// that reach the analytics handler and the events collected in the log. Both lists keep their
// order and grow through a test, so an expected list also proves that nothing else was sent. The
// record is built together with the fixture, before SetUp runs, so its construction is not
// observed.
class RecordDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        // The handler is a member of the fixture, so each test starts with an empty call list.
        Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
        log.Listen();
    }
    testsupport::FakeAnalyticsHandler analytics;
    recordtest::EventLog log;
    RecordData record;
};

TEST_F(RecordDataTest, NewRecordDefaults) {
    EXPECT_EQ(record.UndoTimes(), 5);
    EXPECT_EQ(record.SpeedUpScale, 1);
    EXPECT_EQ(record.loginDayNum, 1);
    EXPECT_EQ(record.RedEnvelopeInterval, 2);
    EXPECT_FALSE(record.SelectedBgName().has_value());
    EXPECT_TRUE(record.GetRMB.empty());
    EXPECT_GE(record.GetRMB.capacity(), 16u);
    const std::int64_t age = DateTime::Now().utcTicks() - record.lastLoginDay.utcTicks();
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 60 * DateTime::kTicksPerSecond) << "created now";
}

TEST_F(RecordDataTest, CoinsAreCappedAfterAnalyticsSeesTheWholeChange) {
    // Analytics gets the requested change, 150000 - 0, while the stored count and both events
    // carry the capped 99999.
    record.SetCoinCount(150000);
    EXPECT_EQ(record.CoinCount(), 99999);
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"OnCoinChanged 150000"});
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnCoinUpdate 99999", "OnFirstGuideUpdate 99999"}));

    // The change is measured from the stored count, not from the one asked for earlier: 99000 -
    // 99999 = -999.
    record.SetCoinCount(99000);
    EXPECT_EQ(analytics.calls.back(), "OnCoinChanged -999");
    record.SetCoinCount(-20);  // negative counts pass the cap unchanged
    EXPECT_EQ(record.CoinCount(), -20);
    // A change too large for an int is reported as far as an int reaches, not wrapped.
    record.SetCoinCount(std::numeric_limits<int>::min());
    // The true change is 99999 + 2147483648 = 2147583647, which is 100000 more than an int can
    // hold.
    record.SetCoinCount(99999);
    EXPECT_EQ(analytics.calls.back(), "OnCoinChanged " + std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(RecordDataTest, CashPoolNeverGoesBelowZero) {
    record.SetCashPool(-3.5);
    EXPECT_EQ(record.CashPool(), 0.0);
    record.SetCashPool(1.25);
    EXPECT_EQ(record.CashPool(), 1.25);
    // NaN compares false with every number, so a plain "less than zero" test would let it through.
    record.SetCashPool(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(record.CashPool(), 0.0);
    // The events carry the value after the clamp, so -3.5 is announced as zero.
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnCashUpdate " + std::to_string(0.0),
                                                    "OnCashUpdate " + std::to_string(1.25),
                                                    "OnCashUpdate " + std::to_string(0.0)}));
}

TEST_F(RecordDataTest, LevelEventCarriesTheCountPassedNotTheIndex) {
    // A plain assignment to this field raises no event, so the only one logged comes from the
    // setter below.
    record.MaxCurLevelIndex = 7;
    record.SetCurLevelIndex(42);
    EXPECT_EQ(record.CurLevelIndex(), 42);
    EXPECT_EQ(log.events, std::vector<std::string>{"OnLevelUpdate 7"});
}

TEST_F(RecordDataTest, ExtraBottlesAreCappedByTheTuningLimit) {
    record.SetBottleAmount(4);
    EXPECT_EQ(record.BottleAmount(), 4);
    record.SetBottleAmount(5);
    EXPECT_EQ(record.BottleAmount(), 5) << "the default limit without a game controller asset";
    record.SetBottleAmount(9);
    EXPECT_EQ(record.BottleAmount(), 5);

    // The new limit applies to a record that already exists: 3 and 2 are stored as given, and 4 is
    // cut to 3.
    GameDefine tuned;
    tuned.emptyBottleLimit = 3;
    GameController::setGameDefineAsset(std::make_shared<const GameDefine>(tuned));
    record.SetBottleAmount(3);
    EXPECT_EQ(record.BottleAmount(), 3);
    record.SetBottleAmount(2);
    EXPECT_EQ(record.BottleAmount(), 2);
    record.SetBottleAmount(4);
    EXPECT_EQ(record.BottleAmount(), 3);
}

TEST_F(RecordDataTest, ReadingTheSkipCountFromTwoOnRaisesTheEnvelopeInterval) {
    record.SetSkipRedEnvelopeCount(1);
    EXPECT_EQ(record.SkipRedEnvelopeCount(), 1);
    EXPECT_EQ(record.RedEnvelopeInterval, 2);
    record.SetSkipRedEnvelopeCount(2);
    EXPECT_EQ(record.RedEnvelopeInterval, 2) << "setting alone changes nothing";
    // The getter has a side effect. The interval must be checked before this call, because reading
    // a count of 2 is what raises it from 2 to 4.
    EXPECT_EQ(record.SkipRedEnvelopeCount(), 2);
    EXPECT_EQ(record.RedEnvelopeInterval, 4);
}

TEST_F(RecordDataTest, UnlockListsHoldEachNameOnce) {
    record.UnlockBottle("a");
    record.UnlockBottle("b");
    record.UnlockBottle("a");
    EXPECT_EQ(record.UnlockedBottleNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(record.IsBottleUnlocked("b"));
    EXPECT_FALSE(record.IsBottleUnlocked("c"));
    EXPECT_FALSE(record.SelectedBottleName().has_value()) << "unlocking does not select";
    record.UnlockBg("x");
    record.UnlockCap("y");
    EXPECT_TRUE(record.IsBgUnlocked("x") && record.IsCapUnlocked("y"));
    EXPECT_FALSE(record.IsBgUnlocked("y") || record.IsCapUnlocked("x"));
}

TEST_F(RecordDataTest, RewardQueriesGrowTheMap) {
    // Asking about an unknown id adds it with the value false. This is why 7 comes before 3 at the
    // end, although 3 was rewarded first: GetReward(7) changes the existing entry in place.
    EXPECT_FALSE(record.IsRewardGot(7));
    OrderedIntBoolMap expected;
    expected.Set(7, false);
    EXPECT_EQ(record.NormalChallengeRewardGet(), expected);
    record.GetReward(3);
    record.GetReward(7);
    EXPECT_TRUE(record.IsRewardGot(7));
    EXPECT_TRUE(record.IsRewardGot(3));
    std::vector<int> order;
    for (auto& [id, got] : record.NormalChallengeRewardGet()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{7, 3})) << "in the order first met";
}
