#include "rewards/SettlePage.h"

#include <string>

#include "economy/LevelRewards.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/services/AudioController.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "rewards/RewardEvents.h"
#include "record/RecordEvents.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "pagekit/CashText.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

// Creation ---------------------------------------------------------------------------------------

void SettlePage::Awake() {
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();

    if (nextLevelBtn) nextLevelBtn->onClick.AddListener(this, &SettlePage::NextLevel);
    if (withdrawBtn) withdrawBtn->onClick.AddListener(this, &SettlePage::OnWithdrawClick);
    bar_.Wire();
    envelopeSubscription_ = Events::OnRedEnvelopeInSettleUpdate.Listen(this, &SettlePage::UpdateRedEnvelopeData);
    // The pool shown is the record's (less what a flight has still to show), after any change:
    // a withdrawal made on the wallet over this page, a re-sync from the server.
    cashSubscription_ = Events::OnCashUpdate.Listen(this, &SettlePage::UpdateCashPool);

    ScaledPart()->setLocalScale({0, 0, 0});
    SetAlpha(0);

    // Kept and restarted at every opening; the buttons take touches 2.0 s after it starts.
    openSequence_ = engine::Tweens::Sequence();
    openSequence_->Append(engine::Tweens::To([this] { return canvasGroup_->alpha; }, [this](float a) { SetAlpha(a); }, 1.0f, 0.0f))
        ->Append(engine::DOScale(ScaledPart(), 1.0f, 0.3f))
        ->AppendInterval(0.2f)
        ->Append(engine::Tweens::To([this] { return timeCount; }, [this](float v) { timeCount = v; }, 0.1f, 1.5f))
        ->AppendCallback([this] {
            if (nextLevelBtn) nextLevelBtn->setEnabled(true);
            if (accelerateBtn) accelerateBtn->setEnabled(true);
        })
        ->SetUpdate(true)
        ->SetAutoKill(false);
    openSequence_->Pause();
}

void SettlePage::OnDestroy() {
    envelopeSubscription_.Disconnect();
    cashSubscription_.Disconnect();
    StopTimedSequences();
    if (openSequence_) openSequence_->Kill();
    bar_.Kill();
    flight_.Kill();
    if (closeTween_) closeTween_->Kill();
}

// Without a bound panel the whole page scales, backdrop included.
engine::Transform* SettlePage::ScaledPart() const { return panel_ ? panel_ : transform(); }

void SettlePage::SetAlpha(float alpha) {
    if (canvasGroup_) canvasGroup_->alpha = alpha;
}

bool SettlePage::IsOpenAnimationDone() const { return openSequence_ && openSequence_->IsComplete(); }

// Opening ----------------------------------------------------------------------------------------

void SettlePage::OnOpen() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    RecordData& record = RecordManager::RecordData();
    closing_ = false;
    videoAsked_ = false;
    // Opened again while the last closing still shrinks the page: that closing must not hide it.
    if (closeTween_) closeTween_->Kill();

    if (nextLevelBtn) nextLevelBtn->setEnabled(false);
    if (accelerateBtn) {
        accelerateBtn->setInteractable(true);
        accelerateBtn->setEnabled(false);
    }
    if (accelerateArror) accelerateArror->SetActive(true);
    flight_.HideEnvelopes();

    bar_.ShowOnOpen();

    if (aMask) aMask->SetActive(false);
    if (lightOutLine) lightOutLine->gameObject()->SetActive(false);
    if (openSequence_) openSequence_->Restart();

    UpdateCashPool(record.CashPool());
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const int tier = record.nowWalletContentIndex;
    if (rmbText) {
        if (db && tier >= 0 && tier < static_cast<int>(db->cashRules.size()))
            rmbText->text = Rewards::CashText(static_cast<double>(static_cast<float>(db->cashRules[static_cast<std::size_t>(tier)].cash) / 100.0f));
        else
            rmbText->text = "";
    }
    if (coinAmountText) coinAmountText->text = std::to_string(GameController::Tuning().watchCoinGain);

    // The first normal challenge's reward passing through: it was paid and saved with the win
    // (the envelope counted as a video); this visit only shows it.
    if (GameController::levelKind() == LevelKind::NormalChallenge &&
        GameController::CurNormalChallengeLevelIndex() == 0 && GameController::LastWin().rewardTaken)
        GameController::setLevelKind(LevelKind::Main);

    RefreshSlider();

    const int level = GameController::CurLevelIndex();
    if (GameController::Pages().showInsertAD && level >= 2 && level != 5) StartRoutine(ShowAD());
    if (level == 5) UIController::Open(UIPageId::Rate);

    CalculateNowWalletContent();
}

// Runs as a page routine, so closing the page within the first second cancels the advert through
// StopAllRoutines.
engine::Routine SettlePage::ShowAD() {
    co_await engine::WaitForSeconds(1.0f);
    AdsManager::ShowFullScreenVideo("Level_Finished");
}

