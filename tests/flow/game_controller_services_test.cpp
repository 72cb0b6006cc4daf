// The game controller's services: reloading the withdrawal tiers from the server, the upload of
// the player's figures, the countdown text and the random envelope amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "platform/records/WithdrawConfig.h"
#include "tests/flow/game_controller_fixture.h"

namespace {

using gctest::GameSceneTest;
using Quorlen::Tools::WithdrawConfig;

// Checks the controller's calls that talk to the server or only compute a value. ResetCashRules
// leaves a request in the fake platform, and the test answers it by hand through configRequests,
// so the state before and after the reply can be checked apart. A good reply replaces the tiers in
// the database and then fits the record's flags to them; a bad one must leave the tiers alone. The
// clock text and the envelope amounts need no booted game, as they follow from their arguments
// and, for the amounts, the seeded random source.
class GameControllerServicesTest : public GameSceneTest {
protected:
    // One tier more than the booted game has, so a replaced list shows in its size as well as in
    // its values.
    static WithdrawConfig FourTiers() {
        WithdrawConfig config;
        config.withdrawConfig = {{1, 30, 1, 3, 5}, {2, 50, 2, 14, 10}, {3, 80, 3, 20, 15}, {4, 100, 4, 30, 20}};
        return config;
    }
};

TEST_F(GameControllerServicesTest, ResetCashRulesPadsAtOnceAndReplacesTheTiersFromAGoodReply) {
    Boot();
    // One flag against three tiers: the call has to keep the true and add two times false.
    Record().GetRMB = {true};
    int done = 0;
    GameController::ResetCashRules([&done] { ++done; });
    ASSERT_EQ(platform.configRequests.size(), 1u);
    // Without waiting: padded to the tiers as they are.
    EXPECT_TRUE(Logged("reset cash rules callback1"));
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{true, false, false}));
    // The callback belongs to the reply, so it must not have run together with the padding.
    EXPECT_EQ(done, 0);

    platform.configRequests[0](true, FourTiers());
    ASSERT_EQ(db->cashRules.size(), 4u);
    // The server counts levels from 1, the game from 0.
    EXPECT_EQ(db->cashRules[0], (CashRuleData{1, 30, 1, 3, 4}));
    EXPECT_EQ(db->cashRules[3], (CashRuleData{4, 100, 4, 30, 19}));
    // The flags are padded a second time, now to the four new tiers, and the true from before is
    // still first.
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(done, 1);
}

TEST_F(GameControllerServicesTest, ABadReplyKeepsTheTiersAndRunsNoCallback) {
    Boot();
    const auto before = db->cashRules;
    int done = 0;
    // Sends four separate requests, so that each kind of bad reply meets a request of its own.
    for (int i = 0; i < 4; ++i) GameController::ResetCashRules([&done] { ++done; });
    ASSERT_EQ(platform.configRequests.size(), 4u);
    WithdrawConfig refused = FourTiers();
    refused.ec = -1;
    platform.configRequests[0](false, std::nullopt);
    // A reply can claim success and still carry no config; the flag alone must not be enough to
    // replace the tiers.
    platform.configRequests[1](true, std::nullopt);
    platform.configRequests[2](true, refused);
    // An empty tier list would leave every page without a tier to index.
    platform.configRequests[3](true, WithdrawConfig{});
    EXPECT_EQ(db->cashRules, before);
    EXPECT_EQ(done, 0);
}

TEST_F(GameControllerServicesTest, ResetCashRulesWithoutACallbackStillReloads) {
    Boot();
    GameController::ResetCashRules(nullptr);
    // The at() call throws when no request was made, which fails the test cleanly instead of
    // reading past the end.
    platform.configRequests.at(0)(true, FourTiers());
    EXPECT_EQ(db->cashRules.size(), 4u);
}

