// The settings page's object tree: a panel with the title and close button, the sound switch, the
// way to the shop, the two documents, the customer-service note and the version and ids.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "rewards/InfoPage.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

const Color kInk{0.36f, 0.2f, 0.1f, 1};
const Color kFaint{0.5f, 0.42f, 0.36f, 1};
const Vec2 kCentre{0.5f, 0.5f};

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, float size, Color color,
                    Vec2 position, Vec2 box, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = ui::CreateText(name, parent, text, size, color);
    t->rectTransform()->Place(kCentre, kCentre, position, box);
    t->alignment = alignment;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size * 0.5f;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

}  // namespace

UIBasePage* InfoPage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("InfoPage", parent);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();

    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.02f, 0.05f, 0.12f, 0.62f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = PageWidgets::Picture("Panel", root, "panel.png", {1.0f, 0.96f, 0.86f, 1});
    panel->rectTransform()->Place(kCentre, kCentre, {0, 20}, {600, 760});
    engine::GameObject* box = panel->gameObject();

    engine::Text* title = Label("Title", box, Loc::Get("idt_Settings"), 50, {0.55f, 0.27f, 0.08f, 1}, {0, 312}, {400, 70});
    title->fontStyle = engine::FontStyle::Bold;

    engine::Image* closeFace = PageWidgets::Picture("CloseButton", box, "icon_close.png", {0.85f, 0.3f, 0.25f, 1});
    closeFace->preserveAspect = true;
    closeFace->rectTransform()->Place({1, 1}, kCentre, {-36, -36}, {84, 84});
    auto* close = closeFace->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = closeFace;

    // The sound switch: its label and the picture of its state, which is the button.
    Label("SoundLabel", box, Loc::Get("idt_Sound"), 40, kInk, {-90, 190}, {280, 70}, engine::TextAnchor::MiddleLeft);
    engine::Image* sound = PageWidgets::Picture("SoundButton", box, "icon_sound_on.png", {0.3f, 0.75f, 0.35f, 1});
    sound->preserveAspect = true;
    sound->rectTransform()->Place(kCentre, kCentre, {170, 190}, {100, 100});
    auto* soundButton = sound->gameObject()->AddComponent<engine::Button>();
    soundButton->targetGraphic = sound;

    engine::Button* shop = PageWidgets::SpriteButton("ShopButton", box, "button_yellow.png", {1, 0.76f, 0.2f, 1},
                                                     Loc::Get("idt_Shop"), 40, {0.45f, 0.22f, 0.04f, 1});
    ui::Rect(shop->gameObject())->Place(kCentre, kCentre, {0, 50}, {420, 104});
    engine::Image* shopIcon = PageWidgets::Picture("Icon", shop->gameObject(), "icon_shop.png", {0.95f, 0.6f, 0.25f, 1});
    shopIcon->raycastTarget = false;
    shopIcon->preserveAspect = true;
    shopIcon->rectTransform()->Place({0, 0.5f}, kCentre, {60, 4}, {70, 70});

    const Color link{0.1f, 0.42f, 0.85f, 1};
    engine::Button* protocol = PageWidgets::TextLink("UserProtocolButton", box, Loc::Get("idt_UserAgreement"), 32, link);
    ui::Rect(protocol->gameObject())->Place(kCentre, kCentre, {0, -70}, {420, 64});
    engine::Button* privacy = PageWidgets::TextLink("PrivacyPolicyButton", box, Loc::Get("idt_PrivacyPolicy"), 32, link);
    ui::Rect(privacy->gameObject())->Place(kCentre, kCentre, {0, -144}, {420, 64});

    // Nothing on the page shows it; it is kept hidden, with its text in place.
    engine::Image* kefu = PageWidgets::Picture("KefuInfo", box, "panel_dark.png", {0.1f, 0.12f, 0.2f, 0.9f});
    kefu->rectTransform()->Place(kCentre, kCentre, {0, -60}, {520, 160});
    engine::Text* kefuText = ui::CreateText("Text", kefu->gameObject(), Loc::Get("idt_KefuInfo"), 28);
    kefuText->rectTransform()->StretchToParent(24, 16, 24, 16);
    kefuText->resizeTextForBestFit = true;
    kefuText->resizeTextMinSize = 16;
    kefu->gameObject()->SetActive(false);

    Label("VersionLabel", box, Loc::Get("idt_Version"), 26, kFaint, {-92, -236}, {220, 40}, engine::TextAnchor::MiddleRight);
    engine::Text* version = Label("VersionCode", box, "", 26, kFaint, {102, -236}, {160, 40}, engine::TextAnchor::MiddleLeft);
    engine::Text* pid = Label("PIdText", box, "", 24, kFaint, {0, -282}, {500, 36});
    engine::Text* playerId = Label("PlayerIdText", box, "", 24, kFaint, {0, -318}, {500, 36});

    auto* page = root->AddComponent<InfoPage>();
    page->closeBtn = close;
    page->soundBtn = soundButton;
    page->soundImage = sound;
    page->userProtocol = protocol;
    page->privacyPolicy = privacy;
    page->shopBtn = shop;
    page->kefuInfo = kefu->gameObject();
    page->versionCode = version;
    page->pIdText = pid;
    page->playerIdText = playerId;
    page->soundOn = engine::Sprites::Get("icon_sound_on.png");
    page->soundOff = engine::Sprites::Get("icon_sound_off.png");
    root->SetActive(true);
    return page;
}
