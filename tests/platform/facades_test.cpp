// AppManager.Init binds the desktop handler set; the facades forward to it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "platform/desktop/AnalyticsDummyHandler.h"
#include "platform/desktop/PCHandler.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/CleanSlate.h"

using namespace Quorlen::Tools;


// Calls go through the static facades AppManager, AdsManager and AnalyticsManager, and the tests
// check which handler object receives them and what it logs. AppManager::Init binds all three
// handlers, so the tests cover the state before it, after it and after a second run. The fixture
// keeps every log message in one list and the serious ones in another as well. It leaves Init to
// each test, since some need to act before it.
class FacadesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            log.push_back(m);
            // The comparison relies on the order of the log levels, so anything more severe than
            // Error is collected too.
            if (level >= engine::LogLevel::Error) errors.push_back(m);
        });
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<std::string> log, errors;
};

TEST_F(FacadesTest, InitBindsTheDesktopHandlersOnObjectsNamedAfterThem) {
    AppManager::Init();
    ASSERT_NE(AppManager::platformHandler, nullptr);
    // The casts bring both sides to the interface type. Comparing through the interface stays
    // right even if the handler has several bases and the interface part sits at another address.
    EXPECT_EQ(AppManager::platformHandler, static_cast<IPlatformHandler*>(PCHandler::Instance()));
    EXPECT_EQ(AdsManager::adsHandler, static_cast<IAdsHandler*>(AdsDummyHandler::Instance()));
    EXPECT_EQ(AnalyticsManager::analyticsHandler, static_cast<IAnalyticsHandler*>(AnalyticsDummyHandler::Instance()));
    // The first three objects carry their handler's name. The fourth belongs to the advert
    // overlay, so finding it shows that the advert handler's Init ran as well.
    for (const char* name : {"PCHandler", "AdsDummyHandler", "AnalyticsDummyHandler", "AdsDummyCanvas"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_EQ(go->scene(), engine::Engine::Get().persistentScene()) << name << " survives scene loads";
    }
    EXPECT_TRUE(Logged("Init")) << "the analytics handler's Init";
    ASSERT_TRUE(AppManager::appConfigs.has_value()) << "content/app_configs.json loads";
    // The streamed text is evaluated only when the check fails, that is when the list has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FacadesTest, InitAgainRebindsTheSameHandlers) {
    AppManager::Init();
    IPlatformHandler* first = AppManager::platformHandler;
    engine::Engine::Get().RegisterScene("Game", [] {});
    // Changing the scene between the two Inits shows that the handlers outlive it and are found
    // again rather than created anew.
    engine::Engine::Get().LoadScene("Game");
    AppManager::Init();
    EXPECT_EQ(AppManager::platformHandler, first);
    int handlers = 0;
    for (auto& o : engine::Engine::Get().persistentScene()->objects())
        if (o->name() == "PCHandler") ++handlers;
    EXPECT_EQ(handlers, 1);
    // The line "Init" comes from the analytics handler, once for each AppManager::Init, so two
    // calls give two lines although the objects stay the same.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Init"), 2) << "each Init runs the handlers' Init again";
}

TEST_F(FacadesTest, MissingAssetGivesHandlersNone) {
    // The path must be changed before Init, which is when the configuration is read.
    engine::Paths::SetContentPath("/nonexistent-content");
    AppManager::Init();
    EXPECT_FALSE(AppManager::appConfigs.has_value());
    // A failed load costs only the configuration; the handlers are bound all the same.
    EXPECT_NE(AppManager::platformHandler, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("app_configs.json"), std::string::npos);
}

TEST_F(FacadesTest, AppManagerForwardsToThePlatformHandler) {
    AppManager::Init();
    EXPECT_EQ(AppManager::PId(), "001");
    EXPECT_EQ(AppManager::PlayerId(), "002");
    EXPECT_EQ(AppManager::WeChatName(), "TestName");
    AppManager::UpdatePlayerData(12, 0.3f, true);
    // The flag is written as True or False and the float in its short form, so 0.3f becomes 0.3
    // and 1.0f below becomes 1.
    EXPECT_TRUE(Logged("PCHandler UpdatePlayerData 12 0.3 True"));
    AppManager::UpdatePlayerData(1, 1.0f, false);
    EXPECT_TRUE(Logged("PCHandler UpdatePlayerData 1 1 False"));
    AppManager::GotoMarket();
    EXPECT_TRUE(Logged("GotoMarket"));
    AppManager::ExitGame();
    // ExitGame only raises a request on the engine, which is why the test process lives on to
    // check it.
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

TEST_F(FacadesTest, PlatformCallsBeforeInitAnswerNoReplyAndLogWhy) {
    // Success starts as true, so a callback that never ran cannot pass as a refusal. Inside the
    // callback it stays true if either the flag or a value came along.
    bool called = false, success = true;
    AppManager::GetWithdrawConfig([&](bool ok, const std::optional<WithdrawConfig>& config) {
        called = true;
        success = ok || config.has_value();
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
    // A getter has no callback to refuse through, so it answers with an empty string.
    EXPECT_EQ(AppManager::PId(), "");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("before AppManager.Init"), std::string::npos);
}

TEST_F(FacadesTest, AnalyticsEventsBeforeInitAreDroppedQuietly) {
    AnalyticsManager::OnLevelStart(1);
    AnalyticsManager::OnLevelFinish(1, 500, 0.3f);
    AnalyticsManager::OnCoinChanged(5);
    // Unlike the platform calls, which log an error before Init, analytics events leave no trace
    // at all.
    EXPECT_TRUE(log.empty());

    testsupport::FakeAnalyticsHandler analytics;
    // Setting the static pointer is all the binding the facade needs; events flow from here on
    // without any Init.
    AnalyticsManager::analyticsHandler = &analytics;
    AnalyticsManager::OnLevelStart(3);
    AnalyticsManager::OnLevelUseItem(3, 2);
    AnalyticsManager::OnRedpackShow("guoguanhongbao", 0, 0.5f);
    AnalyticsManager::OnCapChanged(1);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"OnLevelStart 3", "OnLevelUseItem 3 2",
                                                         "OnRedpackShow guoguanhongbao 0 0.50", "OnCapChanged 1"}));
}

TEST_F(FacadesTest, DesktopAnalyticsLogsOnlyLevelStartAndFinish) {
    AppManager::Init();
    // Init writes lines of its own, which would spoil the exact comparison below.
    log.clear();
    AnalyticsManager::OnLevelStart(4);
    AnalyticsManager::OnLevelFinish(4, 500, 0.3f);
    AnalyticsManager::OnCoinChanged(500);
    AnalyticsManager::OnThemeChanged(2);
    // Comparing the whole list proves two things: the coin and theme events log nothing, and the
    // finish line leaves out its last two arguments.
    EXPECT_EQ(log, (std::vector<std::string>{"OnLevelStart 4", "OnLevelFinish 4"}));
}
