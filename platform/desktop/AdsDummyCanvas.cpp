#include "platform/desktop/AdsDummyCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Sprite.h"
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

const engine::Color kBannerGold{0.95f, 0.8f, 0.3f, 1};
const engine::Color kInk{0.2f, 0.14f, 0.08f, 1};
const engine::Color kBadge{0.16f, 0.18f, 0.3f, 1};
const engine::Color kVideoDark{0.07f, 0.08f, 0.12f, 1};

// The stand-in adverts speak the player's language; they sit below the game and cannot use its
// term table, so they carry their few words in both languages.
std::string Say(const char* english, const char* chinese) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "Chinese" and "ChineseSimplified" both choose the Chinese text.
    return engine::Services::SystemLanguage().rfind("Chinese", 0) == 0 ? chinese : english;
}

engine::Image* Sliced(const std::string& name, engine::GameObject* parent, const char* sprite, engine::Color tint) {
    engine::Image* image = ui::CreateImage(name, parent, engine::Sprites::Get(sprite), tint);
    image->type = engine::ImageType::Sliced;
    return image;
}

engine::Text* Line(const std::string& name, engine::GameObject* parent, const std::string& text, float size, engine::Color color,
                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box) {
    engine::Text* line = ui::CreateText(name, parent, text, size, color);
    line->rectTransform()->Place(anchor, {0.5f, 0.5f}, position, box);
    line->resizeTextForBestFit = true;
    line->resizeTextMinSize = size / 2;
    return line;
}

// The "AD" mark real adverts carry, here with the word that says this one is simulated.
void Badge(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position) {
    // A plain strip, not a sliced picture: a textured picture on this overlay made LeakSanitizer's
    // thread tracer crash at exit under the offscreen GL driver.
    engine::Image* badge = ui::CreateImage("AdBadge", parent, nullptr, kBadge);
    badge->rectTransform()->Place(anchor, {0.5f, 0.5f}, position, {250, 48});
    badge->raycastTarget = false;
    Line("Text", badge->gameObject(), Say("AD \u00b7 simulated", "广告 \u00b7 模拟"), 24, engine::Color::White(), {0.5f, 0.5f}, {0, 2},
         {230, 40});
}

engine::Button* RoundClose(const std::string& name, engine::GameObject* parent, engine::Vec2 position, float size) {
    engine::Button* button = ui::CreateButton(name, parent, engine::Sprites::Get("icon_close.png"), "");
    static_cast<engine::Image*>(button->targetGraphic)->preserveAspect = true;
    ui::Rect(button->gameObject())->Place({1, 1}, {0.5f, 0.5f}, position, {size, size});
    return button;
}

}  // namespace

engine::GameObject* InstantiateAdsDummyCanvas() {
    engine::Canvas* canvas = ui::CreateCanvas("AdsDummyCanvas", kOverlaySortingOrder);
    engine::GameObject* root = canvas->gameObject();
    // Held inactive while it is built, so the controller's set-up sees every field in place.
    root->SetActive(false);

    // A strip across the whole width: the mark at the left, the words in the middle.
    engine::GameObject* banner = ui::CreateImage("Banner", root, nullptr, kBannerGold)->gameObject();
    ui::Rect(banner)->setSizeDelta({0, 110});
    Badge(banner, {0, 0.5f}, {145, 0});
    Line("Caption", banner, Say("Your banner advert here", "这里是横幅广告"), 34, kInk, {0.5f, 0.5f}, {125, 0}, {390, 70});

    engine::Image* mask = ui::CreateImage("Mask", root, nullptr, {0, 0, 0, 0.6f});
    mask->rectTransform()->StretchToParent();
    mask->setEnabled(false);

    // A card: the mark, a picture of the advertised game, its pitch, and the wait before the close
    // button comes.
    engine::Image* card = Sliced("Interstitial", root, "panel.png", engine::Color::White());
    card->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 720});
    engine::GameObject* interstitial = card->gameObject();
    Badge(interstitial, {0.5f, 1}, {0, -60});
    engine::Image* picture = ui::CreateImage("Picture", interstitial, engine::Sprites::Get("preview_2.png"));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    picture->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 56}, {420, 420});
    Line("Caption", interstitial, Say("Your interstitial advert here", "这里是插屏广告"), 40, kInk, {0.5f, 0.5f}, {0, -215},
         {520, 64});
    engine::Text* interCountdown = Line("Countdown", interstitial, "", 28, kInk, {0.5f, 0}, {0, 60}, {520, 50});
    engine::Button* closeInter = RoundClose("CloseInterstitial", interstitial, {-46, -46}, 72);

    // A video: dark, the mark at the top, a play picture, the wait, then the reward and the close.
    engine::GameObject* rewarded = ui::CreateImage("RewardedVideo", root, nullptr, kVideoDark)->gameObject();
    ui::Rect(rewarded)->StretchToParent();
    engine::GameObject* content = ui::CreateObject("Content", rewarded);
    ui::Rect(content)->StretchToParent();
    Badge(content, {0.5f, 1}, {0, -90});
    engine::Image* play = ui::CreateImage("Play", content, engine::Sprites::Get("video_badge.png"));
    play->preserveAspect = true;
    play->raycastTarget = false;
    play->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {200, 200});
    Line("Caption", content, Say("Your video advert here", "这里是视频广告"), 40, engine::Color::White(), {0.5f, 0.5f}, {0, -20},
         {560, 64});
    engine::Text* videoCountdown =
        Line("Countdown", content, "", 30, {0.85f, 0.88f, 0.95f, 1}, {0.5f, 0.5f}, {0, -100}, {560, 50});
    engine::Button* closeReward = RoundClose("CloseRewardedVideo", content, {-60, -60}, 80);
    engine::Button* getReward = ui::CreateButton("GetVideoReward", content, engine::Sprites::Get("button_green.png"),
                                                 Say("Get reward", "领取奖励"), 38);
    static_cast<engine::Image*>(getReward->targetGraphic)->type = engine::ImageType::Sliced;
    ui::Rect(getReward->gameObject())->Place({0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {380, 110});

    engine::GameObject* nativeHolder = ui::CreateObject("NativeContainer", root);
    ui::Rect(nativeHolder)->StretchToParent();
    engine::Image* nativeCard = Sliced("NativeAd", nativeHolder, "panel.png", engine::Color::White());
    nativeCard->rectTransform()->Place({0, 1}, {0, 1}, {0, 0}, {300, 200});
    engine::GameObject* native = nativeCard->gameObject();
    Line("Caption", native, Say("Native advert", "原生广告"), 30, kInk, {0.5f, 0.5f}, {0, 0}, {260, 60});
    engine::Button* closeNative = RoundClose("CloseNativeAd", native, {-25, -25}, 44);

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
    controller->interstitialCountdown = interCountdown;
    controller->videoCountdown = videoCountdown;
    controller->videoContent = content;
    controller->closeInText = Say("You can close it in {0} s", "{0} 秒后可关闭");
    controller->rewardInText = Say("Reward in {0} s", "{0} 秒后可领取奖励");

    root->SetActive(true);
    return root;
}

}  // namespace Quorlen::Tools
