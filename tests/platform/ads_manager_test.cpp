// Advert gating: one shared 30 s real-time pacing timer and the HideAds switch.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "platform/AdsManager.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/CleanSlate.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::BannerPos;

class AdsManagerTest : public ::testing::Test {
protected:
    // The manager's handler pointer is static while the handler belongs to the fixture, so it has
    // to be set again for each test, each time with an empty call list. With watchAtOnce a
    // rewarded video pays out during the call itself.
    void SetUp() override {
        testsupport::CleanSlate();
        AdsManager::adsHandler = &ads;
        ads.watchAtOnce = true;
    }
    // Moves real time on to the given second since start-up, leaving game time alone.
    static void RealTimeAt(double seconds) {
        engine::Time::Advance(0, seconds - engine::Time::realtimeSinceStartup());
    }
    testsupport::FakeAdsHandler ads;
};

TEST_F(AdsManagerTest, InterstitialsWaitThirtySecondsFromStartAndFromTheLastOne) {
    RealTimeAt(29.9);
    AdsManager::ShowInterstitial("In_Level");
    EXPECT_TRUE(ads.calls.empty()) << "nothing in the first 30 s";

    // The limit is inclusive: exactly 30 s is enough, while 29.9 s was not.
    RealTimeAt(30.0);
    AdsManager::ShowInterstitial("In_Level");
    ASSERT_EQ(ads.calls, std::vector<std::string>{"ShowInterstitial In_Level"});
    EXPECT_FLOAT_EQ(AdsManager::interLastShowTime, 30.0f);

    // Only 29.5 s have passed since the advert at 30.0. The different id does not help, since the
    // wait is not counted per placement.
    RealTimeAt(59.5);
    AdsManager::ShowInterstitial("Revive");
    EXPECT_EQ(ads.calls.size(), 1u);
    RealTimeAt(60.0);
    AdsManager::ShowInterstitial("Revive");
    EXPECT_EQ(ads.calls.back(), "ShowInterstitial Revive");
}

TEST_F(AdsManagerTest, FullScreenVideoSharesTheInterstitialTimer) {
    RealTimeAt(100);
    AdsManager::ShowInterstitial("In_Level");
    // Ten seconds after the interstitial the video is dropped; at 131 s, 31 s have passed and it
    // goes through.
    RealTimeAt(110);
    AdsManager::ShowFullScreenVideo("Level_Finished");
    EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowInterstitial In_Level"});
    RealTimeAt(131);
    AdsManager::ShowFullScreenVideo("Level_Finished");
    EXPECT_EQ(ads.calls.back(), "ShowFullScreenVideo Level_Finished");
    // ...and the video stamped the timer for the next interstitial.
    RealTimeAt(150);
    // 19 s after the video but 50 s after the first interstitial, so it is dropped only because
    // the video restarted the timer.
    AdsManager::ShowInterstitial("In_Level");
    EXPECT_EQ(ads.calls.size(), 2u);
}

TEST_F(AdsManagerTest, PacingRunsOnRealTimeNotGameTime) {
    // 1200 steps of 1/60 s are 20 s of real time. At double speed the game clock passes 30 s, so
    // pacing by game time would let the advert through.
    engine::Time::setTimeScale(2);
    for (int i = 0; i < 20 * 60; ++i) engine::Time::Advance(1.0f / 60, 1.0 / 60);  // 20 s real, 40 s game
    AdsManager::ShowInterstitial("In_Level");
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(AdsManagerTest, HideAdsSilencesBannersAndInterstitialsButNotRewardedVideos) {
    // Past the first 30 s, so pacing would allow these adverts and only the HideAds switch can
    // hold them back.
    RealTimeAt(45);
    AdsManager::SetHideAds(true);
    AdsManager::ShowBanner("Level_Start", BannerPos::Bottom);
    AdsManager::ShowInterstitial("In_Level");
    AdsManager::ShowFullScreenVideo("Level_Finished");
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_FLOAT_EQ(AdsManager::interLastShowTime, 0.0f) << "a dropped advert does not stamp the timer";

    int rewards = 0;
    AdsManager::ShowRewardVideo("undo", [&] { ++rewards; });
    EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowRewardVideo undo"});
    EXPECT_EQ(rewards, 1);

    AdsManager::SetHideAds(false);
    AdsManager::ShowBanner("Level_Start", BannerPos::Bottom);
    // The clock still stands at 45 s. This goes through because the dropped adverts left the timer
    // at 0.
    AdsManager::ShowInterstitial("In_Level");
    EXPECT_EQ(ads.calls.back(), "ShowInterstitial In_Level");
    // Index 0 is the rewarded video from before, so the banner comes second and the interstitial
    // third.
    EXPECT_EQ(ads.calls[1], "ShowBanner Level_Start Bottom");
}

TEST_F(AdsManagerTest, OtherOperationsAlwaysForward) {
    // Called right after start-up, inside the first 30 s, so none of these is subject to pacing.
    AdsManager::HideBanner();
    EXPECT_TRUE(AdsManager::IsRewardVideoReady());
    AdsManager::ConfirmPermission();
    AdsManager::HideLogo();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideBanner", "IsRewardVideoReady", "ConfirmPermission", "HideLogo"}));
}

TEST_F(AdsManagerTest, CallsBeforeInitAreDroppedWithoutCrashing) {
    AdsManager::adsHandler = nullptr;
    int rewards = 0;
    // Past the pacing limit, so the missing handler is the only reason for dropping the calls. No
    // reward is paid either, because no video was watched.
    RealTimeAt(100);
    AdsManager::ShowInterstitial("In_Level");
    AdsManager::ShowRewardVideo("undo", [&] { ++rewards; });
    EXPECT_FALSE(AdsManager::IsRewardVideoReady());
    EXPECT_EQ(rewards, 0);
}
