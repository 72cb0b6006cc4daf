/*
 * Builds the simulated-advert overlay in code: a canvas with a banner strip, a mask, and
 * interstitial, rewarded-video and native panels, each panel with its close button. The finished
 * pieces are handed to an AdsDummyController on the root object, which from then on does the
 * showing and hiding. The order matters: the root stays inactive until the last controller field
 * is assigned, and activating it starts the controller.
 */
#include "platform/desktop/AdsDummyCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "platform/desktop/AdsDummyController.h"

namespace Quorlen::Tools {
namespace {

namespace ui = engine::ui;

// Above every page of the game.
constexpr int kOverlaySortingOrder = 1000;

const engine::Color kPanelGrey{0.85f, 0.85f, 0.85f, 1};
const engine::Color kCloseRed{0.85f, 0.25f, 0.25f, 1};
const engine::Color kRewardGreen{0.25f, 0.7f, 0.3f, 1};
const engine::Color kCaption{0.15f, 0.15f, 0.15f, 1};

// The button's pivot is its centre, so position is the offset of the centre from the anchor. With
// anchor {1, 1}, position {-40, -40} and size {60, 60}, the button's edges end 10 units inside the
// parent's top right corner (40 - 30).
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::Button* button = ui::CreateButton(name, parent, nullptr, label, 32);
    // The cast is unchecked and relies on CreateButton giving the button an Image as its target
    // graphic.
    static_cast<engine::Image*>(button->targetGraphic)->color = color;
    ui::Rect(button->gameObject())->Place(anchor, {0.5f, 0.5f}, position, size);
    return button;
}

// The stand-in adverts speak the player's language; they sit below the game and cannot use its
// term table, so they carry their few words in both languages.
std::string Say(const char* english, const char* chinese) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "Chinese" and "ChineseSimplified" both choose the Chinese text.
    return engine::Services::SystemLanguage().rfind("Chinese", 0) == 0 ? chinese : english;
}

void Caption(engine::GameObject* parent, const std::string& text) {
    engine::Text* caption = ui::CreateText("Caption", parent, text, 40, kCaption);
    caption->rectTransform()->StretchToParent(20, 20, 20, 20);
}

}  // namespace

engine::GameObject* InstantiateAdsDummyCanvas() {
    engine::Canvas* canvas = ui::CreateCanvas("AdsDummyCanvas", kOverlaySortingOrder);
    engine::GameObject* root = canvas->gameObject();
    // Held inactive while it is built, so the controller's set-up sees every field in place.
    root->SetActive(false);

    engine::GameObject* banner = ui::CreateImage("Banner", root, nullptr, {0.95f, 0.8f, 0.3f, 1})->gameObject();
    // The width of 0 is added to the span between the anchors, so the strip gets its full width
    // once SetBannerPosition spreads the anchors from 0 to 1. Only the height of 110 is fixed
    // here.
    ui::Rect(banner)->setSizeDelta({0, 110});
    Caption(banner, Say("Banner advert", "横幅广告"));

    engine::Image* mask = ui::CreateImage("Mask", root, nullptr, {0, 0, 0, 0.6f});
    mask->rectTransform()->StretchToParent();
    // Only the image component is switched off, not its object; ShowInterstitial and
    // CloseInterstitial toggle that same component.
    mask->setEnabled(false);

    engine::GameObject* interstitial = ui::CreateImage("Interstitial", root, nullptr, kPanelGrey)->gameObject();
    ui::Rect(interstitial)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 900});
    Caption(interstitial, Say("Interstitial advert", "插屏广告"));
    engine::Button* closeInter =
        MakeButton("CloseInterstitial", interstitial, "X", {1, 1}, {-40, -40}, {60, 60}, kCloseRed);

    engine::GameObject* rewarded = ui::CreateImage("RewardedVideo", root, nullptr, {0.1f, 0.1f, 0.12f, 1})->gameObject();
    ui::Rect(rewarded)->StretchToParent();
    engine::Button* closeReward =
        MakeButton("CloseRewardedVideo", rewarded, "X", {1, 1}, {-50, -50}, {70, 70}, kCloseRed);
    engine::Button* getReward =
        MakeButton("GetVideoReward", rewarded, Say("Get reward", "领取奖励"), {0.5f, 0.25f}, {0, 0}, {360, 110}, kRewardGreen);

    // The holder is what gets shown and hidden, while the panel inside it is what gets moved and
    // resized.
    engine::GameObject* nativeHolder = ui::CreateObject("NativeContainer", root);
    ui::Rect(nativeHolder)->StretchToParent();
    engine::GameObject* native = ui::CreateImage("NativeAd", nativeHolder, nullptr, kPanelGrey)->gameObject();
    // Anchor and pivot both sit at the top left, so ShowNativeAd can place the panel by its
    // distance from that corner. The size given here lasts until that call sets another.
    ui::Rect(native)->Place({0, 1}, {0, 1}, {0, 0}, {300, 200});
    Caption(native, Say("Native advert", "原生广告"));
    engine::Button* closeNative = MakeButton("CloseNativeAd", native, "X", {1, 1}, {-25, -25}, {40, 40}, kCloseRed);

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
    controller->aMask = mask;

    // This runs the controller's Awake, which hides the panels and connects the buttons. A button
    // assigned after this line would get no listener.
    root->SetActive(true);
    return root;
}

}  // namespace Quorlen::Tools
