#pragma once
// Stand-ins for the game controller and reward page tests: handlers that record what they are
// asked (with the arguments the rules are about) and keep their callbacks for the test to answer,
// and a plain page that counts its openings.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIFactory.h"
#include "app/assembly/PageRegistry.h"
#include "flow/UIBasePage.h"
#include "platform/IAdsHandler.h"
#include "platform/IAnalyticsHandler.h"
#include "platform/IPlatformHandler.h"

namespace gctest {

class RecordingPlatform : public Quorlen::Tools::IPlatformHandler {
public:
    struct PlayerUpdate {
        int maxLevel;
        float totalCash;
        bool addAdCount;
    };
    std::vector<PlayerUpdate> updates;
    std::vector<Quorlen::Tools::GetWithdrawConfigCallback> configRequests;
    int exitCalls = 0;

    std::string PId() const override { return "pid"; }
    std::string PlayerId() const override { return "player"; }
    std::string WeChatName() const override { return "wx"; }
    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void ExitGame() override { ++exitCalls; }
    void GotoMarket() override {}
    void ShowUserProtocolDetail() override {}
    void ShowPrivacyPolicyDetail() override {}
    void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) override {
        updates.push_back({maxLevel, totalCash, addAdCount});
    }
    void GetPlayerData(Quorlen::Tools::GetPlayerDataCallback) override {}
    void GetWithdrawConfig(Quorlen::Tools::GetWithdrawConfigCallback cb) override { configRequests.push_back(std::move(cb)); }
    void GetWithdrawRecord(Quorlen::Tools::GetWithdrawRecordCallback) override {}
    void Withdraw(int, float, Quorlen::Tools::WithdrawCallback) override {}
};

class RecordingAds : public Quorlen::Tools::IAdsHandler {
public:
    std::vector<std::string> calls;  // "Operation sceneId"
    std::vector<Quorlen::Tools::RewardedVideoCallback> rewards;

    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void ShowBanner(const std::string& id, Quorlen::Tools::BannerPos) override { calls.push_back("ShowBanner " + id); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void ShowFullScreenVideo(const std::string& id) override { calls.push_back("ShowFullScreenVideo " + id); }
    bool IsRewardVideoReady() override { return true; }
    void ShowRewardVideo(const std::string& id, Quorlen::Tools::RewardedVideoCallback cb) override {
        calls.push_back("ShowRewardVideo " + id);
        rewards.push_back(std::move(cb));
    }
    void ConfirmPermission() override {}
    void HideLogo() override {}
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    // The player watches the last video to its end.
    void GrantLast() {
        auto cb = rewards.back();
        cb();
    }
};

class RecordingAnalytics : public Quorlen::Tools::IAnalyticsHandler {
public:
    std::vector<std::string> events;

    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void OnLevelStart(int level) override { events.push_back("LevelStart " + std::to_string(level)); }
    void OnLevelUseItem(int, int) override {}
    void OnLevelFinish(int level, float coins, float cash) override {
        char text[96];
        std::snprintf(text, sizeof text, "LevelFinish %d %.0f %.2f", level, static_cast<double>(coins), static_cast<double>(cash));
        events.push_back(text);
    }
    void OnRedpackShow(const std::string& type, int result, float cash) override {
        char text[96];
        std::snprintf(text, sizeof text, "RedpackShow %s %d %.2f", type.c_str(), result, static_cast<double>(cash));
        events.push_back(text);
    }
    void OnCoinChanged(int) override {}
    void OnTotalCashChanged(float cash) override {
        char text[64];
        std::snprintf(text, sizeof text, "TotalCashChanged %.2f", static_cast<double>(cash));
        events.push_back(text);
    }
    void OnThemeChanged(int index) override { events.push_back("ThemeChanged " + std::to_string(index)); }
    void OnBottleChanged(int index) override { events.push_back("BottleChanged " + std::to_string(index)); }
    void OnCapChanged(int) override {}
    bool Has(const std::string& event) const {
        for (const auto& e : events)
            if (e == event) return true;
        return false;
    }
};

// A page that only counts how often it is shown and hidden (the pages of other parts).
class StandInPage : public UIBasePage {
public:
    int opens = 0, closes = 0;
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
    static UIBasePage* Template(engine::GameObject* parent) {
        engine::GameObject* go = engine::ui::CreateObject("StandInPage", parent);
        return go->AddComponent<StandInPage>();
    }
};

}  // namespace gctest
