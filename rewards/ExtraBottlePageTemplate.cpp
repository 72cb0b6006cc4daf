// The extra bottle offer's object tree: a dimmed screen, the panel with the bottle and its
// caption, and the video button with its two looks (child 0 active, child 1 forbidden).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/ButtonClick.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "rewards/ExtraBottlePage.h"
#include "rewards/RewardWidgets.h"

namespace {

// One look of the video button: its face and label, stretched over the button.
// The video face carries its camera mark at the left, so its label starts after it.
void Look(engine::GameObject* button, const char* name, const char* sprite, engine::Color fallback, bool videoFace) {
    engine::Image* face = PageWidgets::Picture(name, button, sprite, fallback);
    face->raycastTarget = false;
    face->rectTransform()->StretchToParent();
    engine::Text* label = engine::ui::CreateText("Text", face->gameObject(), Loc::Get("idt_WatchVideoForBottle"), 36,
                                                 engine::Color::White());
    label->rectTransform()->StretchToParent(videoFace ? 84 : 20, 8, 20, 12);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 18;
    label->outlineWidth = 1.5f;
}

}  // namespace

UIBasePage* ExtraBottlePage::Template(engine::GameObject* parent) {
    namespace ui = engine::ui;
    RewardWidgets::Dialog d = RewardWidgets::MakeDialog("ExtraBottlePage", parent, "idt_ExtraBottleTitle", {600, 720});
    engine::GameObject* box = d.panel;

    engine::Image* glow = PageWidgets::Picture("Glow", box, "glow.png", {1, 0.9f, 0.4f, 0.5f});
    glow->raycastTarget = false;
    glow->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {320, 320});
    engine::Image* bottle = PageWidgets::Picture("Bottle", box, "icon_add_bottle.png", {0.5f, 0.8f, 0.95f, 1});
    bottle->raycastTarget = false;
    bottle->preserveAspect = true;
    bottle->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {200, 200});

    engine::Text* caption = RewardWidgets::Label("Caption", box, Loc::Get("idt_ExtraBottleText"), 30,
                                                 {0.36f, 0.2f, 0.1f, 1}, {0.5f, 0.5f}, {0, -85}, {500, 90});
    caption->horizontalOverflow = engine::HorizontalWrapMode::Wrap;

    // The button's own face is clear; its two looks draw it.
    engine::Image* hit = ui::CreateImage("WatchButton", box, nullptr, engine::Color::Clear());
    hit->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -220}, {400, 116});
    auto* watch = hit->gameObject()->AddComponent<engine::Button>();
    watch->targetGraphic = hit;
    Look(hit->gameObject(), "Active", "button_video.png", {0.98f, 0.55f, 0.12f, 1}, true);
    Look(hit->gameObject(), "Forbid", "button_grey.png", {0.6f, 0.6f, 0.6f, 1}, false);
    hit->gameObject()->AddComponent<ButtonClick>();

    auto* page = d.root->AddComponent<ExtraBottlePage>();
    page->clickBtn = watch;
    page->returnBtn = d.close;
    d.root->SetActive(true);
    return page;
}
