// The rating page's object tree: a dimmed screen, a panel with five stars, the question, and the
// "rate now" and "not now" buttons.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "rewards/RatePage.h"

UIBasePage* RatePage::Template(engine::GameObject* parent) {
    namespace ui = engine::ui;
    using engine::Color;
    const engine::Vec2 centre{0.5f, 0.5f};

    engine::GameObject* root = PageWidgets::FullScreen("RatePage", parent);
    root->SetActive(false);

    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.02f, 0.05f, 0.12f, 0.62f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = PageWidgets::Picture("Panel", root, "panel.png", {1.0f, 0.96f, 0.86f, 1});
    panel->rectTransform()->Place(centre, centre, {0, 20}, {600, 620});
    engine::GameObject* box = panel->gameObject();

    engine::Text* title = ui::CreateText("Title", box, Loc::Get("idt_RateTitle"), 44, {0.55f, 0.27f, 0.08f, 1});
    title->fontStyle = engine::FontStyle::Bold;
    title->rectTransform()->Place(centre, centre, {0, 234}, {540, 70});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 24;
    title->horizontalOverflow = engine::HorizontalWrapMode::Overflow;

    for (int i = 0; i < 5; ++i) {
        engine::Image* star = PageWidgets::Picture("Star" + std::to_string(i), box, "star.png", {1, 0.8f, 0.1f, 1});
        star->raycastTarget = false;
        star->preserveAspect = true;
        const float x = static_cast<float>(i - 2) * 96.0f;
        star->rectTransform()->Place(centre, centre, {x, i == 2 ? 130.0f : 118.0f}, {84, 84});
    }

    engine::Text* body = ui::CreateText("Body", box, Loc::Get("idt_RateText"), 32, {0.36f, 0.2f, 0.1f, 1});
    body->rectTransform()->Place(centre, centre, {0, -24}, {500, 130});
    body->lineSpacing = 1.2f;
    body->resizeTextForBestFit = true;
    body->resizeTextMinSize = 20;

    engine::Button* later = PageWidgets::SpriteButton("ReturnButton", box, "button_grey.png", {0.7f, 0.72f, 0.75f, 1},
                                                      Loc::Get("idt_RateLater"), 38, {0.28f, 0.31f, 0.38f, 1});
    ui::Rect(later->gameObject())->Place(centre, centre, {-130, -190}, {230, 100});
    engine::Button* rate = PageWidgets::SpriteButton("RateButton", box, "button_green.png", {0.3f, 0.75f, 0.35f, 1},
                                                     Loc::Get("idt_RateNow"), 38);
    ui::Rect(rate->gameObject())->Place(centre, centre, {130, -190}, {230, 100});

    auto* page = root->AddComponent<RatePage>();
    page->clickBtn = rate;
    page->returnBtn = later;
    root->SetActive(true);
    return page;
}
