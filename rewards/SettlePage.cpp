#include "rewards/SettlePage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "flow/services/Loc.h"
#include "flow/core/Messenger.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "rewards/CashText.h"
#include "flow/services/MoneyRounding.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AnalyticsManager;
using Quorlen::Tools::AppManager;

namespace {

constexpr const char* kEnvelopeEvent = "OnRedEnvelopeInSettleUpdate";

const GameDefine& Define() {
    static const GameDefine fallback{};
    const GameDefine* d = GameController::GameDefineAsset();
    return d ? *d : fallback;
}

// Where the world origin shows on screen: the envelopes start from there, the middle of the
// board. Without a camera, the middle of the given rectangle.
engine::Vec3 WorldOriginOnScreen(engine::RectTransform* fallback) {
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (cam) {
        engine::Vec3 p = cam->WorldToScreenPoint({0, 0, 0});
        return {p.x, p.y, 0};
    }
    if (!fallback) return {0, 0, 0};
    auto corners = fallback->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
}

}  // namespace

constexpr float kEnvelopePop = 0.2f;  // seconds an envelope takes to appear at its start

// Creation ---------------------------------------------------------------------------------------

void SettlePage::Awake() {
    rect_ = engine::AsRect(transform());
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();

    if (nextLevelBtn) nextLevelBtn->onClick.AddListener(this, &SettlePage::NextLevel);
    if (withdrawBtn) withdrawBtn->onClick.AddListener(this, &SettlePage::OnWithdrawClick);
    if (accelerateBtn) {
        accelerateAnim_ = engine::DOScale(accelerateBtn->transform(), 1.1f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
        accelerateAnim_->Pause();
    }
    envelopeSubscription_ = Messenger<double>::Listen(kEnvelopeEvent, this, &SettlePage::UpdateRedEnvelopeData);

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
    envelopeSubscription_.Reset();
    StopTimedSequences();
    if (openSequence_) openSequence_->Kill();
    for (engine::TweenPtr* t : {&accelerateAnim_, &glowFade_, &closeTween_})
        if (*t) (*t)->Kill();
}

engine::Transform* SettlePage::ScaledPart() const { return panel_ ? panel_->transform() : transform(); }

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
    // Opened again while the last closing still shrinks the page: that closing must not hide it.
    if (closeTween_) closeTween_->Kill();

    if (nextLevelBtn) nextLevelBtn->setEnabled(false);
    if (accelerateBtn) {
        accelerateBtn->setInteractable(true);
        accelerateBtn->setEnabled(false);
    }
    if (accelerateArror) accelerateArror->SetActive(true);

    startSliderValue = gc->sliderAimValue;
    if (slider) slider->setValue(startSliderValue);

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
    if (coinAmountText) coinAmountText->text = std::to_string(Define().watchCoinGain);

    // The first level's envelope page came first: its envelope counts as a video.
    if (GameController::CurLevelIndex() == 0) {
        record.totalADNum += 1;
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
    }
    // The first normal-challenge reward passing through: it is taken now and counts as a video.
    if (GameController::enterNormalChallengeLevel && GameController::CurNormalChallengeLevelIndex() == 0 &&
        !record.IsRewardGot(0)) {
        GameController::enterNormalChallengeLevel = false;
        record.GetReward(0);
        record.totalADNum += 1;
        RecordManager::Save();
        AppManager::UpdatePlayerData(record.CurLevelIndex() + 1, static_cast<float>(record.CashPool()), true);
    }

    RefreshSlider();

    const int level = GameController::CurLevelIndex();
    if (gc->showInsertAD && level >= 2 && level != 5) StartRoutine(ShowAD());
    if (level == 5) UIController::Open(UIPageId::Rate);

    CalculateNowWalletContent();
}

engine::Routine SettlePage::ShowAD() {
    co_await engine::WaitForSeconds(1.0f);
    AdsManager::ShowFullScreenVideo("Level_Finished");
}

void SettlePage::CalculateNowWalletContent() {
    Messenger<>::Broadcast("OnWalletUpdate");
    engine::Log::Info("nowWalletContentIndex " + std::to_string(RecordManager::RecordData().nowWalletContentIndex));
}

// The progress bar ----------------------------------------------------------------------------------

