// The shop's object tree: a panel with the title, the coins and the close button, three tab
// buttons (each with its highlight as first child), six item tiles in two rows, and the buy and
// free-coins buttons under them. The page covers the board while it is open.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/PageWidgets.h"
#include "flow/services/Loc.h"
#include "shop/ContentField.h"
#include "shop/ShopPage.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

const Color kInk{0.36f, 0.2f, 0.1f, 1};
const Vec2 kCentre{0.5f, 0.5f};

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, float size, Color color,
                    Vec2 position, Vec2 box) {
    engine::Text* t = ui::CreateText(name, parent, text, size, color);
    t->rectTransform()->Place(kCentre, kCentre, position, box);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size * 0.5f;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

engine::Image* Icon(const std::string& name, engine::GameObject* parent, const std::string& sprite, Color fallback,
                    Vec2 position, Vec2 size) {
    engine::Image* image = PageWidgets::Picture(name, parent, sprite, fallback);
    image->raycastTarget = false;
    image->preserveAspect = true;
    image->rectTransform()->Place(kCentre, kCentre, position, size);
    return image;
}

// A strip at the foot of a tile, for the tile's state.
engine::Image* Strip(const std::string& name, engine::GameObject* tile, const std::string& sprite, Color fallback) {
    engine::Image* strip = PageWidgets::Picture(name, tile, sprite, fallback);
    strip->raycastTarget = false;
    strip->rectTransform()->Place(kCentre, kCentre, {0, -98}, {176, 58});
    return strip;
}

// A tab button: a grey face, its yellow "selected" highlight as first child, then its label.
engine::Button* TabButton(const std::string& name, engine::GameObject* parent, const std::string& term, float x) {
    engine::Image* face = PageWidgets::Picture(name, parent, "button_grey.png", {0.7f, 0.72f, 0.75f, 1});
    face->rectTransform()->Place(kCentre, kCentre, {x, 330}, {186, 80});
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    engine::Image* highlight = PageWidgets::Picture("Selected", face->gameObject(), "button_yellow.png", {1, 0.76f, 0.2f, 1});
    highlight->raycastTarget = false;
    highlight->rectTransform()->StretchToParent();
    engine::Text* label = ui::CreateText("Text", face->gameObject(), Loc::Get(term), 32, Color::White());
    label->rectTransform()->StretchToParent(12, 8, 12, 12);
    label->outlineWidth = 2;
    label->outlineColor = {0.35f, 0.22f, 0.08f, 0.8f};
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 18;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return button;
}

// Tile k: the picture, a veil and lock while not owned, how it unlocks (coins on even tiles, a
// video on odd ones), the too-few-coins cover, the in-use check and the "use" strip.
ContentField* Tile(engine::GameObject* parent, int k, Vec2 position) {
    engine::Image* face = PageWidgets::Picture("Tile" + std::to_string(k), parent, "panel.png", {1, 0.98f, 0.93f, 1});
    face->rectTransform()->Place(kCentre, kCentre, position, {196, 262});
    engine::GameObject* tile = face->gameObject();
    auto* button = tile->AddComponent<engine::Button>();
    button->targetGraphic = face;

    engine::Image* item = Icon("Item", tile, "", {0.8f, 0.84f, 0.9f, 1}, {0, 26}, {164, 164});

    // A rounded veil over the picture, the lock in its corner so that the item still shows.
    engine::Image* veil = PageWidgets::Picture("LockedItem", tile, "panel_dark.png", {0.05f, 0.07f, 0.15f, 0.45f});
    veil->color.a = 0.4f;
    veil->pixelsPerUnitMultiplier = 2;
    veil->raycastTarget = false;
    veil->rectTransform()->Place(kCentre, kCentre, {0, 26}, {152, 152});
    Icon("Lock", veil->gameObject(), "lock.png", {0.5f, 0.5f, 0.55f, 1}, {48, -46}, {48, 56});

    engine::Text* price = nullptr;
    engine::Image* locked = nullptr;
    if (k % 2 == 0) {
        locked = Strip("LockedStatus", tile, "button_yellow.png", {1, 0.76f, 0.2f, 1});
        Icon("Coin", locked->gameObject(), "coin.png", {1, 0.78f, 0.12f, 1}, {-44, 2}, {40, 40});
        price = Label("Price", locked->gameObject(), "", 30, {0.45f, 0.22f, 0.04f, 1}, {22, 2}, {90, 44});
        price->fontStyle = engine::FontStyle::Bold;
    } else {
        locked = Strip("LockedStatus", tile, "button_video.png", {0.98f, 0.55f, 0.12f, 1});
        Label("Text", locked->gameObject(), Loc::Get("idt_ShopVideoUnlock"), 26, Color::White(), {22, 2}, {110, 44});
    }

    // Over everything else: the tile cannot be bought now.
    engine::Image* cover = ui::CreateImage("ConditionFalseLockedStatus", tile, nullptr, {0.55f, 0.57f, 0.62f, 0.55f});
    cover->raycastTarget = false;
    cover->rectTransform()->StretchToParent(6, 6, 6, 6);
    engine::Text* few = Label("Text", cover->gameObject(), Loc::Get("idt_ShopNoCoins"), 26, Color::White(), {0, -56}, {176, 40});
    few->outlineWidth = 2;
    few->outlineColor = {0.6f, 0.1f, 0.08f, 0.9f};

    engine::Image* use = Strip("UseStatus", tile, "button_green.png", {0.3f, 0.75f, 0.35f, 1});
    Label("Text", use->gameObject(), Loc::Get("idt_ShopUse"), 28, Color::White(), {0, 2}, {150, 44});

    engine::Image* check = Strip("Check", tile, "button_grey.png", {0.7f, 0.72f, 0.75f, 1});
    Label("Text", check->gameObject(), Loc::Get("idt_ShopInUse"), 26, {0.25f, 0.3f, 0.38f, 1}, {14, 2}, {130, 44});
    Icon("Mark", check->gameObject(), "icon_check.png", {0.3f, 0.75f, 0.35f, 1}, {-62, 2}, {40, 40});

    auto* field = tile->AddComponent<ContentField>();
    field->contentFieldItem = item;
    field->lockedItem = veil->gameObject();
    field->lockedStatus = locked->gameObject();
    field->conditionFalseLockedStatus = cover->gameObject();
    field->check = check->gameObject();
    field->useStatus = use->gameObject();
    field->contentFieldBtn = button;
    field->priceText = price;
    field->Lock();
    return field;
}

}  // namespace

