#include "shop/ShopPage.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/BottlesManager.h"
#include "economy/Purchases.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/BgController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/core/StaticReset.h"
#include "flow/services/AudioController.h"
#include "flow/services/GameDefine.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "record/RecordEvents.h"
#include "shop/ContentField.h"
#include "shop/ShopItems.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;

namespace {

void ReportInUse(ItemType kind, int index) {
    switch (kind) {
        case ItemType::Background: AnalyticsManager::OnThemeChanged(index); break;
        case ItemType::Bottle: AnalyticsManager::OnBottleChanged(index); break;
        case ItemType::Cap: AnalyticsManager::OnCapChanged(index); break;
    }
}

bool IsCoinTile(int index) { return index % 2 == 0; }
// The coin tiles whose look follows the coins: all but the first, whose item every record owns
// from its first run.
constexpr int kPricedCoinTiles[] = {2, 4};

}  // namespace

// Putting an item in use ----------------------------------------------------------------------------

void ShopPage::ChangeOptions(int index) { ChangeOptions(nowChosen, index); }

void ShopPage::ChangeOptions(ItemType kind, int index) {
    const std::string* found = ShopItems::Name(kind, index);
    // Leaves both the scene and the record as they were when the index has no item.
    if (!found) {
        engine::Log::Warning("ShopPage ChangeOptions: no item " + std::to_string(index) + " of kind " +
                             std::to_string(static_cast<int>(kind)));
        return;
    }
    // An own copy, so the name no longer depends on the pointer into the database.
    const std::string name = *found;
    RecordData& record = RecordManager::RecordData();
    switch (kind) {
        case ItemType::Background:
            // With no background controller the choice is still recorded, only not drawn.
            if (BgController* bg = BgController::Instance()) bg->ChangeSprite(name);
            record.SetSelectedBgName(name);
            break;
        case ItemType::Bottle:
            BottlesManager::ChangeSkin(name);
            record.SetSelectedBottleName(name);
            break;
        case ItemType::Cap:
            BottlesManager::ChangeCap(name);
            record.SetSelectCapName(name);
            break;
    }
}

int ShopPage::SelectedIndex(ItemType kind) {
    const std::optional<std::string>& name = ShopItems::Selected(RecordManager::RecordData(), kind);
    // Gives -1 both when nothing is selected and when the recorded name is not in the database
    // list.
    return name ? ShopItems::IndexOf(kind, *name) : -1;
}

int ShopPage::CoinCostOf(ItemType kind) const {
    switch (kind) {
        case ItemType::Background: return _bgCoinCost;
        case ItemType::Bottle: return _bottleCoinCost;
        case ItemType::Cap: return _capCoinCost;
    }
    return _bgCoinCost;
}

// Creation ------------------------------------------------------------------------------------------

void ShopPage::Awake() {
    nowChosen = ItemType::Background;
    if (closeBtn) closeBtn->onClick.AddListener(this, &ShopPage::OnCloseClick);
    if (bottleBtn) bottleBtn->onClick.AddListener(this, &ShopPage::OnBottleClick);
    if (capBtn) capBtn->onClick.AddListener(this, &ShopPage::OnCapClick);
    if (backgroundBtn) backgroundBtn->onClick.AddListener(this, &ShopPage::OnBackgroundClick);
    if (watchBtn) watchBtn->onClick.AddListener(this, &ShopPage::OnWatchBtnClick);
    coinSubscription_ = Events::OnFirstGuideUpdate.Listen(this, &ShopPage::UpdateBuyBtn);

    RefreshContents(ItemType::Background);
    for (int k = 0; k < kTileCount; ++k)
        if (ContentField* tile = contentFields[static_cast<std::size_t>(k)])
            tile->InitializeContent(k, [this](int index) { OnSelectContentField(index); });

    trans = engine::AsRect(transform());
    if (trans) trans->setAnchoredPosition({0, ScreenHeight()});

    CopyPrices();
    SetPriceText(ItemType::Background);
}