TEST_F(GameControllerServicesTest, UploadReportsTheLevelIndexAndPoolAndCountsAVideo) {
    Boot();
    // MaxCurLevelIndex is left at zero, so the 9 in the upload can come only from the current
    // index.
    Record().SetCurLevelIndex(9);
    Record().SetCashPool(2.35);
    GameController::UploadPlayerDataToServer();
    ASSERT_FALSE(platform.updates.empty());
    EXPECT_EQ(platform.updates.back().maxLevel, 9);
    // The pool is a double and the upload a float; 2.35 has no exact form in either, so the
    // comparison is made in single precision.
    EXPECT_FLOAT_EQ(platform.updates.back().totalCash, 2.35f);
    // Called without arguments the upload counts one more video, whereas the upload of a won level
    // does not.
    EXPECT_TRUE(platform.updates.back().addAdCount);
}

struct ClockCase {
    int seconds;
    const char* text;
};

class InvertTimeTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(InvertTimeTest, WritesHoursMinutesAndSeconds) {
    EXPECT_EQ(GameController::invertTime(GetParam().seconds), GetParam().text);
}

// 3725 is 3600 + 120 + 5, hence 01:02:05. Hours do not wrap into days: 360000 / 3600 gives 100,
// and the field grows to three digits. The pairs 59 and 60 and the 3599 guard the carry into the
// next field.
INSTANTIATE_TEST_SUITE_P(Clock, InvertTimeTest,
                         ::testing::Values(ClockCase{3725, "01:02:05"}, ClockCase{360000, "100:00:00"},
                                           ClockCase{59, "00:00:59"}, ClockCase{60, "00:01:00"},
                                           ClockCase{3599, "00:59:59"}, ClockCase{0, "00:00:00"},
                                           // A countdown that ran past zero shows zero.
                                           ClockCase{-5, "00:00:00"}));

// Here u is the draw as a fraction of the range, 0 for the lower bound and just under 1 for the
// upper one.
struct DrawCase {
    double u;
    double amount;
};

class RandomNumberTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RandomNumberTest, ScalesTheDrawBetweenTheSinglePrecisionBoundsAndRoundsHalvesToEven) {
    // Passing u in place of a random draw makes the rounding testable. For example u = 0.04 gives
    // 0.2 + 0.15 * 0.04 = 0.206 and so 0.21. With u = 0.3 the sum lies a hair above 0.245, because
    // 0.2f is slightly more than 0.2, and it rounds up to 0.25.
    EXPECT_DOUBLE_EQ(GameController::RandomNumberAt(0.2f, 0.35f, 2, GetParam().u), GetParam().amount);
}

// 0.35f - 0.2f is a little under 0.15, so the middle draw lands just under 0.275 and rounds down.
INSTANTIATE_TEST_SUITE_P(Draws, RandomNumberTest,
                         ::testing::Values(DrawCase{0.0, 0.20}, DrawCase{0.5, 0.27}, DrawCase{0.9999999, 0.35},
                                           DrawCase{0.03, 0.20}, DrawCase{0.04, 0.21}, DrawCase{0.3, 0.25}));

TEST(GameControllerRandomNumber, EnvelopeDrawsAreWholeHundredthsFrom20To35) {
    engine::Random::Seed(11);
    std::set<long> cents;
    // Both ends catch only half a step, 0.005 of 0.15 or one draw in thirty. With 3000 draws about
    // a hundred fall on each end, enough to see all 16 values from 20 to 35.
    for (int i = 0; i < 3000; ++i) {
        const double amount = GameController::GetRandomNumber(0.2f, 0.35f, 2);
        const double scaled = amount * 100;
        // Most hundredths have no exact double, so the scaled amount is compared with a small
        // tolerance.
        ASSERT_NEAR(scaled, std::round(scaled), 1e-9) << amount;
        cents.insert(std::lround(scaled));
    }
    EXPECT_EQ(*cents.begin(), 20);
    EXPECT_EQ(*cents.rbegin(), 35);
    EXPECT_EQ(cents.size(), 16u);
}

TEST(GameControllerRandomNumber, OtherRangesAndDecimalCounts) {
    engine::Random::Seed(3);
    for (int i = 0; i < 500; ++i) {
        const double whole = GameController::GetRandomNumber(1.0f, 5.0f, 0);
        // Whole numbers of this size are exact in a double, so plain equality is right here.
        EXPECT_EQ(whole, std::round(whole));
        EXPECT_GE(whole, 1.0);
        EXPECT_LE(whole, 5.0);
    }
}

}  // namespace