void SettlePage::CalculateNowWalletContent() {
    Events::OnWalletUpdate.Broadcast();
    engine::Log::Info("nowWalletContentIndex " + std::to_string(RecordManager::RecordData().nowWalletContentIndex));
}

// Every frame ------------------------------------------------------------------------------------

void SettlePage::Update() { bar_.Tick(); }

// The video button ------------------------------------------------------------------------------

void SettlePage::OnAccelerateClick() {
    AudioController::PlaySound("Click");
    videoAsked_ = true;
    AdsManager::ShowRewardVideo("Double_Bonus_LevelEnd", [this] {
        GameController* gc = GameController::Instance();
        // One video a visit: a reward that arrives again, or after the page moved on, pays nothing.
        if (!gc || !videoAsked_ || closing_ || !UIController::IsOpened(UIPageId::Settle)) return;
        videoAsked_ = false;
        const double amount = GameController::GetRandomNumber(0.2f, 0.35f, 2);
        RecordData& record = RecordManager::RecordData();
        Economy::CreditEnvelope(record, amount, true);
        RecordManager::Save();
        GameController::Pages().getRedEnvelope = true;
        if (accelerateBtn) accelerateBtn->setInteractable(false);  // one video per visit
        UpdateRedEnvelopeData(amount);
        GameController::UploadPlayerDataToServer();
    });
}

void SettlePage::OnWithdrawClick() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::Wallet);
}

void SettlePage::OpenWalletPage() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::Wallet);
}

void SettlePage::PlayRedEnvelopeAD() {
    AudioController::PlaySound("Click");
    UIController::Open(UIPageId::RedEnvelope);
    // The mask blocks touches until the flight lifts it, either when Start finds no envelope taken
    // or when the last envelope lands.
    if (aMask) aMask->SetActive(true);
}

// Envelopes --------------------------------------------------------------------------------------

void SettlePage::UpdateRedEnvelopeData(double temp) {
    if (GameController::Pages().isWithdraw) bar_.RestartAfterWithdrawal();
    bar_.Refresh();
    flight_.Start(temp);
}

void SettlePage::UpdateCashPool(double /*cash*/) {
    // The record already holds every envelope taken; a flight counts up to it.
    const double shown = RecordManager::RecordData().CashPool() - EarnCashCount;
    if (cashPoolText) cashPoolText->text = Rewards::CashText(shown > 0 ? shown : 0);
}

// Moving on --------------------------------------------------------------------------------------

void SettlePage::NextLevel() {
    // The overlay shown by the closing blocks touches; this also stops a press from code.
    if (closing_) return;
    AudioController::PlaySound("Click");
    // The level's coins were paid and saved with the win.
    RecordData& record = RecordManager::RecordData();
    const int coins = GameController::LastWin().coins;
    engine::Log::Info("RecordManager.RecordData.CurLevelIndex" + std::to_string(record.CurLevelIndex()));
    engine::Log::Info("RecordManager.RecordData.MaxCurLevelIndex" + std::to_string(record.MaxCurLevelIndex));
    AnalyticsManager::OnLevelFinish(GameController::CurLevelIndex() + 1, static_cast<float>(coins),
                                    static_cast<float>(record.CashPool() - GameController::CurPoolCash));
    Close();
}

// Both calls are needed: killing the flights alone would leave a waiting Fly routine free to queue
// new ones.
void SettlePage::StopTimedSequences() {
    StopAllRoutines();
    flight_.Stop();
}

void SettlePage::Close() {
    auto& pages = GameController::Pages();
    closing_ = true;
    bar_.Detach();
    pages.isWithdraw = false;
    if (aMask) aMask->SetActive(true);

    GameController::NextLevel(true);

    pages.getRedEnvelope = false;
    pages.showInsertAD = true;
    if (pages.sliderAimValue >= 1.0f) pages.sliderAimValue = 0;
    StopTimedSequences();
    UpdateCashPool(0);  // a roll cut short: the pool as the record holds it
    bar_.PausePulse();

    // Only the panel shrinks; the dimmed backdrop fades with it, so no hard-edged rectangle
    // shrinks over the next board or frames an advert shown meanwhile.
    if (closeTween_) closeTween_->Kill();
    auto close = engine::Tweens::Sequence();
    close->Append(engine::DOScale(ScaledPart(), 0.0f, lightduration));
    close->Join(engine::Tweens::To([this] { return canvasGroup_ ? canvasGroup_->alpha : 0.0f; }, [this](float a) { SetAlpha(a); },
                                   0.0f, lightduration));
    closeTween_ = close->SetUpdate(true)->OnComplete([this] {
        flight_.RestoreGlow();
        UIController::Close(UIPageId::Settle);
    });
}
