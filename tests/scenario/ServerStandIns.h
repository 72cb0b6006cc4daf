#pragma once
// Stand-ins bound in place of the desktop handlers once the game is up: a platform handler that
// keeps each request's callback until the test answers it with the server's JSON text (parsed
// by the real reply parsers) or a transport failure, and an advert handler that notes what it
// was asked and hands rewards out only when the test says the video was watched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/IAdsHandler.h"
#include "platform/IAnalyticsHandler.h"
#include "platform/IPlatformHandler.h"
#include "platform/records/ServerRecordJson.h"

namespace scenario {

class ServerStandIn : public Quorlen::Tools::IPlatformHandler {
public:
    struct WithdrawCall {
        int degree;
        float cash;
        Quorlen::Tools::WithdrawCallback callback;
    };
    struct PlayerUpdate {
        int maxLevel;
        float totalCash;
        bool addAdCount;
    };
    // At least one request must be recorded before its Answer function is called, because that
    // function takes the vector's last element.
    std::vector<WithdrawCall> withdrawals;
    std::vector<Quorlen::Tools::GetPlayerDataCallback> playerDataRequests;
    std::vector<Quorlen::Tools::GetWithdrawRecordCallback> recordRequests;
    std::vector<Quorlen::Tools::GetWithdrawConfigCallback> configRequests;
    std::vector<PlayerUpdate> updates;

    // Fixed identities, so texts and requests built from them can be compared exactly.
    std::string PId() const override { return "pid-7"; }
    std::string PlayerId() const override { return "player-42"; }
    std::string WeChatName() const override { return "微信玩家"; }
    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void ExitGame() override {}
    void GotoMarket() override {}
    void ShowUserProtocolDetail() override {}
    void ShowPrivacyPolicyDetail() override {}
    void UpdatePlayerData(int maxLevel, float totalCash, bool addAdCount) override {
        updates.push_back({maxLevel, totalCash, addAdCount});
    }
    void GetPlayerData(Quorlen::Tools::GetPlayerDataCallback cb) override { playerDataRequests.push_back(std::move(cb)); }
    void GetWithdrawConfig(Quorlen::Tools::GetWithdrawConfigCallback cb) override { configRequests.push_back(std::move(cb)); }
    void GetWithdrawRecord(Quorlen::Tools::GetWithdrawRecordCallback cb) override { recordRequests.push_back(std::move(cb)); }
    void Withdraw(int degree, float cash, Quorlen::Tools::WithdrawCallback cb) override {
        withdrawals.push_back({degree, cash, std::move(cb)});
    }

    // The server answers the last request of its kind with this text; an empty text is a
    // transport failure (success false, no record).
    void AnswerWithdraw(const std::string& json) { Answer(withdrawals.back().callback, json, &Quorlen::Tools::ParseWithdrawStatus); }
    void AnswerPlayerData(const std::string& json) { Answer(playerDataRequests.back(), json, &Quorlen::Tools::ParsePlayerData); }
    void AnswerRecord(const std::string& json) { Answer(recordRequests.back(), json, &Quorlen::Tools::ParseWithdrawRecord); }

private:
    template <typename Callback, typename Parse>
    static void Answer(const Callback& callback, const std::string& json, Parse parse) {
        ASSERT_TRUE(callback) << "no request waits for an answer";
        if (json.empty()) {
            callback(false, std::nullopt);
            return;
        }
        auto record = parse(json);
        ASSERT_TRUE(record) << record.error;
        callback(true, record.value);
    }
};

class AdvertStandIn : public Quorlen::Tools::IAdsHandler {
public:
    // Operation and id are joined by one space, and Count compares the whole string, so a wrong id
    // counts as no call.
    std::vector<std::string> calls;  // "Operation sceneId"
    // Calling an entry means the video was watched to its end; leaving it alone means it was not.
    std::vector<Quorlen::Tools::RewardedVideoCallback> rewards;
    // Set to false before a page opens to see it without an available video.
    bool videoReady = true;

    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void ShowBanner(const std::string& id, Quorlen::Tools::BannerPos) override { calls.push_back("ShowBanner " + id); }
    void HideBanner() override {}
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void ShowFullScreenVideo(const std::string& id) override { calls.push_back("ShowFullScreenVideo " + id); }
    bool IsRewardVideoReady() override { return videoReady; }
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
};

// Records only item use and total cash, the events these scenarios compare; the other reports are
// accepted and dropped.
class AnalyticsStandIn : public Quorlen::Tools::IAnalyticsHandler {
public:
    std::vector<std::string> events;
    void Init(const Quorlen::Tools::AppConfigs*) override {}
    void OnLevelStart(int) override {}
    void OnLevelUseItem(int level, int item) override {
        events.push_back("UseItem " + std::to_string(level) + " " + std::to_string(item));
    }
    void OnLevelFinish(int, float, float) override {}
    void OnRedpackShow(const std::string&, int, float) override {}
    void OnCoinChanged(int) override {}
    void OnTotalCashChanged(float cash) override {
        char text[48];
        // Two decimals keep float noise out of the compared text, and snprintf cuts off whatever
        // would not fit the buffer.
        std::snprintf(text, sizeof text, "TotalCashChanged %.2f", static_cast<double>(cash));
        events.push_back(text);
    }
    void OnThemeChanged(int) override {}
    void OnBottleChanged(int) override {}
    void OnCapChanged(int) override {}
};

}  // namespace scenario
