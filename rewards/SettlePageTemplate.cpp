// The settle page's object tree: a dimmed screen, the panel with the level's coins, the cash
// pool, the withdrawal progress bar and the buttons, the envelopes that fly into the pool, and
// the overlay that blocks touches while they fly.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "flow/pages/PageWidgets.h"
#include "rewards/SettlePage.h"

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

const Color kInk{0.36f, 0.2f, 0.1f, 1};
// Where the pool's cash badge sits in the panel; the envelopes fly there.
constexpr Vec2 kCashBadge{-150, 150};

engine::Text* Label(const char* name, engine::GameObject* parent, const std::string& text, float size, Color color,
                    Vec2 position, Vec2 box) {
    engine::Text* t = ui::CreateText(name, parent, text, size, color);
    t->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size * 0.5f;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

engine::Image* Icon(const char* name, engine::GameObject* parent, const char* sprite, Color fallback, Vec2 position,
                    Vec2 size) {
    engine::Image* image = PageWidgets::Picture(name, parent, sprite, fallback);
    image->raycastTarget = false;
    image->preserveAspect = true;
    image->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return image;
}

engine::Slider* MakeProgressBar(engine::GameObject* parent, Vec2 position, Vec2 size) {
    engine::Image* track = PageWidgets::Picture("Slider", parent, "progress_bar_bg.png", {0.55f, 0.36f, 0.24f, 1});
    track->raycastTarget = false;
    track->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::GameObject* area = ui::CreateObject("Fill Area", track->gameObject());
    ui::Rect(area)->StretchToParent(4, 4, 4, 4);
    engine::Image* fill = PageWidgets::Picture("Fill", area, "progress_bar_fill.png", {1.0f, 0.72f, 0.15f, 1});
    fill->raycastTarget = false;
    fill->rectTransform()->setAnchors({0, 0}, {0, 1});
    fill->rectTransform()->setPivot({0, 0.5f});
    fill->rectTransform()->setSizeDelta({0, 0});
    fill->rectTransform()->setAnchoredPosition({0, 0});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->setInteractable(false);  // it shows progress; it is not dragged
    return slider;
}

}  // namespace

UIBasePage* SettlePage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("SettlePage", parent);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();

    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.02f, 0.04f, 0.1f, 0.66f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = PageWidgets::Picture("Panel", root, "panel.png", {1.0f, 0.96f, 0.86f, 1});
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 820});
    engine::GameObject* box = panel->gameObject();

    // The glow lies behind the pool's badge while envelopes are paid.
    engine::Image* glow = Icon("LightOutLine", box, "glow.png", {1, 0.9f, 0.4f, 0.6f}, kCashBadge, {190, 190});
    glow->gameObject()->SetActive(false);

    // A won level: three stars over the panel.
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 120.0f;
        const float y = i == 1 ? 360.0f : 330.0f;
        Icon(i == 0 ? "StarLeft" : i == 1 ? "StarMiddle" : "StarRight", box, "star.png", {1, 0.8f, 0.1f, 1}, {x, y},
             i == 1 ? Vec2{130, 130} : Vec2{100, 100});
    }

    // The level's coins.
    Icon("Coin", box, "coin.png", {1, 0.78f, 0.12f, 1}, {-150, 240}, {76, 76});
    engine::Text* coins = Label("CoinAmount", box, "0", 50, kInk, {40, 240}, {300, 70});
    coins->fontStyle = engine::FontStyle::Bold;
    coins->alignment = engine::TextAnchor::MiddleLeft;

    // The cash pool.
    Icon("Cash", box, "cash.png", {0.9f, 0.2f, 0.15f, 1}, kCashBadge, {76, 76});
    engine::Text* pool = Label("CashPool", box, "", 50, {0.8f, 0.16f, 0.1f, 1}, {40, 150}, {300, 70});
    pool->fontStyle = engine::FontStyle::Bold;
    pool->alignment = engine::TextAnchor::MiddleLeft;

    // Progress toward the current withdrawal tier.
    engine::Text* tier = Label("TierAmount", box, "", 36, kInk, {0, 60}, {420, 50});
    engine::Slider* bar = MakeProgressBar(box, {0, 0}, {480, 44});
    engine::Text* percent = Label("Percent", bar->gameObject(), "0%", 28, Color::White(), {0, 0}, {200, 40});
    percent->outlineWidth = 2;

    // The video button (the withdraw button once the tier is reached), with an arrow at it.
    engine::Button* accelerate = PageWidgets::SpriteButton("AccelerateButton", box, "button_video.png",
                                                           {0.98f, 0.55f, 0.12f, 1}, Loc::Get("Accelerate"), 40);
    ui::Rect(accelerate->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {380, 110});
    engine::Text* accelerateLabel = PageWidgets::LabelOf(accelerate);
    accelerateLabel->rectTransform()->StretchToParent(84, 8, 16, 12);
    // Above the button's right end, pointing down at it.
    engine::Image* arrow = Icon("AccelerateArrow", box, "arrow.png", {1, 0.85f, 0.2f, 1}, {165, -40}, {56, 63});

    // Always the wallet.
    engine::Button* withdraw = PageWidgets::SpriteButton("WithdrawButton", box, "button_yellow.png",
                                                         {1.0f, 0.76f, 0.2f, 1}, Loc::Get("idt_Withdrawal"), 28,
                                                         {0.52f, 0.25f, 0.05f, 1});
    ui::Rect(withdraw->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {190, 64}, {190, 76});
    ui::Rect(tier->gameObject())->setAnchoredPosition({-60, 60});

    engine::Button* next = PageWidgets::SpriteButton("NextLevelButton", box, "button_green.png", {0.3f, 0.75f, 0.35f, 1},
                                                     Loc::Get("idt_NextLevel"), 44);
    ui::Rect(next->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -270}, {340, 110});

    // The envelopes and their target share one parent, so that a local move reaches the badge.
    engine::GameObject* flyLayer = ui::CreateObject("FlyLayer", box);
    ui::Rect(flyLayer)->StretchToParent();
    engine::GameObject* field = ui::CreateObject("RedEnvelopeField", flyLayer);
    ui::Rect(field)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, kCashBadge, {80, 80});
    std::vector<engine::GameObject*> envelopes;
    for (int i = 0; i < 3; ++i) {
        engine::Image* envelope = Icon(("FlyRedEnvelope" + std::to_string(i)).c_str(), flyLayer, "red_envelope.png",
                                       {0.85f, 0.12f, 0.1f, 1}, {0, 0}, {92, 120});
        envelope->gameObject()->SetActive(false);
        envelopes.push_back(envelope->gameObject());
    }

    // Last child: covers every button while it is shown.
    engine::Image* mask = ui::CreateImage("Mask", root, nullptr, Color::Clear());
    mask->rectTransform()->StretchToParent();
    mask->gameObject()->SetActive(false);

    auto* page = root->AddComponent<SettlePage>();
    page->nextLevelBtn = next;
    page->accelerateBtn = accelerate;
    page->accelerateText = accelerateLabel;
    page->withdrawBtn = withdraw;
    page->rmbText = tier;
    page->slider = bar;
    page->sliderText = percent;
    page->coinAmountText = coins;
    page->cashPoolText = pool;
    page->flyRedEnvelopes = envelopes;
    page->redEnvelopeField = field->transform();
    page->lightOutLine = glow;
    page->accelerateArror = arrow->gameObject();
    page->aMask = mask->gameObject();
    root->SetActive(true);
    return page;
}
