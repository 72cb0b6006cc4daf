#include "challenges/ChallengeLevelSettlePage.h"

#include <string>

#include "board/BottlesManager.h"
#include "economy/ChallengeGrants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BgController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/ButtonClick.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "shop/ShopPage.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;

namespace {

// Switches the widget's whole object, not just its drawing; a null widget is skipped.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Bottle: return "Bottle";
        case RewardType::UndoTime: return "UndoTime";
        case RewardType::BottleSkin: return "BottleSkin";
        case RewardType::Background: return "Background";
    }
    return "?";
}

}  // namespace

void ChallengeLevelSettlePage::Awake() {
    motion_.Attach(this);
    if (rewardBtn) {
        rewardBtn->onClick.AddListener(this, &ChallengeLevelSettlePage::RewardBtnClick);
        _rewardBtnScript = rewardBtn->gameObject()->GetComponent<ButtonClick>();
    }
    if (normalBtn) normalBtn->onClick.AddListener(this, &ChallengeLevelSettlePage::NormalBtnClick);
    if (normalMiddleBtn) normalMiddleBtn->onClick.AddListener(this, &ChallengeLevelSettlePage::NormalBtnClick);
    if (returnBtn) returnBtn->onClick.AddListener(this, &ChallengeLevelSettlePage::Close);
}

void ChallengeLevelSettlePage::OnDestroy() { motion_.Kill(); }

void ChallengeLevelSettlePage::OnOpen() {
    motion_.Open(0.5f, 0.3f);
    claimed_ = false;
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    grant_ = db ? Economy::ChallengeGrantFor(*db, GameController::CurChallengeLevelIndex()) : Economy::ChallengeGrant{};
    _rewardData = grant_.reward;
    // The win paid the item and the envelope once and saved them; the flight that follows shows
    // that envelope, or twice it after the video.
    AddCashPool(1);
    ShowGrantedItem();
    switch (_rewardData.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime: {
            const bool bottle = _rewardData.RewardType == RewardType::Bottle;
            Show(bottleImage, bottle);
            Show(undoImage, !bottle);
            Show(skinImage, false);
            Show(skinBackgroundImage, false);
            if (rewardText) rewardText->text = Loc::Get(bottle ? "idt_BottleReward" : "idt_UndoReward");
            if (rewardAmountText) rewardAmountText->text = "X" + std::to_string(_rewardData.RewardIndex);
            ShowText();
            Show(rewardBtn, true);
            Show(normalBtn, true);
            Show(normalMiddleBtn, false);
            break;
        }
        case RewardType::BottleSkin:
        case RewardType::Background: {
            Show(bottleImage, false);
            Show(undoImage, false);
            std::string sprite;
            const std::size_t i = static_cast<std::size_t>(_rewardData.RewardIndex < 0 ? 0 : _rewardData.RewardIndex);
            if (db && _rewardData.RewardType == RewardType::BottleSkin && i < db->Skins.size()) sprite = db->Skins[i].SkinInShopSprite;
            if (db && _rewardData.RewardType == RewardType::Background && i < db->BackGrounds.size())
                sprite = db->BackGrounds[i].BgInShopSprite;
            if (skinImage) skinImage->sprite = UIController::GetUISprite(sprite);
            Show(skinImage, true);
            Show(skinBackgroundImage, true);
            HideText();
            Show(rewardBtn, false);
            Show(normalBtn, false);
            Show(normalMiddleBtn, true);
            break;
        }
    }
    if (_rewardBtnScript) {
        if (AdsManager::IsRewardVideoReady()) _rewardBtnScript->BtnActive();
        else _rewardBtnScript->BtnForbid();
    }
    if (cashText) cashText->text = std::to_string(grant_.envelope) + Loc::Get("idt_RMB");
}

void ChallengeLevelSettlePage::ShowText() {
    Show(rewardText, true);
    Show(rewardAmountText, true);
}

void ChallengeLevelSettlePage::HideText() {
    Show(rewardText, false);
    Show(rewardAmountText, false);
}

void ChallengeLevelSettlePage::NormalBtnClick() {
    if (claimed_ || motion_.shrinking()) return;
    claimed_ = true;
    AudioController::PlaySound("Click");
    AddCashPool(1);
    Close();
}

void ChallengeLevelSettlePage::RewardBtnClick() {
    if (claimed_ || motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    // claimed_ is not set yet: if the reward callback never comes, the plain claim stays open.
    AdsManager::ShowRewardVideo("rewardChallenge", [this] { OnVideoWatched(); });
}

void ChallengeLevelSettlePage::OnVideoWatched() {
    // A video that ends after the page left (or after another claim) pays nothing twice.
    if (claimed_ || motion_.shrinking() || !UIController::IsOpened(UIPageId::ChallengeLevelSettle)) return;
    claimed_ = true;
    AddRewardItem(doubleReward);
    AppManager::UpdatePlayerData(RecordManager::RecordData().CurLevelIndex(),
                                 static_cast<float>(RecordManager::RecordData().CashPool()), true);
    AddCashPool(2);
    Close();
}

void ChallengeLevelSettlePage::AddCashPool(int multiple) {
    GameController::Pages().challengeEnvelopeCash = multiple * grant_.envelope;
}

void ChallengeLevelSettlePage::AddRewardItem(int multiple) {
    // The win paid one share; the video pays the rest of `multiple` shares, with one more envelope.
    engine::Log::Info(std::string("ChallengeLevelSettlePage AddRewardItem ") + RewardTypeName(_rewardData.RewardType));
    if (multiple <= 1) return;
    Economy::PayChallengeVideoBonus(RecordManager::RecordData(), grant_, multiple);
    RecordManager::Save();
}

void ChallengeLevelSettlePage::ShowGrantedItem() {
    // A skin or background won is already the player's and selected: the shop opens on its tab
    // with it in use, and the bottles or the background wear it now.
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db) return;
    const std::size_t i = static_cast<std::size_t>(_rewardData.RewardIndex < 0 ? 0 : _rewardData.RewardIndex);
    switch (_rewardData.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime: break;
        case RewardType::BottleSkin:
            if (i < db->Skins.size()) {
                ShopPage::ShowTab(ItemType::Bottle);
                ShopPage::ChangeOptions(static_cast<int>(i));
            } else {
                engine::Log::Warning("ChallengeLevelSettlePage AddRewardItem: no skin " + std::to_string(i));
            }
            break;
        case RewardType::Background:
            if (i < db->BackGrounds.size()) {
                ShopPage::ShowTab(ItemType::Background);
                ShopPage::ChangeOptions(static_cast<int>(i));
            } else {
                engine::Log::Warning("ChallengeLevelSettlePage AddRewardItem: no background " + std::to_string(i));
            }
            break;
    }
}

void ChallengeLevelSettlePage::Close() {
    // A claim calls Close itself, so a press on the return button during that shrink must not
    // start a second one.
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    // The callback uses this page, so the motion must not outlive it; OnDestroy kills it.
    motion_.Shrink(0.3f, [this] {
        UIController::Close(UIPageId::ChallengeLevelSettle);
        NextNormalLevel();
    });
}

void ChallengeLevelSettlePage::NextNormalLevel() {
    UIController::Close(UIPageId::Main);
    GameController::Pages().getChallengeEnvelope = true;
    UIController::Open(UIPageId::Challenge);
    GameController::NextLevel(true);
    GameController::Pages().isChallengePageOpen = false;
}
