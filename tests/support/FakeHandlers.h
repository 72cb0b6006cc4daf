#pragma once
// The one set of stand-in service handlers for tests. Each records what the facades forward to it
// as text ("Operation argument ..."), and keeps the callbacks of requests and rewarded videos for
// the test to answer when and how it likes (or never).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/IAdsHandler.h"
#include "platform/IAnalyticsHandler.h"
#include "platform/IPlatformHandler.h"

namespace testsupport {

// Calls equal to `call`, or starting with it and a space (a name counts each of its uses).
inline int CountCalls(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c == call || (c.size() > call.size() && c.compare(0, call.size(), call) == 0 && c[call.size()] == ' ');
    }));
}

class FakePlatformHandler : public Quorlen::Tools::IPlatformHandler {
public:
    struct PlayerUpdate {
        int maxLevel;
        float totalCash;
        bool addAdCount;
    };
    struct WithdrawCall {
        int degree;
        float cash;
        Quorlen::Tools::WithdrawCallback callback;
    };
    // Operations without a reply, by name; requests go to their lists below.
    std::vector<std::string> calls;
    std::vector<PlayerUpdate> updates;
    std::vector<WithdrawCall> withdrawals;
    std::vector<Quorlen::Tools::GetPlayerDataCallback> playerDataRequests;
    std::vector<Quorlen::Tools::GetWithdrawConfigCallback> configRequests;
    std::vector<Quorlen::Tools::GetWithdrawRecordCallback> recordRequests;

    std::string PId() const override { return "pid"; }
    std::string PlayerId() const override { return "player"; }
    std::string WeChatName() const override { return "wx"; }
    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void ExitGame() override { calls.push_back("ExitGame"); }
    void GotoMarket() override { calls.push_back("GotoMarket"); }
    void ShowUserProtocolDetail() override { calls.push_back("ShowUserProtocolDetail"); }
    void ShowPrivacyPolicyDetail() override { calls.push_back("ShowPrivacyPolicyDetail"); }
    void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) override {
        updates.push_back({maxLevel, totalCash, addAdCount});
    }
    void GetPlayerData(Quorlen::Tools::GetPlayerDataCallback cb) override { playerDataRequests.push_back(std::move(cb)); }
    void GetWithdrawConfig(Quorlen::Tools::GetWithdrawConfigCallback cb) override { configRequests.push_back(std::move(cb)); }
    void GetWithdrawRecord(Quorlen::Tools::GetWithdrawRecordCallback cb) override { recordRequests.push_back(std::move(cb)); }
    void Withdraw(int degree, float cash, Quorlen::Tools::WithdrawCallback cb) override {
        withdrawals.push_back({degree, cash, std::move(cb)});
    }
    int Count(const std::string& call) const { return CountCalls(calls, call); }
};

class FakeAdsHandler : public Quorlen::Tools::IAdsHandler {
public:
    struct Video {
        std::string sceneId;
        Quorlen::Tools::RewardedVideoCallback reward;
    };
    // "ShowBanner id Bottom|Top", "HideBanner", "ShowInterstitial id", "ShowFullScreenVideo id",
    // "ShowRewardVideo id", "Init", "ConfirmPermission", "HideLogo".
    std::vector<std::string> calls;
    std::vector<Video> videos;
    bool ready = true;          // what IsRewardVideoReady answers
    bool watchAtOnce = false;   // a rewarded video is watched to its end as soon as it is shown

    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void ShowBanner(const std::string& id, Quorlen::Tools::BannerPos pos) override {
        calls.push_back("ShowBanner " + id + " " + Quorlen::Tools::BannerPosName(pos));
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void ShowFullScreenVideo(const std::string& id) override { calls.push_back("ShowFullScreenVideo " + id); }
    bool IsRewardVideoReady() override {
        calls.push_back("IsRewardVideoReady");
        return ready;
    }
    void ShowRewardVideo(const std::string& id, Quorlen::Tools::RewardedVideoCallback cb) override {
        calls.push_back("ShowRewardVideo " + id);
        if (watchAtOnce) {
            if (cb) cb();
            return;
        }
        videos.push_back({id, std::move(cb)});
    }
    void ConfirmPermission() override { calls.push_back("ConfirmPermission"); }
    void HideLogo() override { calls.push_back("HideLogo"); }

    int Count(const std::string& call) const { return CountCalls(calls, call); }
    // The player watches the video asked for last to its end; false when none was asked for.
    bool WatchLast() {
        if (videos.empty()) return false;
        auto cb = videos.back().reward;
        if (cb) cb();
        return true;
    }
};

class FakeAnalyticsHandler : public Quorlen::Tools::IAnalyticsHandler {
public:
    // "OnLevelStart 3", "OnLevelUseItem 3 2", "OnLevelFinish 3 500 0.30", "OnRedpackShow type 1
    // 0.30", "OnCoinChanged 500", "OnTotalCashChanged 1.25", "OnThemeChanged 0", ...
    std::vector<std::string> calls;

    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void OnLevelStart(int level) override { calls.push_back("OnLevelStart " + std::to_string(level)); }
    void OnLevelUseItem(int level, int item) override {
        calls.push_back("OnLevelUseItem " + std::to_string(level) + " " + std::to_string(item));
    }
    void OnLevelFinish(int level, float coins, float cash) override {
        char text[96];
        std::snprintf(text, sizeof text, "OnLevelFinish %d %g %.2f", level, static_cast<double>(coins), static_cast<double>(cash));
        calls.push_back(text);
    }
    void OnRedpackShow(const std::string& type, int result, float cash) override {
        char text[128];
        std::snprintf(text, sizeof text, "OnRedpackShow %s %d %.2f", type.c_str(), result, static_cast<double>(cash));
        calls.push_back(text);
    }
    void OnCoinChanged(int change) override { calls.push_back("OnCoinChanged " + std::to_string(change)); }
    void OnTotalCashChanged(float cash) override {
        char text[64];
        std::snprintf(text, sizeof text, "OnTotalCashChanged %.2f", static_cast<double>(cash));
        calls.push_back(text);
    }
    void OnThemeChanged(int index) override { calls.push_back("OnThemeChanged " + std::to_string(index)); }
    void OnBottleChanged(int index) override { calls.push_back("OnBottleChanged " + std::to_string(index)); }
    void OnCapChanged(int index) override { calls.push_back("OnCapChanged " + std::to_string(index)); }

    int Count(const std::string& call) const { return CountCalls(calls, call); }
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // The calls of one operation only, in order.
    std::vector<std::string> Of(const std::string& operation) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (CountCalls({c}, operation)) out.push_back(c);
        return out;
    }
};

}  // namespace testsupport
