#include "platform/desktop/AdsDummyController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/AdsDummyHandler.h"

namespace Quorlen::Tools {
namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? engine::AsRect(object->transform()) : nullptr;
}
}  // namespace

void AdsDummyController::Awake() {
    // AdsDummyHandler keeps a plain pointer to this component across scene loads, so the overlay
    // has to outlive the scene it was built in.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    canvas = gameObject()->GetComponent<engine::Canvas>();
    SetShown(bannerObject, false);
    SetShown(interstitialObject, false);
    SetShown(rewardedVideoObject, false);
    SetShown(nativeContainer, false);
    bannerRectTransform = RectOf(bannerObject);
    nativeRectTransform = RectOf(nativeObject);
    if (closeInterstitial) closeInterstitial->onClick.AddListener(this, &AdsDummyController::OnCloseInter);
    if (closeRewardedVideo) closeRewardedVideo->onClick.AddListener(this, &AdsDummyController::OnCloseReward);
    if (closeNativeAd) closeNativeAd->onClick.AddListener(this, &AdsDummyController::OnCloseNativeAd);
    if (getVideoReward) getVideoReward->onClick.AddListener(this, &AdsDummyController::GetVideoReward);
}

void AdsDummyController::ShowBanner(BannerPos pos) {
    // Placed before it is shown, so the strip does not appear at its former edge first.
    SetBannerPosition(pos);
    SetShown(bannerObject, true);
}

void AdsDummyController::SetBannerPosition(BannerPos bannerPos) {
    if (!bannerRectTransform) return;
    engine::RectTransform& r = *bannerRectTransform;
    // Full width at the chosen edge.
    switch (bannerPos) {
        case BannerPos::Top:
            // The pivot lies on the same edge as the anchors, so at position 0 the strip's top
            // touches the parent's top and its height hangs down inside. The bottom case mirrors
            // this with 0 for 1.
            r.setPivot({0.5f, 1});
            r.setAnchors({0, 1}, {1, 1});
            r.setAnchoredPosition({0, 0});
            break;
        case BannerPos::Bottom:
            r.setPivot({0.5f, 0});
            r.setAnchors({0, 0}, {1, 0});
            r.setAnchoredPosition({0, 0});
            break;
    }
}

void AdsDummyController::HideBanner() { SetShown(bannerObject, false); }

void AdsDummyController::ShowInterstitial() {
    FitToWindow();
    SetShown(interstitialObject, true);
    if (aMask) aMask->setEnabled(true);
    StartWait(interstitialLeft_, interstitialCountdown, closeInText, {closeInterstitial});
}

void AdsDummyController::CloseInterstitial() {
    SetShown(interstitialObject, false);
    if (aMask) aMask->setEnabled(false);
}

void AdsDummyController::ShowRewardedVideo() {
    FitToWindow();
    SetShown(rewardedVideoObject, true);
    StartWait(videoLeft_, videoCountdown, rewardInText, {closeRewardedVideo, getVideoReward});
}

void AdsDummyController::Update() {
    FitToWindow();
    Count(interstitialLeft_, interstitialCountdown, closeInText, {closeInterstitial});
    Count(videoLeft_, videoCountdown, rewardInText, {closeRewardedVideo, getVideoReward});
}

void AdsDummyController::FitToWindow() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    growth_ = w > h && scale > 0 ? std::clamp(h / scale / kWideHeight, 1.0f, kMaxGrowth) : 1.0f;
    if (interstitialObject) interstitialObject->transform()->setLocalScale({growth_, growth_, 1});
    // The content covers the window once grown: laid out on a rectangle that much smaller.
    if (engine::RectTransform* content = RectOf(videoContent); content && scale > 0) {
        content->setSizeDelta(engine::Vec2{w / scale, h / scale} * (1.0f / growth_ - 1.0f));
        content->setLocalScale({growth_, growth_, 1});
    }
}

void AdsDummyController::StartWait(float& left, engine::Text* countdown, const std::string& text,
                                   std::initializer_list<engine::Button*> buttons) {
    left = kCloseAfterSeconds;
    for (engine::Button* b : buttons)
        if (b) b->gameObject()->SetActive(false);
    Count(left, countdown, text, buttons);
}

void AdsDummyController::Count(float& left, engine::Text* countdown, const std::string& text,
                               std::initializer_list<engine::Button*> buttons) {
    if (left <= 0) return;
    left -= engine::Time::unscaledDeltaTime();
    if (left > 0) {
        if (countdown) {
            std::string line = text;
            if (const std::size_t slot = line.find("{0}"); slot != std::string::npos)
                line.replace(slot, 3, std::to_string(static_cast<int>(std::ceil(left))));
            countdown->text = line;
            countdown->gameObject()->SetActive(true);
        }
        return;
    }
    left = 0;
    if (countdown) countdown->gameObject()->SetActive(false);
    for (engine::Button* b : buttons)
        if (b) b->gameObject()->SetActive(true);
}

// Only hides the panel. When the close button leads here no reward is given, and the callback
// stays waiting in the handler.
void AdsDummyController::CloseRewardedVideo() { SetShown(rewardedVideoObject, false); }

void AdsDummyController::OnVideoWatched() { AdsDummyHandler::Instance()->OnRewardVideoWatched(); }

void AdsDummyController::ShowNativeAd(int x, int y, int width, int height) {
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    // A canvas with no window behind it may report no scale; treat it as 1:1 rather than divide
    // by zero.
    if (!(s > 0) || !std::isfinite(s)) s = 1.0f;
    // Truncates towards zero for either sign. At scale 2, x 100, y 51, width 300 and height 200
    // give position (50, -25) and size (150, 100). The y is negated because callers count down
    // from the top while canvas positions grow upwards.
    auto units = [s](float pixels) { return std::trunc(pixels / s); };
    if (nativeRectTransform) {
        nativeRectTransform->setAnchoredPosition({units(static_cast<float>(x)), units(-static_cast<float>(y))});
        nativeRectTransform->setSizeDelta({units(static_cast<float>(width)), units(static_cast<float>(height))});
    }
    SetShown(nativeContainer, true);
}

void AdsDummyController::CloseNativeAd() { SetShown(nativeContainer, false); }

void AdsDummyController::GetVideoReward() {
    // Hidden before the reward is paid, because the reward may start another video; closing
    // afterwards would hide that new panel.
    CloseRewardedVideo();
    OnVideoWatched();
}

}  // namespace Quorlen::Tools
