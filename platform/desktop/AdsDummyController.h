#pragma once
// The simulated-advert overlay off the phone: banner strip, interstitial panel with a touch
// blocker, rewarded-video panel with a reward button, native advert holder. Lives on the
// instantiated "AdsDummyCanvas" object; AdsDummyHandler drives it.
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"
#include "platform/BannerPos.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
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
    // The wait a real advert makes before it can be closed (or its reward taken), counted down
    // on screen in real time; the texts have "{0}" where the seconds go.
    engine::Text* interstitialCountdown = nullptr;
    engine::Text* videoCountdown = nullptr;
    // The video's words and buttons over its dark backdrop; grown with the card on wide windows.
    engine::GameObject* videoContent = nullptr;
    std::string closeInText, rewardInText;
    static constexpr float kCloseAfterSeconds = 1.0f;
    // On a window wider than tall the overlay's canvas fits its 1280 units of height to the window,
    // which leaves the card and the video's words small: they grow until they are this many units
    // tall, by at most kMaxGrowth.
    static constexpr float kWideHeight = 1000.0f, kMaxGrowth = 1.6f;
    // Taken on creation.
    engine::RectTransform* bannerRectTransform = nullptr;
    engine::RectTransform* nativeRectTransform = nullptr;
    engine::Canvas* canvas = nullptr;

    void Awake() override;
    void Update() override;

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
    // The growth the card and the video are drawn at now (1: as built).
    float growth() const { return growth_; }

private:
    void FitToWindow();
    // Seconds left of the wait, or 0 once the buttons are there; one countdown a panel.
    void StartWait(float& left, engine::Text* countdown, const std::string& text, std::initializer_list<engine::Button*> buttons);
    void Count(float& left, engine::Text* countdown, const std::string& text, std::initializer_list<engine::Button*> buttons);
    float interstitialLeft_ = 0, videoLeft_ = 0;
    float growth_ = 1.0f;
};

}  // namespace Quorlen::Tools
