#pragma once
// The advert handler off the phone: simulated adverts on an overlay, with a button that grants
// the rewarded-video reward.
#include <string>

#include "platform/HandlerObject.h"
#include "platform/IAdsHandler.h"

namespace Quorlen::Tools {

class AdsDummyController;

class AdsDummyHandler : public HandlerObject<AdsDummyHandler>, public IAdsHandler {
public:
    static constexpr const char* kObjectName = "AdsDummyHandler";

    // Instantiates a fresh "AdsDummyCanvas" overlay; the handler drives the newest one.
    void Init(const AppConfigs* appConfigs) override;
    void ShowBanner(const std::string& sceneId, BannerPos bannerPos) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& sceneId) override;
    // The same panel as an interstitial.
    void ShowFullScreenVideo(const std::string& sceneId) override;
    bool IsRewardVideoReady() override { return true; }
    // Keeps the callback (replacing any earlier one) until the reward button is pressed.
    void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) override;
    void ConfirmPermission() override;
    void HideLogo() override;

    // Calls the waiting reward once, then forgets it.
    void OnRewardVideoWatched();

    // Probes and native adverts the game does not use.
    bool IsInterstitialReady();
    bool IsFullScreenVideoReady();
    bool IsNativeAdReady();
    bool IsFloatReady() { return true; }
    void ShowNativeAd(const std::string& id, int x, int y, int width, int height);
    void HideNativeAd();

    const std::string& RewardVideoId() const { return rewardVideoId_; }
    bool HasWaitingReward() const { return static_cast<bool>(rewardedVideoCallback); }

    RewardedVideoCallback rewardedVideoCallback;
    AdsDummyController* adsDummyController = nullptr;

private:
    std::string rewardVideoId_;
    unsigned videoSerial_ = 0;  // counts ShowRewardVideo calls
};

}  // namespace Quorlen::Tools
