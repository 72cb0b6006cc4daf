/*
 * Drives one shop tile: its picture, its markers and its tap. Attach wires the widgets and leaves
 * the tile locked, InitializeContent gives it an index and a tap handler, and RefreshContent swaps
 * the picture when the tab changes. The look is kept nowhere but in the markers themselves: Show
 * writes them, and CurrentLook and the two Shows queries read them back. Changing the picture does
 * not change the look, so callers set both.
 */
#include "shop/ContentField.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"
#include "puzzle/PuzzleDatabase.h"

namespace {

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// A missing marker counts as hidden, just as SetShown skips it.
bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

// The shop picture of item `index` of a kind, or nothing past the end of its list.
const std::string* ShopSprite(const WaterPuzzle::PuzzleDatabase& db, int index, ItemType kind) {
    // Checked before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    switch (kind) {
        case ItemType::Background: return i < db.BackGrounds.size() ? &db.BackGrounds[i].BgInShopSprite : nullptr;
        case ItemType::Bottle: return i < db.Skins.size() ? &db.Skins[i].SkinInShopSprite : nullptr;
        case ItemType::Cap: return i < db.Caps.size() ? &db.Caps[i].CapInShopSprite : nullptr;
    }
    return nullptr;
}

}  // namespace

void ContentField::InitializeContent(int index, std::function<void(int)> onUseClick) {
    index_ = index;
    onUseClick_ = std::move(onUseClick);
    if (!contentFieldBtn) return;
    // Clears the earlier handler, so a second call replaces it and one tap does not fire twice.
    contentFieldBtn->onClick.RemoveAllListeners();
    contentFieldBtn->onClick.AddListener(this, &ContentField::OnTap);
}

void ContentField::OnTap() {
    if (onUseClick_) onUseClick_(index_);
}

void ContentField::RefreshContent(int index, ItemType skinTypeChosen) {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const std::string* sprite = db ? ShopSprite(*db, index, skinTypeChosen) : nullptr;
    // A kind with fewer items than tiles leaves the rest of the tiles empty.
    gameObject()->SetActive(sprite != nullptr);
    if (!sprite || !contentFieldItem) return;
    contentFieldItem->sprite = engine::Sprites::Get(*sprite);
    // Without a loaded sprite the image becomes a plain pale block instead of keeping the last
    // tint.
    contentFieldItem->color = contentFieldItem->sprite ? engine::Color::White() : engine::Color{0.8f, 0.84f, 0.9f, 1};
}

void ContentField::Show(bool locked, bool conditionFalse, bool owned, bool inUse, bool button) {
    SetShown(lockedItem, locked);
    SetShown(lockedStatus, locked);
    SetShown(conditionFalseLockedStatus, conditionFalse);
    SetShown(check, inUse);
    // "Owned" here means owned but not in use: Select passes false, so a tile shows either this
    // marker or the check.
    SetShown(useStatus, owned);
    if (contentFieldBtn) contentFieldBtn->setInteractable(button);
}

void ContentField::Lock() { Show(true, false, false, false, true); }
// Keeps the locked marker on as well, so ShowsLockedStatus stays true and the page can later
// return the tile to Lock. It is the one look that disables the button.
void ContentField::ConditionFalseLock() { Show(true, true, false, false, false); }
void ContentField::Deselect() { Show(false, false, true, false, true); }
void ContentField::Select() { Show(false, false, false, true, true); }

bool ContentField::ShowsLockedStatus() const { return Shown(lockedStatus); }
bool ContentField::ShowsUseStatus() const { return Shown(useStatus); }

ContentField::Look ContentField::CurrentLook() const {
    // Must be tested before lockedStatus, because this look shows both markers. Select is what
    // remains when none of the three is on.
    if (Shown(conditionFalseLockedStatus)) return Look::ConditionFalseLock;
    if (Shown(lockedStatus)) return Look::Lock;
    if (Shown(useStatus)) return Look::Deselect;
    return Look::Select;
}

ContentField* ContentField::Attach(const Parts& parts) {
    if (!parts.root) return nullptr;
    auto* field = parts.root->AddComponent<ContentField>();
    field->contentFieldItem = parts.item;
    field->lockedItem = parts.lockedItem;
    field->lockedStatus = parts.lockedStatus;
    field->conditionFalseLockedStatus = parts.conditionFalseLockedStatus;
    field->check = parts.check;
    field->useStatus = parts.useStatus;
    field->contentFieldBtn = parts.button;
    field->priceText = parts.price;
    // Runs after the fields are set, since Show skips markers that are still null.
    field->Lock();
    return field;
}
