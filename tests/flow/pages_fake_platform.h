/*
 * Provides fake platform and advert handlers that carry out no request and only remember it. Most
 * calls add their method name to a list, while requests a test may want to answer go into typed
 * lists together with their callbacks. Nothing is answered by itself: the test takes a callback
 * from its list and calls it, which lets it play success, failure, delay or silence.
 */
#pragma once
// A platform handler for the page tests: it records the requests and keeps their callbacks, so
// that a test answers them when and how it likes (or never).
#include <string>
#include <vector>

#include "platform/IAdsHandler.h"
#include "platform/IPlatformHandler.h"

namespace pagetest {

class FakePlatform : public Quorlen::Tools::IPlatformHandler {
public:
    // Keeps the arguments next to the callback, so a test can check what was asked before
    // answering it.
    struct WithdrawCall {
        int degree;
        float cash;
        Quorlen::Tools::WithdrawCallback callback;
    };
    // Requests stay in order of arrival and are not removed when answered, so index 0 is the first
    // one made and the size is the total so far.
    std::vector<WithdrawCall> withdrawals;
    std::vector<Quorlen::Tools::GetPlayerDataCallback> playerDataRequests;
    std::vector<Quorlen::Tools::GetWithdrawRecordCallback> recordRequests;
    // Holds only names. Player data, withdraw record and withdraw requests do not appear here, so
    // look for those in the lists above.
    std::vector<std::string> calls;

    std::string PId() const override { return "p"; }
    std::string PlayerId() const override { return "q"; }
    std::string WeChatName() const override { return "w"; }
    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void ExitGame() override { calls.push_back("ExitGame"); }
    void GotoMarket() override { calls.push_back("GotoMarket"); }
    void ShowUserProtocolDetail() override { calls.push_back("ShowUserProtocolDetail"); }
    void ShowPrivacyPolicyDetail() override { calls.push_back("ShowPrivacyPolicyDetail"); }
    void UpdatePlayerData(int, float, bool) override { calls.push_back("UpdatePlayerData"); }
    void GetPlayerData(Quorlen::Tools::GetPlayerDataCallback cb) override { playerDataRequests.push_back(std::move(cb)); }
    // The callback is dropped, so this request can be counted but never answered.
    void GetWithdrawConfig(Quorlen::Tools::GetWithdrawConfigCallback) override { calls.push_back("GetWithdrawConfig"); }
    void GetWithdrawRecord(Quorlen::Tools::GetWithdrawRecordCallback cb) override { recordRequests.push_back(std::move(cb)); }
    void Withdraw(int degree, float cash, Quorlen::Tools::WithdrawCallback cb) override {
        withdrawals.push_back({degree, cash, std::move(cb)});
    }
};

// An advert handler that notes what it was asked.
class FakeAds : public Quorlen::Tools::IAdsHandler {
public:
    std::vector<std::string> calls;
    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void ShowBanner(const std::string&, Quorlen::Tools::BannerPos) override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial(const std::string&) override { calls.push_back("ShowInterstitial"); }
    void ShowFullScreenVideo(const std::string&) override { calls.push_back("ShowFullScreenVideo"); }
    // Always ready, and the question leaves no entry in calls.
    bool IsRewardVideoReady() override { return true; }
    // The callback is dropped, so no reward is ever granted through this fake; a test can see only
    // that the video was asked for.
    void ShowRewardVideo(const std::string&, Quorlen::Tools::RewardedVideoCallback) override {
        calls.push_back("ShowRewardVideo");
    }
    void ConfirmPermission() override { calls.push_back("ConfirmPermission"); }
    void HideLogo() override { calls.push_back("HideLogo"); }
    // Matches whole names: with calls of Init, HideLogo, Init, Count("Init") gives 2 and
    // Count("Hide") gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

}  // namespace pagetest
