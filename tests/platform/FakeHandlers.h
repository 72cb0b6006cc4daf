/*
 * Stands in for the advert and analytics back ends and turns each call into one line of text, the
 * method name followed by its arguments. The lines go into a public list in call order, so a test
 * can compare a whole sequence at once. Nothing is shown or sent, and a rewarded video counts as
 * watched immediately.
 */
#pragma once
// Handlers that record what the facades forward to them.
#include <string>
#include <vector>

#include "platform/IAdsHandler.h"
#include "platform/IAnalyticsHandler.h"

namespace testsupport {

class RecordingAdsHandler : public Quorlen::Tools::IAdsHandler {
public:
    std::vector<std::string> calls;
    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    // The position is written by name, giving for example "ShowBanner Level_Start Bottom".
    void ShowBanner(const std::string& id, Quorlen::Tools::BannerPos pos) override {
        calls.push_back("ShowBanner " + id + " " + Quorlen::Tools::BannerPosName(pos));
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void ShowFullScreenVideo(const std::string& id) override { calls.push_back("ShowFullScreenVideo " + id); }
    // The question is recorded as well, so an expected sequence has to include it.
    bool IsRewardVideoReady() override {
        calls.push_back("IsRewardVideoReady");
        return true;
    }
    // The call is recorded before the callback runs, so whatever the callback triggers appears
    // after it in the list. An empty callback is allowed and skipped.
    void ShowRewardVideo(const std::string& id, Quorlen::Tools::RewardedVideoCallback cb) override {
        calls.push_back("ShowRewardVideo " + id);
        if (cb) cb();  // watched to the end at once
    }
    void ConfirmPermission() override { calls.push_back("ConfirmPermission"); }
    void HideLogo() override { calls.push_back("HideLogo"); }
};

class RecordingAnalyticsHandler : public Quorlen::Tools::IAnalyticsHandler {
public:
    std::vector<std::string> calls;
    void Init(const Quorlen::Tools::AppConfigs*) override { calls.push_back("Init"); }
    void OnLevelStart(int l) override { calls.push_back("OnLevelStart " + std::to_string(l)); }
    // Level first, then item: level 3 with item 1 gives "OnLevelUseItem 3 1".
    void OnLevelUseItem(int l, int i) override {
        calls.push_back("OnLevelUseItem " + std::to_string(l) + " " + std::to_string(i));
    }
    // Here and in the other events that carry floats, those values are left out of the line. A
    // test can therefore match the text exactly without depending on how a float is printed, but
    // it cannot check those amounts through this list.
    void OnLevelFinish(int l, float, float) override { calls.push_back("OnLevelFinish " + std::to_string(l)); }
    void OnRedpackShow(const std::string& t, int r, float) override {
        calls.push_back("OnRedpackShow " + t + " " + std::to_string(r));
    }
    void OnCoinChanged(int c) override { calls.push_back("OnCoinChanged " + std::to_string(c)); }
    void OnTotalCashChanged(float) override { calls.push_back("OnTotalCashChanged"); }
    void OnThemeChanged(int i) override { calls.push_back("OnThemeChanged " + std::to_string(i)); }
    void OnBottleChanged(int i) override { calls.push_back("OnBottleChanged " + std::to_string(i)); }
    void OnCapChanged(int i) override { calls.push_back("OnCapChanged " + std::to_string(i)); }
};

}  // namespace testsupport
