// AndroidHandler's requests: the host method each one calls, with which arguments, and the log.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "tests/android/AndroidHandlersFixture.h"

namespace androidtest {
namespace {

using Quorlen::Tools::AndroidHandler;

TEST_F(AndroidHandlersTest, EachRequestCallsItsHostMethod) {
    struct Case {
        const char* what;
        std::function<void(AndroidHandler&)> request;
        std::vector<Expected> host;
        const char* logged;  // "" for none
    };
    const std::vector<Case> cases = {
        {"ExitGame", [](AndroidHandler& h) { h.ExitGame(); }, {{"ExitGame", {}}}, "info AndroidHandler ExitGame"},
        {"GotoMarket", [](AndroidHandler& h) { h.GotoMarket(); }, {{"GotoMarket", {}}}, "info AndroidHandler GotoMarket"},
        {"UpdatePlayerData", [](AndroidHandler& h) { h.UpdatePlayerData(12, 0.3f, true); },
         {{"UpdatePlayerData", {"12", "0.3", "true"}}}, ""},
        {"UpdatePlayerData without a video", [](AndroidHandler& h) { h.UpdatePlayerData(0, 0, false); },
         {{"UpdatePlayerData", {"0", "0.0", "false"}}}, ""},
        {"GetPlayerData", [](AndroidHandler& h) { h.GetPlayerData(nullptr); }, {{"GetPlayerData", {}}},
         "info AndroidHandler GetPlayerData"},
        {"GetWithdrawConfig", [](AndroidHandler& h) { h.GetWithdrawConfig(nullptr); }, {{"GetWithdrawConfig", {}}},
         "info AndroidHandler GetWithdrawConfig"},
        {"GetWithdrawRecord", [](AndroidHandler& h) { h.GetWithdrawRecord(nullptr); }, {{"GetWithdrawRecord", {}}},
         "info AndroidHandler GetWithdrawRecord"},
        {"Withdraw sends the tier only", [](AndroidHandler& h) { h.Withdraw(2, 0.3f, nullptr); }, {{"Withdraw", {"2"}}},
         "info AndroidHandler Withdraw 2"},
        {"BindVxWx", [](AndroidHandler& h) { h.BindVxWx(); }, {{"BindVxWx", {}}}, "info AndroidHandler BindVxWx "},
        {"user agreement in the browser", [](AndroidHandler& h) { h.ShowUserProtocolDetail(); }, {},
         "info AndroidHandler ShowUserProtocolDetail"},
        {"privacy policy in the browser", [](AndroidHandler& h) { h.ShowPrivacyPolicyDetail(); }, {},
         "info AndroidHandler ShowPrivacyPolicyDetail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        c.request(*android);
        EXPECT_EQ(AsExpected(TakeHostCalls()), c.host);
        // A row without a line makes no demand on the log, so UpdatePlayerData passes whether it
        // logs or not.
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

TEST_F(AndroidHandlersTest, DocumentPagesOpenTheirUrlsAndNotTheHost) {
    std::vector<std::string> opened;
    engine::Services::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    android->ShowUserProtocolDetail();
    android->ShowPrivacyPolicyDetail();
    // These are the URLs the fixture put in configs before passing its address to Init, in the
    // order they were asked for.
    EXPECT_EQ(opened, (std::vector<std::string>{configs.UserProtocolURL, configs.PrivacyPolicyURL}));
    EXPECT_TRUE(TakeHostCalls().empty());
}

TEST_F(AndroidHandlersTest, WithoutAVmRequestsAreLoggedAndDropped) {
    // As on a desktop build bound to the Android set: no crash, the failure in the log.
    AndroidHandler::mainActivity = engine::java::JavaClass();
    android->ExitGame();
    // The default-constructed JavaClass has no name, which is why nothing stands before the dot.
    // The count of 1 covers the bridge's failure alone; the handler's own info line does not
    // contain this text.
    EXPECT_EQ(LoggedContaining("JavaBridge .ExitGame: no class set"), 1);
}

TEST_F(AndroidHandlersTest, IdentitiesAreWhatTheHostLastReported) {
    EXPECT_EQ(android->PId(), "");
    EXPECT_EQ(android->PlayerId(), "");
    EXPECT_EQ(android->WeChatName(), "");
    HostCallback("AndroidHandler", "OnUpdatePId", "pid-7");
    HostCallback("AndroidHandler", "OnUpdatePlayerId", "player-9");
    // The emoji lies outside the 16-bit range: standard UTF-8 holds it in 4 bytes, JNI's modified
    // UTF-8 in 6, as a surrogate pair. Treating one form as the other on the way would change the
    // text.
    HostCallback("AndroidHandler", "OnUpdateWeChatName", "小明😀");
    EXPECT_EQ(android->PId(), "pid-7");
    EXPECT_EQ(android->PlayerId(), "player-9");
    EXPECT_EQ(android->WeChatName(), "小明😀");
    EXPECT_TRUE(Logged("info AndroidHandler OnUpdatePlayerId player-9"));
    HostCallback("AndroidHandler", "OnUpdatePId", "pid-8");
    EXPECT_EQ(android->PId(), "pid-8");
}

TEST_F(AndroidHandlersTest, GameServiceReadyOpensTheAnalyticsGate) {
    // The fixture's analytics pointer must not be used after this.
    engine::GameObject::Destroy(analytics->gameObject());  // as before AppManager.Init
    ASSERT_FALSE(Quorlen::Tools::AnalyticsVivoHandler::HasInstance());
    // vxGameIniited is static and other tests set it, so this relies on the fixture resetting
    // static state between tests.
    EXPECT_FALSE(AndroidHandler::vxGameIniited);
    HostCallback("AndroidHandler", "OnVxGameInitted", "pid-3");
    EXPECT_TRUE(AndroidHandler::vxGameIniited);
    // The callback itself brought the handler back, so the game service may become ready before
    // anything else has created it.
    EXPECT_TRUE(Quorlen::Tools::AnalyticsVivoHandler::HasInstance());
    EXPECT_EQ(android->PId(), "pid-3");
    EXPECT_TRUE(Logged("info AndroidHandler OnVxGameInitted pid-3"));
    EXPECT_TRUE(Logged("info AndroidHandler ThinkingAnalyticsAPI pid-3"));
}

}  // namespace
}  // namespace androidtest