UIBasePage* ShopPage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("ShopPage", parent);
    root->SetActive(false);

    engine::Image* dim = ui::CreateImage("Dim", root, nullptr, {0.02f, 0.05f, 0.12f, 0.72f});
    dim->rectTransform()->StretchToParent();

    engine::Image* panel = PageWidgets::Picture("Panel", root, "panel.png", {1.0f, 0.96f, 0.86f, 1});
    panel->rectTransform()->Place(kCentre, kCentre, {0, 0}, {680, 1000});
    engine::GameObject* box = panel->gameObject();

    engine::Text* title = Label("Title", box, Loc::Get("idt_Shop"), 50, {0.55f, 0.27f, 0.08f, 1}, {0, 440}, {400, 70});
    title->fontStyle = engine::FontStyle::Bold;

    engine::Image* closeFace = PageWidgets::Picture("CloseButton", box, "icon_close.png", {0.85f, 0.3f, 0.25f, 1});
    closeFace->preserveAspect = true;
    closeFace->rectTransform()->Place({1, 1}, kCentre, {-36, -36}, {84, 84});
    auto* close = closeFace->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = closeFace;

    // The coins the player holds.
    engine::Image* purse = PageWidgets::Picture("Purse", box, "panel_dark.png", {0.2f, 0.24f, 0.36f, 0.85f});
    purse->pixelsPerUnitMultiplier = 2;
    purse->raycastTarget = false;
    purse->rectTransform()->Place(kCentre, kCentre, {0, 388}, {220, 58});
    Icon("Coin", purse->gameObject(), "coin.png", {1, 0.78f, 0.12f, 1}, {-78, 0}, {46, 46});
    engine::Text* coins = Label("CoinCount", purse->gameObject(), "0", 32, Color::White(), {18, 0}, {150, 48});
    coins->fontStyle = engine::FontStyle::Bold;

    engine::Button* backgroundTab = TabButton("BackgroundTab", box, "idt_ShopBackground", -200);
    engine::Button* bottleTab = TabButton("BottleTab", box, "idt_ShopBottle", 0);
    engine::Button* capTab = TabButton("CapTab", box, "idt_ShopCap", 200);

    std::array<ContentField*, kTileCount> tiles{};
    for (int k = 0; k < kTileCount; ++k) {
        const float x = static_cast<float>(k % 3 - 1) * 208.0f;
        const float y = k < 3 ? 140.0f : -140.0f;
        tiles[static_cast<std::size_t>(k)] = Tile(box, k, {x, y});
    }

    // Buy the next coin item of the tab, and free coins for a video.
    engine::Button* buy = PageWidgets::SpriteButton("BuyButton", box, "button_yellow.png", {1, 0.76f, 0.2f, 1}, "", 36,
                                                    {0.45f, 0.22f, 0.04f, 1});
    ui::Rect(buy->gameObject())->Place(kCentre, kCentre, {-150, -380}, {270, 88});
    Icon("Coin", buy->gameObject(), "coin.png", {1, 0.78f, 0.12f, 1}, {-66, 4}, {54, 54});
    engine::Text* cost = PageWidgets::LabelOf(buy);
    cost->rectTransform()->StretchToParent(100, 8, 16, 12);
    cost->fontStyle = engine::FontStyle::Bold;
    cost->alignment = engine::TextAnchor::MiddleLeft;

    engine::Button* watch = PageWidgets::SpriteButton("WatchButton", box, "button_video.png", {0.98f, 0.55f, 0.12f, 1},
                                                      "", 34);
    ui::Rect(watch->gameObject())->Place(kCentre, kCentre, {150, -380}, {270, 88});
    engine::Text* gain = PageWidgets::LabelOf(watch);
    gain->rectTransform()->StretchToParent(96, 8, 12, 12);
    gain->fontStyle = engine::FontStyle::Bold;
    gain->outlineWidth = 2;
    gain->outlineColor = {0.55f, 0.25f, 0.02f, 0.8f};
    Icon("Coin", watch->gameObject(), "coin.png", {1, 0.78f, 0.12f, 1}, {92, 30}, {34, 34});

    auto* page = root->AddComponent<ShopPage>();
    page->closeBtn = close;
    page->backgroundBtn = backgroundTab;
    page->bottleBtn = bottleTab;
    page->capBtn = capTab;
    page->buyBtn = buy;
    page->watchBtn = watch;
    page->coinCount = coins;
    page->unlockcoinCostText = cost;
    page->watchCoinText = gain;
    page->contentFields = tiles;
    // The page leaves buyBtn's action to its scene object: it buys the next coin item.
    buy->onClick.AddListener(page, &ShopPage::OnBuyNextClick);
    root->SetActive(true);
    return page;
}
