#pragma once
// The advert handler on the phone: every call goes to the host activity, which runs the Vivo
// advert network and reports back as messages to this object ("AdsVivoHandler"). Readiness is
// left to the host and the callers.
#include <string>

#include "engine/jni/JavaClass.h"
#include "platform/HandlerObject.h"
#include "platform/IAdsHandler.h"

namespace Quorlen::Tools {

class AdsVivoHandler : public HandlerObject<AdsVivoHandler>, public IAdsHandler {
public:
    static constexpr const char* kObjectName = "AdsVivoHandler";

    void Init(const AppConfigs* appConfigs) override;
    void ShowBanner(const std::string& sceneId, BannerPos bannerPos) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& sceneId) override;
    void ShowFullScreenVideo(const std::string& sceneId) override;
    bool IsRewardVideoReady() override;
    // Keeps the callback (replacing any waiting one) until the host reports the video watched.
    void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) override;
    void ConfirmPermission() override;
    void HideLogo() override;

    // Probes and adverts the game does not use.
    bool IsInterstitialReady();
    bool IsFullScreenVideoReady();
    bool IsFloatReady();
    void ShowFloat(const std::string& sceneId);
    void HideFloat();
    bool IsNativeAdReady();
    // Only when the host says a native advert is ready.
    void ShowNativeAd(const std::string& id, int x, int y, int width, int height);
    void HideNativeAd();

    // Host callbacks.
    void OnRewardVideoWatched();
    // The mask page blocks the game's pages while an interstitial is on screen.
    void OnInterstitialOpen();
    void OnInterstitialClosed();
    void OnInterVideoOpened();
    void OnInterVideoClosed();

    void Awake() override;
    void OnDestroy() override;

    const std::string& RewardVideoId() const { return rewardVideoId_; }

    RewardedVideoCallback rewardedVideoCallback;
    static inline engine::java::JavaClass mainActivity;

    static void ResetStatics() { mainActivity = engine::java::JavaClass(); }

private:
    std::string rewardVideoId_;
    unsigned videoSerial_ = 0;  // counts ShowRewardVideo calls
};

}  // namespace Quorlen::Tools
