// The Android handlers in the booted game, bound through the facades as on the phone: the mask
// page over interstitials, the permission callback refreshing the cash rules, and a withdrawal
// through AppManager.
#include <gtest/gtest.h>

#include "flow/GameController.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "tests/android/AndroidHandlersFixture.h"
#include "tests/support/GameHarness.h"

namespace androidtest {
namespace {

using namespace Quorlen::Tools;

class AndroidGameTest : public AndroidHandlersTest {
protected:
    void SetUp() override {
        // Has to come first: it cleans the slate and fills android, ads and analytics, which are
        // bound to the facades below.
        AndroidHandlersTest::SetUp();
        ASSERT_TRUE(game.Boot());
        // The binding the Android build's HandlerSet makes in AppManager.Init.
        AppManager::platformHandler = android;
        AdsManager::adsHandler = ads;
        AnalyticsManager::analyticsHandler = analytics;
        game.Step(2);
        // Drops whatever the boot and the two frames sent to the host, so that the tests can
        // compare whole call lists.
        TakeHostCalls();
    }
    // Fixture members outlive TearDown, so the clean-up there runs while the harness still exists.
    testsupport::GameHarness game;
};

TEST_F(AndroidGameTest, TheMaskPageCoversTheGameWhileAnInterstitialShows) {
    ASSERT_FALSE(UIController::IsOpened(UIPageId::Mask));
    HostCallback("AdsVivoHandler", "OnInterstitialOpen");
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Mask));
    EXPECT_TRUE(Logged("info OnInterstitialOpen"));
    HostCallback("AdsVivoHandler", "OnInterstitialClosed");
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Mask));
    EXPECT_TRUE(Logged("info OnInterstitialClosed"));
}

// Works in two steps: the permission callback only makes the request, and the rules change when
// the host's answer arrives. The one tier in that answer, with cash 80, becomes the only rule.
TEST_F(AndroidGameTest, ThePermissionCallbackReloadsTheCashRulesFromTheServer) {
    HostCallback("AndroidHandler", "MyPermissionCallBack", "granted");
    EXPECT_EQ(MethodNames(TakeHostCalls()), std::vector<std::string>{"GetWithdrawConfig"});
    HostCallback("AndroidHandler", "OnGetWithdrawConfigSuccess",
                 R"({"ec":0,"withdrawConfig":[{"degree":1,"cash":80,"logindaylimit":2,"videonumlimiit":5,"levellimit":7}]})");
    const auto& rules = GameController::LevelDatabase()->cashRules;
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].cash, 80);
}

TEST_F(AndroidGameTest, AWithdrawalThroughTheFacadeReachesTheHostAndComesBack) {
    // Opens the analytics gate, since events such as OnLevelStart are dropped before it.
    HostCallback("AndroidHandler", "OnVxGameInitted", "pid");
    std::optional<WithdrawStatus> status;
    AppManager::Withdraw(2, 0.3f, [&](bool ok, const std::optional<WithdrawStatus>& s) {
        if (ok) status = s;
    });
    HostCallback("AndroidHandler", "OnWithdrawSuccess", R"({"ec":0,"status":0,"totalcash":9.7,"orderid":2})");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->status, 0);
    // The calls are taken once, at the end, so this fixes their order but not whether the
    // analytics went out with the request or with the answer.
    EXPECT_EQ(MethodNames(TakeHostCalls()), (std::vector<std::string>{"Withdraw", "TASDKUserAddValue", "TASDKTrack"}));
}

}  // namespace
}  // namespace androidtest