void ShopPage::CopyPrices() {
    // Default values stand in while the tuning asset is not available; OnOpen copies the prices
    // again.
    const GameDefine fallback{};
    const GameDefine& define = GameController::GameDefineAsset() ? *GameController::GameDefineAsset() : fallback;
    _bgCoinCost = define.bgCoinCost;
    _bottleCoinCost = define.bottleCoinCost;
    _capCoinCost = define.capCoinCost;
    _watchCoinGain = define.watchCoinGainInShop;
    if (watchCoinText) watchCoinText->text = "+" + std::to_string(_watchCoinGain);
}

void ShopPage::OnDestroy() {
    coinSubscription_.Disconnect();
    if (slide_) slide_->Kill();
}

float ShopPage::ScreenHeight() const {
    if (!trans) return 0;
    const float parentHeight = trans->parentSize().y;
    // The parent may have no size yet; the page's own height then serves as the distance.
    return parentHeight > 0 ? parentHeight : trans->rect().height;
}

bool ShopPage::IsSliding() const { return slide_ && slide_->IsActive() && !slide_->IsComplete(); }

// Opening and closing -------------------------------------------------------------------------------

void ShopPage::OnOpen() {
    // Without this, the close button would do nothing after the first closing.
    closing_ = false;
    CopyPrices();
    // Two slides running together would both write the position. The new one starts from wherever
    // the page is now, so reopening halfway through a close does not jump.
    if (slide_) slide_->Kill();
    if (trans) {
        engine::RectTransform* rect = trans;
        slide_ = engine::Tweens::To([rect] { return rect->anchoredPosition(); },
                                    [rect](engine::Vec2 p) { rect->setAnchoredPosition(p); }, engine::Vec2{0, 0},
                                    kSlideSeconds, rect)
                     ->SetUpdate(true);
    }
    RefreshCoinText();
    // Must come before ContentFieldsCheckInit, which only opens tiles and does not lock any.
    // Otherwise tiles opened for another tab would stay open.
    ContentFieldsLock();
    ContentFieldsCheckInit(nowChosen);
    RefreshContents(nowChosen);
    HighlightTab(nowChosen);
    // A challenge reward may have changed the tab while the page was closed.
    SetPriceText(nowChosen);
    UpdateBuyBtn(0);
    // Drops a timer left from an earlier opening, so only one advert can be waiting.
    StopAllRoutines();
    // With kAdvertAboveLevel at 1, level indexes 0 and 1 bring no advert and 2 is the first that
    // does.
    if (GameController::CurLevelIndex() > kAdvertAboveLevel) StartRoutine(ShowAD());
    // Comes after the owned tiles are opened, because it acts only on tiles that still show the
    // locked marker.
    RefreshCoinCostContent();
}

engine::Routine ShopPage::ShowAD() {
    co_await engine::WaitForSeconds(kAdvertDelaySeconds);
    AdsManager::ShowInterstitial("In_Level");
}

void ShopPage::OnCloseClick() {
    // Ignores further taps while the page is already sliding out.
    if (closing_) return;
    closing_ = true;
    AudioController::PlaySound("Close");
    // The advert waiting for the page is dropped with it.
    StopAllRoutines();
    if (slide_) slide_->Kill();
    if (trans) {
        engine::RectTransform* rect = trans;
        slide_ = engine::Tweens::To([rect] { return rect->anchoredPosition(); },
                                    [rect](engine::Vec2 p) { rect->setAnchoredPosition(p); },
                                    engine::Vec2{0, ScreenHeight()}, kSlideSeconds, rect)
                     ->SetUpdate(true)
                     ->OnComplete([] { UIController::Close(UIPageId::Shop); });
    } else {
        UIController::Close(UIPageId::Shop);
    }
    // Saves at once rather than at the end of the slide.
    RecordManager::Save();
}

// Tabs --------------------------------------------------------------------------------------------

void ShopPage::OnBackgroundClick() { OnTabClick(ItemType::Background); }
void ShopPage::OnBottleClick() { OnTabClick(ItemType::Bottle); }
void ShopPage::OnCapClick() { OnTabClick(ItemType::Cap); }

