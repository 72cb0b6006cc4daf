#include "platform/desktop/AdsDummyCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/AdsDummyController.h"

namespace Quorlen::Tools {
namespace {

// Above every page of the game.
constexpr int kOverlaySortingOrder = 1000;

engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::CreateWith(name, parent, &engine::RectTransform::Make);
}

engine::RectTransform* Rect(engine::GameObject* go) { return engine::AsRect(go->transform()); }

engine::Image* Panel(engine::GameObject* go, engine::Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

OverlayButton* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::GameObject* go = UiObject(name, parent);
    Rect(go)->Place(anchor, {0.5f, 0.5f}, position, size);
    Panel(go, color);
    return go->AddComponent<OverlayButton>();
}

}  // namespace

engine::GameObject* InstantiateAdsDummyCanvas() {
    const engine::Color panelGrey{0.85f, 0.85f, 0.85f, 1};
    const engine::Color closeRed{0.85f, 0.25f, 0.25f, 1};
    const engine::Color rewardGreen{0.25f, 0.7f, 0.3f, 1};

    engine::GameObject* root = UiObject("AdsDummyCanvas", nullptr);
    // Built inactive, so the controller's set-up sees its fields once the tree is complete.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;

    engine::GameObject* banner = UiObject("Banner", root);
    Rect(banner)->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 110});
    Rect(banner)->setAnchors({0, 0}, {1, 0});
    Panel(banner, {0.95f, 0.8f, 0.3f, 1});

    engine::GameObject* mask = UiObject("Mask", root);
    Rect(mask)->StretchToParent();
    engine::Image* maskImage = Panel(mask, {0, 0, 0, 0.6f});
    maskImage->setEnabled(false);

    engine::GameObject* interstitial = UiObject("Interstitial", root);
    Rect(interstitial)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 900});
    Panel(interstitial, panelGrey);
    OverlayButton* closeInter = MakeButton("CloseInterstitial", interstitial, {1, 1}, {-40, -40}, {60, 60}, closeRed);

    engine::GameObject* rewarded = UiObject("RewardedVideo", root);
    Rect(rewarded)->StretchToParent();
    Panel(rewarded, {0.1f, 0.1f, 0.12f, 1});
    OverlayButton* closeReward = MakeButton("CloseRewardedVideo", rewarded, {1, 1}, {-50, -50}, {70, 70}, closeRed);
    OverlayButton* getReward = MakeButton("GetVideoReward", rewarded, {0.5f, 0.25f}, {0, 0}, {360, 110}, rewardGreen);

    engine::GameObject* nativeHolder = UiObject("NativeContainer", root);
    Rect(nativeHolder)->StretchToParent();
    engine::GameObject* native = UiObject("NativeAd", nativeHolder);
    Rect(native)->Place({0, 1}, {0, 1}, {0, 0}, {300, 200});
    Panel(native, panelGrey);
    OverlayButton* closeNative = MakeButton("CloseNativeAd", native, {1, 1}, {-25, -25}, {40, 40}, closeRed);

    auto* controller = root->AddComponent<AdsDummyController>();
    controller->bannerObject = banner;
    controller->interstitialObject = interstitial;
    controller->rewardedVideoObject = rewarded;
    controller->nativeContainer = nativeHolder;
    controller->nativeObject = native;
    controller->closeInterstitial = closeInter;
    controller->closeRewardedVideo = closeReward;
    controller->closeNativeAd = closeNative;
    controller->getVideoReward = getReward;
    controller->aMask = maskImage;

    root->SetActive(true);
    return root;
}

}  // namespace Quorlen::Tools
