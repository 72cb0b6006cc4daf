/*
 * Pays out a won challenge level once and leads back to the normal levels. OnOpen picks the reward
 * and the envelope by the current challenge index and reopens the claim. A claim, plain or by
 * video, sets claimed_, leaves the envelope amount with GameController, writes the item to the
 * record and calls Close. When the shrink ends, NextNormalLevel opens the challenge page, which
 * reads that amount. The return button goes straight to Close and so pays nothing.
 */
#include "challenges/ChallengeLevelSettlePage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BgController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/ButtonClick.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/BottlesManager.h"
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

int ChallengeLevelSettlePage::EnvelopeAmount() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db || db->challengeRedEnvelope.empty()) return 0;
    const std::size_t n = db->challengeRedEnvelope.size();
    const int index = GameController::CurChallengeLevelIndex();
    // The index wraps over at most the first seven entries: with seven or more, index 9 gives
    // entry 2; with five, it gives entry 4. A negative index counts as 0.
    return db->challengeRedEnvelope[static_cast<std::size_t>(index < 0 ? 0 : index) % std::min<std::size_t>(n, 7)];
}

void ChallengeLevelSettlePage::OnOpen() {
    motion_.Open(0.5f, 0.3f);
    claimed_ = false;
    GameController* gc = GameController::Instance();
    // Only a claim of this visit flies; closing without one flies nothing.
    if (gc) gc->challengeEnvelopeCash = 0;

    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const int index = GameController::CurChallengeLevelIndex();
    // Starts from a default reward, so that a missing or empty list does not leave the item of an
    // earlier visit in place.
    _rewardData = ChallengeRewardData{};
    if (db && !db->challengeRewardDatas.empty()) {
        const std::size_t n = std::min<std::size_t>(db->challengeRewardDatas.size(), 14);
        // Rewards wrap over up to fourteen entries, twice the envelopes' round: with both lists
        // full, index 16 gives reward entry 2 and envelope entry 2.
        _rewardData = db->challengeRewardDatas[static_cast<std::size_t>(index < 0 ? 0 : index) % n];
    }
    switch (_rewardData.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime: {
            const bool bottle = _rewardData.RewardType == RewardType::Bottle;
            Show(bottleImage, bottle);
            Show(undoImage, !bottle);
            Show(skinImage, false);
            Show(skinBackgroundImage, false);
            if (rewardText) rewardText->text = Loc::Get(bottle ? "idt_BottleReward" : "idt_UndoReward");
            // For counted items RewardIndex is the amount, so 3 shows as X3; for skins and
            // backgrounds it is a position in their list.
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
            // AddRewardItem ignores the multiple for these two types, so only the single claim
            // button is offered.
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
    if (cashText) cashText->text = std::to_string(EnvelopeAmount()) + Loc::Get("idt_RMB");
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
    // Set before anything is paid, so a second press finds the claim closed. The envelope amount
    // must also be in place before Close, whose callback opens the page that reads it.
    claimed_ = true;
    AudioController::PlaySound("Click");
    AddCashPool(1);
    AddRewardItem(1);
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
    RecordData& record = RecordManager::RecordData();
    record.totalADNum += 1;
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
    // The envelope is doubled by a fixed 2 and the item by doubleReward: at its default of 2, an
    // envelope of 30 becomes 60 and a count of 3 becomes 6.
    AddCashPool(2);
    AddRewardItem(doubleReward);
    Close();
}

void ChallengeLevelSettlePage::AddCashPool(int multiple) {
    // Nothing enters the cash pool here. The amount is assigned, not added, and ChallengePage
    // moves it into the pool during its flight.
    if (GameController* gc = GameController::Instance()) gc->challengeEnvelopeCash = multiple * EnvelopeAmount();
}

void ChallengeLevelSettlePage::AddRewardItem(int multiple) {
    engine::Log::Info(std::string("ChallengeLevelSettlePage AddRewardItem ") + RewardTypeName(_rewardData.RewardType));
    RecordData& record = RecordManager::RecordData();
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    // Only the skin and background cases use this clamped position; the counted items use
    // RewardIndex as it is.
    const std::size_t i = static_cast<std::size_t>(_rewardData.RewardIndex < 0 ? 0 : _rewardData.RewardIndex);
    switch (_rewardData.RewardType) {
        case RewardType::Bottle: record.SetBottleAmount(record.BottleAmount() + multiple * _rewardData.RewardIndex); break;
        case RewardType::UndoTime: record.SetUndoTimes(record.UndoTimes() + multiple * _rewardData.RewardIndex); break;
        case RewardType::BottleSkin:
            if (db && i < db->Skins.size()) {
                const std::string& name = db->Skins[i].Name;
                record.UnlockBottle(name);
                record.SetSelectedBottleName(name);
                // The shop opens on the skin's tab with it in use; the bottles wear it now.
                ShopPage::ShowTab(ItemType::Bottle);
                ShopPage::ChangeOptions(static_cast<int>(i));
            } else {
                engine::Log::Warning("ChallengeLevelSettlePage AddRewardItem: no skin " + std::to_string(i));
            }
            break;
        case RewardType::Background:
            if (db && i < db->BackGrounds.size()) {
                const std::string& name = db->BackGrounds[i].Name;
                record.UnlockBg(name);
                record.SetSelectedBgName(name);
                ShopPage::ShowTab(ItemType::Background);
                ShopPage::ChangeOptions(static_cast<int>(i));
            } else {
                engine::Log::Warning("ChallengeLevelSettlePage AddRewardItem: no background " + std::to_string(i));
            }
            break;
    }
    // Runs for every reward type, also when the skin or background was not found and only a
    // warning was logged.
    RecordManager::Save();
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
    GameController* gc = GameController::Instance();
    // Set before Open, because ChallengePage::OnOpen tests this flag to start the flight. It is
    // set even when nothing was claimed; the amount is then 0 and the pool gains nothing.
    if (gc) gc->getChallengeEnvelope = true;
    UIController::Open(UIPageId::Challenge);
    GameController::NextLevel(true);
    if (gc) gc->isChallengePageOpen = false;
}