void SettlePage::RefreshSlider() {
    GameController* gc = GameController::Instance();
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!gc || !db || db->cashRules.empty()) {
        engine::Log::Error("SettlePage RefreshSlider: there is no withdrawal tier; the bar stays as it is");
        return;
    }
    RecordData& record = RecordManager::RecordData();
    const int count = static_cast<int>(db->cashRules.size());
    int i = record.nowWalletContentIndex;
    if (i < 0 || i >= count) {
        engine::Log::Error("SettlePage RefreshSlider: tier index " + std::to_string(i) + " is outside the " +
                           std::to_string(count) + " tiers; showing the nearest tier");
        i = std::clamp(i, 0, count - 1);
    }
    auto L = [db](int k) { return db->cashRules[static_cast<std::size_t>(k)].videonumlimiit; };
    char line[160];
    std::snprintf(line, sizeof line, " SettlePage RefreshSlider, totalADNum:%d,  Index:%d,  videonumlimiit:%d,  ",
                  record.totalADNum, i, L(i));
    engine::Log::Info(line);

    const int done = i > 0 ? record.totalADNum - L(i - 1) : record.totalADNum;
    const int span = i > 0 ? L(i) - L(i - 1) : L(0);
    // Two tiers with the same video count leave no span: the tier is reached with the one before.
    const float aim = span > 0 ? static_cast<float>(done) / static_cast<float>(span) : (done >= 0 ? 1.0f : 0.0f);
    gc->sliderAimValue = aim;
    if (startSliderValue > aim) {
        startSliderValue = aim;
        if (slider) slider->setValue(aim);
    }

    if (aim >= 1.0f) {
        if (sliderText) sliderText->text = "100%";
        RecordManager::Save();
        if (accelerateText) accelerateText->text = Loc::Get("idt_Withdrawal");
        if (accelerateBtn) {
            accelerateBtn->onClick.RemoveAllListeners();
            accelerateBtn->onClick.AddListener(this, &SettlePage::OnWithdrawClick);
            accelerateBtn->setInteractable(true);
        }
        if (accelerateAnim_) accelerateAnim_->Play();
    } else {
        if (sliderText) sliderText->text = std::to_string(static_cast<int>(aim * 100.0f)) + "%";
        if (accelerateText) accelerateText->text = Loc::Get("Accelerate");
        if (accelerateBtn) {
            accelerateBtn->onClick.RemoveAllListeners();
            accelerateBtn->onClick.AddListener(this, &SettlePage::OnAccelerateClick);
        }
    }
}

void SettlePage::Update() {
    GameController* gc = GameController::Instance();
    if (gc && slider && slider->value() < gc->sliderAimValue) ProgressBar();
}

void SettlePage::ProgressBar() {
    GameController* gc = GameController::Instance();
    if (!gc || !slider) return;
    currentProgress += engine::Time::deltaTime();
    slider->setValue(startSliderValue + currentProgress / sliderDuration);
    if (currentProgress >= sliderDuration) slider->setValue(gc->sliderAimValue);
}

// The video button ------------------------------------------------------------------------------

void SettlePage::OnAccelerateClick() {
    AudioController::PlaySound("Click");
    AdsManager::ShowRewardVideo("Double_Bonus_LevelEnd", [this] {
        GameController* gc = GameController::Instance();
        if (!gc) return;
        gc->getRedEnvelope = true;
        RecordManager::RecordData().totalADNum += 1;
        RecordManager::Save();
        const double amount = GameController::GetRandomNumber(0.2f, 0.35f, 2);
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
    if (aMask) aMask->SetActive(true);
}

// Envelopes --------------------------------------------------------------------------------------

void SettlePage::UpdateRedEnvelopeData(double temp) {
    GameController* gc = GameController::Instance();
    if (gc && gc->isWithdraw) {
        // A tier was just withdrawn: the bar starts again from 0 toward the next tier.
        if (slider) slider->setValue(0);
        currentProgress = 0;
        startSliderValue = gc->sliderAimValue;
        if (slider) slider->setValue(gc->sliderAimValue);
        if (accelerateBtn) {
            accelerateBtn->onClick.RemoveAllListeners();
            accelerateBtn->onClick.AddListener(this, &SettlePage::OnAccelerateClick);
        }
        if (accelerateAnim_) accelerateAnim_->Pause();
    }
    RefreshSlider();
    UpdateFlyEnvelope(temp);
}

void SettlePage::UpdateCashPool(double cash) {
    if (cashPoolText) cashPoolText->text = Rewards::CashText(cash);
}

void SettlePage::UpdateFlyEnvelope(double temp) {
    GameController* gc = GameController::Instance();
    if (aMask) aMask->SetActive(true);
    if (!gc || !gc->getRedEnvelope) {
        if (aMask) aMask->SetActive(false);
        if (lightOutLine) lightOutLine->gameObject()->SetActive(false);
        return;
    }
    const engine::Vec3 origin = WorldOriginOnScreen(rect_);
    for (engine::GameObject* envelope : flyRedEnvelopes) {
        if (!envelope) continue;
        envelope->SetActive(true);
        envelope->transform()->setPosition(origin);
        // Out of sight until its own flight starts: a waiting envelope would sit on the bar.
        envelope->transform()->setLocalScale({0, 0, 0});
    }
    if (lightOutLine) lightOutLine->gameObject()->SetActive(true);

    EarnCashCount = temp;
    StartRoutine(ShowFlyEnvelope());

    if (lightOutLine) {
        if (glowFade_) glowFade_->Kill();
        engine::Image* glow = lightOutLine;
        glowFade_ = engine::Tweens::To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 0.0f, 0.3f)
                        ->SetDelay(0.9f)
                        ->SetLoops(5)
                        ->SetUpdate(true);
    }
    RecordManager::Save();
    gc->getRedEnvelope = false;
}

engine::Routine SettlePage::ShowFlyEnvelope() {
    co_await engine::WaitForSeconds(1.0f);
    if (!redEnvelopeField) co_return;
    const engine::Vec3 target = redEnvelopeField->localPosition();
    for (std::size_t k = 0; k < flyRedEnvelopes.size(); ++k) {
        engine::GameObject* envelope = flyRedEnvelopes[k];
        if (!envelope) continue;
        // Pops up where it starts, then shrinks toward the pool's icon as it flies.
        const float start = delaytime * static_cast<float>(k);
        flights_.push_back(engine::DOScale(envelope->transform(), 1.0f, kEnvelopePop)->SetEase(engine::Ease::OutBack)->SetDelay(start));
        flights_.push_back(engine::DOScale(envelope->transform(), 0.55f, std::max(0.05f, duration - kEnvelopePop))
                               ->SetEase(engine::Ease::InQuad)
                               ->SetDelay(start + kEnvelopePop));
        flights_.push_back(engine::DOLocalMove(envelope->transform(), target, duration)
                               ->SetEase(engine::Ease::InOutQuad)
                               ->SetDelay(delaytime * static_cast<float>(k))
                               ->OnComplete([this, k] { OnEnvelopeArrived(k); }));
    }
}

void SettlePage::OnEnvelopeArrived(std::size_t k) {
    if (k < flyRedEnvelopes.size() && flyRedEnvelopes[k]) flyRedEnvelopes[k]->SetActive(false);
    StartRoutine(RollCoin());
    engine::GameObject* last = flyRedEnvelopes.empty() ? nullptr : flyRedEnvelopes.back();
    if (!last || !redEnvelopeField) return;
    const engine::Vec3 d = last->transform()->localPosition() - redEnvelopeField->localPosition();
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) {
        AudioController::PlaySound("Withdrawal");
        if (aMask) aMask->SetActive(false);
    }
}

