// The guide's look: three texts on the page it sits on, and the hand as a sprite over the bottles.
#include "board/GuideController.h"
#include "board/GuideHand.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"

namespace {

// Over the bottles, under every page's own widgets.
constexpr int kHandSortingOrder = 100;
constexpr float kHandDepth = -1.0f;

// The texts keep to the middle of the screen, clear of the page's button columns; anchorY and
// offsetY place them as a layout would.
engine::Text* GuideText(const char* name, engine::GameObject* parent, float anchorY, float offsetY, const std::string& text) {
    engine::Text* t = engine::ui::CreateText(name, parent, text, 32, engine::Color::White());
    t->rectTransform()->Place({0.5f, anchorY}, {0.5f, 0.5f}, {0, offsetY}, {390, 96});
    t->fontStyle = engine::FontStyle::Bold;
    t->outlineWidth = 3;
    t->outlineColor = {0.12f, 0.22f, 0.45f, 0.9f};
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 22;
    t->gameObject()->SetActive(false);
    return t;
}

}  // namespace

GuideController* GuideController::Template(engine::GameObject* uiParent) {
    engine::GameObject* root = engine::ui::CreateObject("Guide", uiParent);
    engine::ui::Rect(root)->StretchToParent();
    // Fields first, life after: the guide's creation hook builds its pulses on them.
    root->SetActive(false);

    // Under the page's title line; the first level's single row of bottles leaves room lower down.
    // The hints hang a fixed distance under the top, as the HUD does: on a short, wide window they
    // stay under the title instead of sliding onto it, also at the largest of their pulse.
    engine::Text* hint = GuideText("GuideText", root, 1.0f, -272.0f, "");
    engine::Text* first = GuideText("FirstLevelGuide", root, 0.70f, 0.0f, Loc::Get("idt_SelectBottle"));
    engine::Text* taps = GuideText("NormalChallengeGuide", root, 1.0f, -272.0f, Loc::Get("idt_TapGuide"));

    engine::GameObject* hand = engine::GameObject::Create("GuideHand");
    engine::GameObject::DontDestroyOnLoad(hand);  // as long-lived as the page it belongs to
    hand->transform()->setPosition({0, 0, kHandDepth});
    auto* picture = hand->AddComponent<engine::SpriteRenderer>();
    picture->sprite = engine::Sprites::Get("hand.png");
    picture->sortingOrder = kHandSortingOrder;
    hand->SetActive(false);

    auto* guide = root->AddComponent<GuideController>();
    guide->guideText = hint;
    guide->firstLevelGuide = first;
    guide->normalChallengeGudie = taps;
    guide->hand1 = hand;
    hand->AddComponent<GuideHand>()->guide = guide;
    root->SetActive(true);
    return guide;
}
