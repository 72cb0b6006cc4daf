#pragma once
// The simulated-advert overlay off the phone: banner strip, interstitial panel with a touch
// blocker, rewarded-video panel with a reward button, native advert holder. Lives on the
// instantiated "AdsDummyCanvas" object; AdsDummyHandler drives it.
#include "engine/core/Component.h"
#include "platform/BannerPos.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Quorlen::Tools {

class AdsDummyController : public engine::Component {
public:
    // Fields set by the overlay's template, in this order.
    engine::GameObject* bannerObject = nullptr;
    engine::GameObject* interstitialObject = nullptr;
    engine::GameObject* rewardedVideoObject = nullptr;
    engine::GameObject* nativeContainer = nullptr;
    engine::GameObject* nativeObject = nullptr;
    engine::Button* closeInterstitial = nullptr;
    engine::Button* closeRewardedVideo = nullptr;
    engine::Button* closeNativeAd = nullptr;
    engine::Button* getVideoReward = nullptr;
    engine::Image* aMask = nullptr;
    // Taken on creation.
    engine::RectTransform* bannerRectTransform = nullptr;
    engine::RectTransform* nativeRectTransform = nullptr;
    engine::Canvas* canvas = nullptr;

    void Awake() override;

    void ShowBanner(BannerPos pos);
    void SetBannerPosition(BannerPos bannerPos);
    void HideBanner();
    void ShowInterstitial();
    void CloseInterstitial();
    void ShowRewardedVideo();
    void CloseRewardedVideo();
    void OnVideoWatched();
    // Screen pixels, turned into canvas units by the canvas scale.
    void ShowNativeAd(int x, int y, int width, int height);
    void CloseNativeAd();

    // Button handlers.
    void OnCloseInter() { CloseInterstitial(); }
    void OnCloseReward() { CloseRewardedVideo(); }
    void OnCloseNativeAd() { CloseNativeAd(); }
    void GetVideoReward();
};

}  // namespace Quorlen::Tools