engine::Routine SettlePage::RollCoin() {
    // One step a frame, a twentieth of the amount in whole hundredths; the last step pays the
    // rest. A step that rounds to nothing pays the whole rest at once.
    const double step = Rewards::RoundToDecimals(std::max(0.0f, static_cast<float>(EarnCashCount) / 20.0f), 2);
    while (EarnCashCount > 0) {
        co_await engine::EndOfFrame();
        if (!(EarnCashCount > 0)) break;
        RecordData& record = RecordManager::RecordData();
        if (step > 0 && EarnCashCount > step) {
            record.SetCashPool(record.CashPool() + step);
            EarnCashCount -= step;
        } else {
            record.SetCashPool(record.CashPool() + EarnCashCount);
            EarnCashCount = 0;
        }
        UpdateCashPool(record.CashPool());
    }
}

// Moving on --------------------------------------------------------------------------------------

void SettlePage::NextLevel() {
    // The overlay shown by the closing blocks touches; this also stops a press from code.
    if (closing_) return;
    AudioController::PlaySound("Click");
    RecordData& record = RecordManager::RecordData();
    const int coins = Define().normalCoinGain;
    record.SetCoinCount(record.CoinCount() + coins);
    RecordManager::Save();
    engine::Log::Info("RecordManager.RecordData.CurLevelIndex" + std::to_string(record.CurLevelIndex()));
    engine::Log::Info("RecordManager.RecordData.MaxCurLevelIndex" + std::to_string(record.MaxCurLevelIndex));
    AnalyticsManager::OnLevelFinish(GameController::CurLevelIndex() + 1, static_cast<float>(coins),
                                    static_cast<float>(record.CashPool() - GameController::CurPoolCash));
    Close();
}

void SettlePage::StopTimedSequences() {
    StopAllRoutines();
    for (auto& flight : flights_)
        if (flight) flight->Kill();
    flights_.clear();
    // What a stopped roll had not credited yet is dropped.
    EarnCashCount = 0;
}

void SettlePage::Close() {
    GameController* gc = GameController::Instance();
    closing_ = true;
    if (accelerateBtn) accelerateBtn->onClick.RemoveAllListeners();
    currentProgress = 0;
    if (gc) gc->isWithdraw = false;
    if (aMask) aMask->SetActive(true);

    GameController::NextLevel(true);

    if (gc) {
        gc->getRedEnvelope = false;
        gc->showInsertAD = true;
        if (gc->sliderAimValue >= 1.0f) gc->sliderAimValue = 0;
    }
    StopTimedSequences();
    if (accelerateAnim_) accelerateAnim_->Pause();

    if (closeTween_) closeTween_->Kill();
    auto close = engine::Tweens::Sequence();
    close->Append(engine::DOScale(ScaledPart(), 0.0f, lightduration));
    close->Join(engine::Tweens::To([this] { return canvasGroup_ ? canvasGroup_->alpha : 0.0f; }, [this](float a) { SetAlpha(a); },
                                   0.0f, lightduration));
    closeTween_ = close->SetUpdate(true)->OnComplete([this] {
        if (glowFade_) glowFade_->Kill();
        if (lightOutLine) {
            engine::Image* glow = lightOutLine;
            glowFade_ = engine::Tweens::To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 1.0f, 0.1f)
                            ->SetUpdate(true);
        }
        UIController::Close(UIPageId::Settle);
    });
}