void ShopPage::OnTabClick(ItemType kind) {
    RefreshContents(kind);
    ContentFieldsLock();
    HighlightTab(kind);
    AudioController::PlaySound("Click");
    // Set before the calls below that read nowChosen or act for the new tab; a tap from here on
    // means an item of this kind.
    nowChosen = kind;
    SetPriceText(kind);
    ContentFieldsCheckInit(kind);
    RefreshCoinCostContent();
    // May be -1; ChooseContent then marks no tile as in use.
    const int i = SelectedIndex(kind);
    ChooseContent(i);
    if (kind == ItemType::Background) AnalyticsManager::OnThemeChanged(i);
    else if (kind == ItemType::Bottle) AnalyticsManager::OnBottleChanged(i);
}

void ShopPage::HighlightTab(ItemType kind) {
    const std::pair<engine::Button*, ItemType> tabs[] = {
        {backgroundBtn, ItemType::Background}, {bottleBtn, ItemType::Bottle}, {capBtn, ItemType::Cap}};
    for (const auto& [button, tabKind] : tabs) {
        if (!button) continue;
        engine::Transform* t = button->transform();
        // Only the highlight child is switched, so the tab button itself stays visible and
        // clickable. A button without children is passed over.
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(tabKind == kind);
    }
}

void ShopPage::SetPriceText(ItemType kind) {
    // The cap tab shows the background's price, as the tuning has always been read here; a cap
    // purchase still charges the cap's own price.
    const std::string shown = std::to_string(kind == ItemType::Bottle ? _bottleCoinCost : _bgCoinCost);
    if (unlockcoinCostText) unlockcoinCostText->text = shown;
    // Tiles without a price text, such as video tiles, are skipped.
    for (ContentField* tile : contentFields)
        if (tile && tile->priceText) tile->priceText->text = shown;
}

void ShopPage::RefreshCoinText() {
    if (coinCount) coinCount->text = std::to_string(RecordManager::RecordData().CoinCount());
}

// Tiles ---------------------------------------------------------------------------------------------

void ShopPage::RefreshContents(ItemType skinTypeChosen) {
    for (int k = 0; k < kTileCount; ++k)
        if (ContentField* tile = contentFields[static_cast<std::size_t>(k)]) tile->RefreshContent(k, skinTypeChosen);
}

void ShopPage::ContentFieldsLock() {
    for (ContentField* tile : contentFields)
        if (tile) tile->Lock();
}

void ShopPage::ChooseContent(int index) {
    // Returns the tile that was in use to the owned look. Locked tiles, including those too dear,
    // are left alone.
    for (ContentField* tile : contentFields)
        if (tile && !tile->ShowsLockedStatus()) tile->Deselect();
    // Select also clears the locked markers, so this works for a tile whose item has just been
    // unlocked.
    if (index >= 0 && index < kTileCount)
        if (ContentField* tile = contentFields[static_cast<std::size_t>(index)]) tile->Select();
}

void ShopPage::ContentFieldsCheckInit(ItemType itemType) {
    // Names that are not in the database, or lie beyond the last tile, are passed over.
    for (const std::string& name : ShopItems::Owned(RecordManager::RecordData(), itemType)) {
        const int i = ShopItems::IndexOf(itemType, name);
        if (i >= 0 && i < kTileCount)
            if (ContentField* tile = contentFields[static_cast<std::size_t>(i)]) tile->Deselect();
    }
    const int selected = SelectedIndex(itemType);
    if (selected >= 0) ChooseContent(selected);
}

void ShopPage::RefreshCoinCostContent() {
    const bool enough = RecordManager::RecordData().CoinCount() >= _bgCoinCost;
    for (int k : kPricedCoinTiles) {
        ContentField* tile = contentFields[static_cast<std::size_t>(k)];
        if (!tile || !tile->ShowsLockedStatus()) continue;
        if (enough) tile->Lock();
        else tile->ConditionFalseLock();
    }
}

void ShopPage::UpdateBuyBtn(int /*index*/) {
    if (buyBtn) buyBtn->setInteractable(RecordManager::RecordData().CoinCount() >= _bgCoinCost);
}

int ShopPage::NextCoinItem() const {
    const RecordData& record = RecordManager::RecordData();
    // Bounded by the item count too, which keeps the dereferenced Name below from being null. If
    // items 0 and 2 are owned, the result is 4.
    for (int k = 0; k < kTileCount && k < ShopItems::Count(nowChosen); ++k) {
        if (!IsCoinTile(k)) continue;
        if (!ShopItems::Owns(record, nowChosen, *ShopItems::Name(nowChosen, k))) return k;
    }
    return -1;
}

