// The red envelope page's object tree: a dimmed screen, the opened envelope with its amount, the
// glow of the fixed envelope, the take and skip buttons, and the overlay that blocks touches
// until the opening animation has run.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "flow/pages/PageWidgets.h"
#include "rewards/RedEnvelopePage.h"

UIBasePage* RedEnvelopePage::Template(engine::GameObject* parent) {
    using engine::Color;
    namespace ui = engine::ui;

    engine::GameObject* root = PageWidgets::FullScreen("RedEnvelopePage", parent);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();

    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.05f, 0.02f, 0.03f, 0.72f});
    dim->rectTransform()->StretchToParent();

    // The new player's gift shines behind the envelope.
    engine::Image* gift = PageWidgets::Picture("RedMask", root, "glow.png", {1, 0.85f, 0.35f, 0.5f});
    gift->raycastTarget = false;
    gift->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {760, 760});
    gift->gameObject()->SetActive(false);

    engine::Image* envelope = PageWidgets::Picture("RedEnvelope", root, "red_envelope_open.png", {0.85f, 0.12f, 0.1f, 1});
    envelope->raycastTarget = false;
    envelope->preserveAspect = true;
    envelope->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {400, 600});
    // The amount is written large on the envelope's body, under its seal.
    engine::Text* amount = ui::CreateText("Amount", envelope->gameObject(), "", 64, {1.0f, 0.88f, 0.42f, 1});
    amount->fontStyle = engine::FontStyle::Bold;
    amount->outlineWidth = 2;
    amount->outlineColor = {0.45f, 0.05f, 0.04f, 0.8f};
    amount->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -205}, {300, 90});
    amount->resizeTextForBestFit = true;
    amount->resizeTextMinSize = 30;
    amount->horizontalOverflow = engine::HorizontalWrapMode::Overflow;

    engine::Button* take = PageWidgets::SpriteButton("GetRewardButton", root, "button_yellow.png", {1.0f, 0.76f, 0.2f, 1},
                                                     Loc::Get("idt_GetRedEnvelope"), 46, {0.55f, 0.2f, 0.05f, 1});
    ui::Rect(take->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -320}, {380, 116});

    engine::Button* skip = PageWidgets::TextLink("NextLevelButton", root, Loc::Get("idt_NoThanks"), 40,
                                                 {0.92f, 0.88f, 0.85f, 1});
    ui::Rect(skip->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -450}, {320, 70});

    // Last child: shown until the opening has run, and again while the page closes.
    engine::Image* mask = ui::CreateImage("Mask", root, nullptr, Color::Clear());
    mask->rectTransform()->StretchToParent();

    auto* page = root->AddComponent<RedEnvelopePage>();
    page->rmbText = amount;
    page->getRewardBtn = take;
    page->nextLevelBtn = skip;
    page->redEnvelopeRect = envelope->transform();
    page->redMaskImage = gift->gameObject();
    page->aMask = mask->gameObject();
    root->SetActive(true);
    return page;
}
