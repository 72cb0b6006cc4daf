#include "debug/EconomyPlayer.h"

#include <algorithm>
#include <cstdio>

#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPage.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "rewards/SettlePage.h"
#include "rewards/WalletContentField.h"
#include "rewards/WalletPage.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "shop/ContentField.h"
#include "shop/ShopItems.h"
#include "shop/ShopPage.h"

namespace {

// Pages are siblings under the canvas and later siblings are drawn over earlier ones.
int DrawIndex(const UIBasePage* page) {
    const engine::Transform* t = page->transform();
    const engine::Transform* parent = t->parent();
    if (!parent) return 0;
    const auto& siblings = parent->children();
    // With children Main, Settle, Wallet in that order, Settle gets 1 and Wallet 2.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin());
}

// The page is open and no open page is drawn over it.
bool IsTopmost(UIPageId id) {
    UIBasePage* page = UIController::GetPage(id);
    if (!page || !UIController::IsOpened(id)) return false;
    const int index = DrawIndex(page);
    // The mask is left out, so an open mask does not count as covering the page.
    for (const auto& [other, otherPage] : UIController::pages())
        if (other != id && other != UIPageId::Mask && UIController::IsOpened(other) && DrawIndex(otherPage) > index)
            return false;
    return true;
}

bool OnlyMainOpen() {
    // Unlike IsTopmost this makes no exception for the mask: while it is open the main page does
    // not count as alone.
    for (const auto& [id, page] : UIController::pages())
        if (id != UIPageId::Main && UIController::IsOpened(id)) return false;
    return UIController::IsOpened(UIPageId::Main);
}

bool Usable(const engine::Button* button) {
    return button && button->enabled() && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

}  // namespace

EconomyPlayer::Step EconomyPlayer::Act() {
    // Counting comes before the steps because Shopping overwrites the pending item or drops it
    // when the shop is closed; run later, a finished purchase could be missed.
    NotePurchase();
    NoteWithdrawals();
    // An open wallet answers Pressed or Busy but never None, so the steps below run only while it
    // is closed.
    if (Step step = Withdrawing(); step != Step::None) return step;
    if (Step step = OnSettlePage(); step != Step::None) return step;
    return Shopping();
}

std::vector<std::string> EconomyPlayer::SummaryLines() const {
    char withdrew[96];
    std::snprintf(withdrew, sizeof withdrew, "autoplay: withdrew %d tiers, %.2f RMB", tiersWithdrawn_, cashWithdrawn_);
    return {withdrew, "autoplay: bought " + std::to_string(itemsBought_) + " shop items"};
}

// The settle page ---------------------------------------------------------------------------------

EconomyPlayer::Step EconomyPlayer::OnSettlePage() {
    auto* settle = UIController::GetPage<SettlePage>(UIPageId::Settle);
    if (!settle || !UIController::IsOpened(UIPageId::Settle)) {
        videoAsked_ = false;
        walletAsked_ = false;
        return Step::None;
    }
    // Asked only once the game scene is up: asking earlier would make the controller too soon.
    GameController* gc = GameController::Instance();
    if (!gc) return Step::None;
    // The rating page or the wallet lies over it: the usual handling comes first.
    if (!IsTopmost(UIPageId::Settle)) return Step::None;
    // Envelopes fly into the pool; the page takes no touches until they are in.
    if (settle->aMask && settle->aMask->activeInHierarchy()) return Step::Busy;
    const bool tierComplete = GameController::Pages().sliderAimValue >= 1.0f;
    if (tierComplete) {
        // The video button has become the withdraw button: to the wallet, once a visit.
        if (walletAsked_) return Step::None;
        if (!settle->IsOpenAnimationDone()) return Step::Busy;
        if (!Usable(settle->accelerateBtn) || !Autoplay::PressButton(settle->accelerateBtn)) return Step::None;
        walletAsked_ = true;
        return Step::Pressed;
    }
    if (videoAsked_) return Step::None;
    // The video is what this player came for: nothing moves on before the button takes it.
    if (!settle->IsOpenAnimationDone()) return Step::Busy;
    if (!Usable(settle->accelerateBtn)) return Step::None;
    if (!Autoplay::PressButton(settle->accelerateBtn)) return Step::None;
    videoAsked_ = true;
    return Step::Pressed;
}

// The wallet ----------------------------------------------------------------------------------------

void EconomyPlayer::NoteWithdrawals() {
    const RecordData& record = RecordManager::RecordData();
    if (!withdrawSeenInit_) {
        // The first call only takes a baseline, so tiers withdrawn before this player started are
        // not counted.
        withdrawnSeen_ = record.GetRMB;
        withdrawSeenInit_ = true;
        return;
    }
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    for (std::size_t k = 0; k < record.GetRMB.size(); ++k) {
        // The record's list may be longer than the last copy; new entries count as not withdrawn
        // before. From {true} to {true, true, false}, only the second tier is counted.
        const bool before = k < withdrawnSeen_.size() && withdrawnSeen_[k];
        if (!record.GetRMB[k] || before) continue;
        ++tiersWithdrawn_;
        // The rule's cash is in hundredths, so 50 adds 0.50. Without a database or a matching rule
        // the tier is still counted, but no amount is added.
        if (db && k < db->cashRules.size()) cashWithdrawn_ += static_cast<double>(db->cashRules[k].cash) / 100.0;
    }
    withdrawnSeen_ = record.GetRMB;
}

EconomyPlayer::Step EconomyPlayer::Withdrawing() {
    auto* wallet = UIController::GetPage<WalletPage>(UIPageId::Wallet);
    if (!wallet || !UIController::IsOpened(UIPageId::Wallet)) {
        walletSeenAt_ = 0;
        rowsPressed_.clear();
        return Step::None;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // 0 stands for not seen yet. First seen at 12.0, the wallet is left alone until 13.0, and Busy
    // keeps Autoplay from pressing anything meanwhile.
    if (walletSeenAt_ == 0) walletSeenAt_ = now;
    // The wallet opens with a fade and a scale; a player waits for it.
    if (now - walletSeenAt_ < 1.0 || !IsTopmost(UIPageId::Wallet)) return Step::Busy;
    for (WalletContentField* row : wallet->walletContentFields) {
        if (!row || !row->gameObject()->activeInHierarchy() || !row->persentageSlider) continue;
        // Only a full slider marks a tier as complete; rows that are not ready are passed over, so
        // they do not hold up the closing of the wallet.
        if (row->persentageSlider->value() < 1.0f || !Usable(row->getCashBtn)) continue;
        if (std::find(rowsPressed_.begin(), rowsPressed_.end(), row) != rowsPressed_.end()) continue;
        // A row whose press fails is not noted in rowsPressed_, so the next call tries it again.
        if (!Autoplay::PressButton(row->getCashBtn)) return Step::Busy;
        rowsPressed_.push_back(row);
        return Step::Pressed;
    }
    // Reached only when no row is left to press.
    return Autoplay::PressButton(wallet->closeBtn) ? Step::Pressed : Step::Busy;
}

// The shop ------------------------------------------------------------------------------------------

bool EconomyPlayer::FirstAffordable(Item& out) const {
    auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
    if (!shop) return false;
    const RecordData& record = RecordManager::RecordData();
    const int coins = record.CoinCount();
    // The shop sells only when the coins reach every price.
    if (coins < shop->_bgCoinCost || coins < shop->_bottleCoinCost || coins < shop->_capCoinCost) return false;
    for (ItemType kind : {ItemType::Background, ItemType::Bottle, ItemType::Cap}) {
        // A kind with five owned items is still bought from; from six on it is skipped.
        if (ShopItems::Owned(record, kind).size() > 5) continue;
        // Only even tiles are considered, within both the page and the item list: a count of 5
        // gives 0, 2 and 4.
        for (int k = 0; k < ShopPage::kTileCount && k < ShopItems::Count(kind); k += 2) {
            const std::string& name = *ShopItems::Name(kind, k);
            if (ShopItems::Owns(record, kind, name)) continue;
            out = {kind, k, name};
            return true;
        }
    }
    return false;
}

void EconomyPlayer::NotePurchase() {
    if (!hasPending_ || !ShopItems::Owns(RecordManager::RecordData(), pending_.kind, pending_.name)) return;
    ++itemsBought_;
    hasPending_ = false;
}

EconomyPlayer::Step EconomyPlayer::Shopping() {
    auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
    if (!shop) return Step::None;
    if (!UIController::IsOpened(UIPageId::Shop)) {
        hasPending_ = false;
        auto* main = UIController::GetPage<MainPage>(UIPageId::Main);
        Item item;
        // An affordable item is required before the shop is opened; otherwise the player would
        // open it and close it again without end.
        if (!main || !OnlyMainOpen() || !BottlesManager::IsAtRest() || BottlesManager::IsDone() || !FirstAffordable(item))
            return Step::None;
        return Autoplay::PressButton(main->btnShop) ? Step::Pressed : Step::None;
    }
    if (shop->IsSliding() || !IsTopmost(UIPageId::Shop)) return Step::Busy;
    Item item;
    if (!FirstAffordable(item)) return Autoplay::PressButton(shop->closeBtn) ? Step::Pressed : Step::Busy;
    // The tiles show the chosen tab's items, so the tab is switched first and the tile is pressed
    // on a later call, which looks the item up again.
    if (ShopPage::nowChosen != item.kind) {
        engine::Button* tab = item.kind == ItemType::Background ? shop->backgroundBtn
                              : item.kind == ItemType::Bottle   ? shop->bottleBtn
                                                                : shop->capBtn;
        return Autoplay::PressButton(tab) ? Step::Pressed : Step::Busy;
    }
    ContentField* tile = shop->contentFields[static_cast<std::size_t>(item.index)];
    if (!tile || !Autoplay::PressButton(tile->contentFieldBtn)) return Step::Busy;
    // Remembered only after the press was taken; NotePurchase counts the item once the record
    // shows it as owned.
    pending_ = item;
    hasPending_ = true;
    return Step::Pressed;
}
