// AdsVivoHandler: the host method of each advert call, the readiness probes, the rewarded-video
// callback and the interstitial callbacks.
#include <gtest/gtest.h>

#include "tests/android/AndroidHandlersFixture.h"

namespace androidtest {
namespace {

using namespace Quorlen::Tools;

// Each row pairs one handler call with the single host call and the log line it must cause. Host
// names differ from the handler's in places: ShowInterstitial reaches ShowNativeOrImageInter, and
// ShowFullScreenVideo reaches ShowNativeOrInters. BannerPos::Bottom arrives as the text Bottom.
TEST_F(AndroidHandlersTest, EachAdvertCallGoesToItsHostMethod) {
    struct Case {
        std::function<void(AdsVivoHandler&)> call;
        Expected host;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {[](AdsVivoHandler& a) { a.ShowBanner("Level_Start", BannerPos::Bottom); }, {"ShowBanner", {"Level_Start", "Bottom"}},
         "info AdsVivoHandler ShowBanner Level_Start"},
        {[](AdsVivoHandler& a) { a.ShowBanner("", BannerPos::Top); }, {"ShowBanner", {"", "Top"}}, "info AdsVivoHandler ShowBanner "},
        {[](AdsVivoHandler& a) { a.HideBanner(); }, {"HideBanner", {}}, "info AdsVivoHandler HideBanner"},
        {[](AdsVivoHandler& a) { a.ShowInterstitial("In_Level"); }, {"ShowNativeOrImageInter", {"In_Level"}},
         "info AdsVivoHandler ShowInterstitial In_Level"},
        {[](AdsVivoHandler& a) { a.ShowFullScreenVideo("Level_Finished"); }, {"ShowNativeOrInters", {"Level_Finished"}},
         "info AdsVivoHandler ShowFullScreenVideo Level_Finished"},
        {[](AdsVivoHandler& a) { a.ShowRewardVideo("undo", nullptr); }, {"ShowRewardVideo", {"undo"}},
         "info AdsVivoHandler ShowRewardVideo undo"},
        {[](AdsVivoHandler& a) { a.ConfirmPermission(); }, {"ConfirmPermission", {}}, "info AdsVivoHandler ConfirmPermission"},
        {[](AdsVivoHandler& a) { a.HideLogo(); }, {"HideLogo", {}}, "info AdsVivoHandler HideLogo"},
        {[](AdsVivoHandler& a) { a.ShowFloat("float"); }, {"ShowFloat", {"float"}}, "info AdsVivoHandler ShowFloat float"},
        {[](AdsVivoHandler& a) { a.HideFloat(); }, {"HideFloat", {}}, "info AdsVivoHandler HideFloat"},
        {[](AdsVivoHandler& a) { a.HideNativeAd(); }, {"HideNativeAd", {}}, "info AdsVivoHandler HideNativeAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.method);
        // Without this, a line logged by an earlier row could satisfy a later one.
        logLines.clear();
        c.call(*ads);
        // Taking the calls empties the record, so a row sees only its own, and comparing the whole
        // list also fails on an extra call.
        EXPECT_EQ(AsExpected(TakeHostCalls()), std::vector<Expected>{c.host});
        EXPECT_TRUE(Logged(c.logged));
    }
}

// Runs each probe before and after the host's answer changes, which shows that the handler asks
// again and does not keep the earlier answer.
TEST_F(AndroidHandlersTest, ProbesAnswerWhatTheHostSays) {
    struct Case {
        const char* hostProbe;
        std::function<bool(AdsVivoHandler&)> probe;
    };
    const std::vector<Case> cases = {
        {"IsRewardVideoReady", [](AdsVivoHandler& a) { return a.IsRewardVideoReady(); }},
        {"IsNativeOrImageInterReady", [](AdsVivoHandler& a) { return a.IsInterstitialReady(); }},
        {"IsNativeOrIntersReady", [](AdsVivoHandler& a) { return a.IsFullScreenVideoReady(); }},
        {"IsFloatReady", [](AdsVivoHandler& a) { return a.IsFloatReady(); }},
        {"IsNativeAdReady", [](AdsVivoHandler& a) { return a.IsNativeAdReady(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostProbe);
        EXPECT_FALSE(c.probe(*ads));
        SetHostAnswer(c.hostProbe, true);
        EXPECT_TRUE(c.probe(*ads));
        EXPECT_EQ(MethodNames(TakeHostCalls()), (std::vector<std::string>{c.hostProbe, c.hostProbe}));
    }
}

// ShowNativeAd asks the host first, and that question is itself a recorded call. When the answer
// is no, the list ends there; when it is yes, ShowNativeAd follows with its name and the four
// numbers as text.
TEST_F(AndroidHandlersTest, ANativeAdveritIsShownOnlyWhenTheHostHasOneReady) {
    ads->ShowNativeAd("native", 10, 20, 300, 200);
    EXPECT_EQ(AsExpected(TakeHostCalls()), (std::vector<Expected>{{"IsNativeAdReady", {}}}));
    SetHostAnswer("IsNativeAdReady", true);
    ads->ShowNativeAd("native", 10, 20, 300, 200);
    EXPECT_EQ(AsExpected(TakeHostCalls()),
              (std::vector<Expected>{{"IsNativeAdReady", {}}, {"ShowNativeAd", {"native", "10", "20", "300", "200"}}}));
}

// One video waits at a time: the second ShowRewardVideo replaces the id and callback of the first.
// The first host callback runs the skipLevel reward and clears the id, and the repeated one finds
// nothing to run, so first stays 0 and second ends at 1.
TEST_F(AndroidHandlersTest, AWatchedVideoRewardsItsLatestCallerOnce) {
    int first = 0, second = 0;
    ads->ShowRewardVideo("undo", [&] { ++first; });
    ads->ShowRewardVideo("skipLevel", [&] { ++second; });
    EXPECT_EQ(ads->RewardVideoId(), "skipLevel");
    HostCallback("AdsVivoHandler", "OnRewardVideoWatched");
    HostCallback("AdsVivoHandler", "OnRewardVideoWatched");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ads->RewardVideoId(), "");
    EXPECT_EQ(LoggedContaining("OnRewardVideoWatched"), 2);
}

// The waiting reward has to be dropped before it runs. Clearing it afterwards would wipe out the
// video that the reward has just started. The first callback brings rewards to 1 and leaves
// Double_Bonus_LevelEnd waiting; the second adds 10, which gives 11.
TEST_F(AndroidHandlersTest, ARewardThatStartsAnotherVideoKeepsThatVideoWaiting) {
    int rewards = 0;
    ads->ShowRewardVideo("level", [&] {
        ++rewards;
        ads->ShowRewardVideo("Double_Bonus_LevelEnd", [&] { rewards += 10; });
    });
    HostCallback("AdsVivoHandler", "OnRewardVideoWatched");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->RewardVideoId(), "Double_Bonus_LevelEnd");
    HostCallback("AdsVivoHandler", "OnRewardVideoWatched");
    EXPECT_EQ(rewards, 11);
}

TEST_F(AndroidHandlersTest, InterstitialVideoCallbacksOnlyLog) {
    HostCallback("AdsVivoHandler", "OnInterVideoOpened");
    HostCallback("AdsVivoHandler", "OnInterVideoClosed");
    EXPECT_TRUE(Logged("info OnInterVideoOpened"));
    EXPECT_TRUE(Logged("info OnInterVideoClosed"));
    // The fixture emptied the record in SetUp, so an entry here could only come from the two
    // callbacks.
    EXPECT_TRUE(TakeHostCalls().empty());
}

}  // namespace
}  // namespace androidtest