// Taps --------------------------------------------------------------------------------------------

void ShopPage::OnSelectContentField(int index) {
    if (index < 0 || index >= kTileCount) return;
    ContentField* tile = contentFields[static_cast<std::size_t>(index)];
    if (!tile) return;
    // The look decides: owned puts the item in use, neither marker means it is in use already, and
    // locked leads to a purchase or a video.
    if (tile->ShowsUseStatus()) {
        AudioController::PlaySound("Equip");
        ChooseContent(index);
        ChangeOptions(index);
        // ChangeOptions only changes the record in memory, so the choice is saved here.
        RecordManager::Save();
        return;
    }
    if (!tile->ShowsLockedStatus()) return;  // the item in use
    if (IsCoinTile(index)) {
        OnBuyBtnClick(index);
        return;
    }
    AudioController::PlaySound("Click");
    // Remembers the tab of the tap, because the shown tab may be another one by the time the
    // video's callback runs.
    const ItemType kind = nowChosen;
    AdsManager::ShowRewardVideo("level", [this, kind, index] {
        const std::string* name = ShopItems::Name(kind, index);
        if (!name) return;
        GameController::UploadPlayerDataToServer();
        // Tiles are touched only if that tab is still on show; otherwise the mark would land on
        // another kind's tile. The record and the scene are updated either way.
        if (nowChosen == kind) ChooseContent(index);
        RecordData& record = RecordManager::RecordData();
        ShopItems::UnlockAndSelect(record, kind, *name);
        ReportInUse(kind, index);
        // UnlockAndSelect has only changed the record; this call also puts the item on the
        // background or the bottles.
        ChangeOptions(kind, index);
        record.totalADNum += 1;
        RecordManager::Save();
    });
}

void ShopPage::OnBuyBtnClick(int index) {
    RecordData& record = RecordManager::RecordData();
    const int coins = record.CoinCount();
    if (!Economy::CoinsReachEveryPrice(coins, {_bgCoinCost, _bottleCoinCost, _capCoinCost})) {
        // The first price not reached, as the shop has always logged it.
        engine::Log::Info(coins < _bgCoinCost ? "no cash1" : coins < _bottleCoinCost ? "no cash2" : "no cash3");
        return;
    }
    AudioController::PlaySound("RandomResult");
    const ItemType kind = nowChosen;
    if (ShopItems::Owned(record, kind).size() > 5) return;
    const std::string* name = ShopItems::Name(kind, index);
    if (!name) {
        engine::Log::Warning("ShopPage OnBuyBtnClick: no item " + std::to_string(index) + " on this tab");
        return;
    }
    if (index >= 0 && index < kTileCount)
        if (ContentField* tile = contentFields[static_cast<std::size_t>(index)]) tile->Select();
    ShopItems::UnlockAndSelect(record, kind, *name);
    Economy::PayForItem(record, CoinCostOf(kind));
    ReportInUse(kind, index);

    ChangeOptions(index);
    ChooseContent(index);
    OnSelectContentField(index);
    RefreshCoinText();
    RecordManager::Save();
    RefreshCoinCostContent();
}

void ShopPage::OnBuyNextClick() {
    const int index = NextCoinItem();
    // Reached when each coin tile that has an item on this tab is owned.
    if (index < 0) {
        engine::Log::Info("ShopPage: every coin item of this tab is owned");
        return;
    }
    OnBuyBtnClick(index);
}

void ShopPage::OnWatchBtnClick() {
    AudioController::PlaySound("Click");
    AdsManager::ShowRewardVideo("Free_Coins_shop", [this] {
        Economy::PayVideoCoins(RecordManager::RecordData(), _watchCoinGain);
        RefreshCoinText();
        RecordManager::Save();
        GameController::UploadPlayerDataToServer();
        RefreshCoinCostContent();
    });
}

namespace {
const StaticReset kStaticReset{"ShopPage", &ShopPage::ResetStatics};
}  // namespace
