#include "challenges/ChallengePage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "challenges/ChallengePageContentField.h"
#include "economy/ChallengeGrants.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPageEvents.h"
#include "pagekit/ButtonClick.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/services/MoneyRounding.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "pagekit/CashText.h"

namespace {

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void ChallengePage::Awake() {
    motion_.Attach(this);
    if (clickBtn) {
        clickBtn->onClick.AddListener(this, &ChallengePage::OnClick);
        _clickBtnScript = clickBtn->gameObject()->GetComponent<ButtonClick>();
    }
    if (closeBtn) closeBtn->onClick.AddListener(this, &ChallengePage::Close);
}

void ChallengePage::OnDestroy() {
    motion_.Kill();
    KillFlightTweens();
}

void ChallengePage::OnOpen() {
    motion_.Open(0.5f, 0.3f);
    SetContentFieldData();
    CheckContentField();
    InitRedEnvelope();
    if (GameController::Pages().getChallengeEnvelope) RedEnvelopeAnim();
}

void ChallengePage::OnClose() {
    // The envelope was credited with the win; a flight cut short only stops counting.
    EarnCashCount = 0;
    StopFlight();
    if (aMask) aMask->SetActive(false);
}

void ChallengePage::SetContentFieldData() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    if (!db) return;
    // The last day's slot keeps the look set on its scene object.
    constexpr std::size_t kFilledSlots = Economy::kLadderDays - 1;
    const bool firstWeek = RecordManager::RecordData().GETRewardTimes < Economy::kLadderDays;
    for (std::size_t k = 0; k + 1 < contentFields.size() && k < kFilledSlots; ++k) {
        const std::size_t entry = firstWeek ? k : k + Economy::kLadderDays;
        if (entry >= db->challengeRewardDatas.size()) continue;
        const ChallengeRewardData& reward = db->challengeRewardDatas[entry];
        ChallengePageContentField* slot = contentFields[k];
        if (!slot) continue;
        const bool bottle = reward.RewardType == RewardType::Bottle;
        Show(slot->bottleImage, bottle);
        Show(slot->undoImage, !bottle);
        if (slot->rewardText) slot->rewardText->text = "X" + std::to_string(reward.RewardIndex);
    }
}

void ChallengePage::CheckContentField() {
    const RecordData& record = RecordManager::RecordData();
    const int c = record.GETRewardTimes % Economy::kLadderDays;
    const int d = record.loginDayNum % Economy::kLadderDays;
    const int n = static_cast<int>(contentFields.size());
    for (int k = 0; k < n; ++k) {
        if (!contentFields[static_cast<std::size_t>(k)]) continue;
        if (k < c) contentFields[static_cast<std::size_t>(k)]->RewardGetStatus();
        else contentFields[static_cast<std::size_t>(k)]->DefaultStatus();
    }
    if (record.GETRewardTimes >= record.loginDayNum) {
        if (_clickBtnScript) _clickBtnScript->BtnForbid();
        if (clickBtn) clickBtn->setInteractable(false);
        return;
    }
    if (_clickBtnScript) _clickBtnScript->BtnActive();
    if (clickBtn) clickBtn->setInteractable(true);
    for (int k = c; k < d && k < n; ++k)
        if (contentFields[static_cast<std::size_t>(k)]) contentFields[static_cast<std::size_t>(k)]->NowAvailable();
}

// CheckContentField controls this through setInteractable; without a button nothing can be
// started.
bool ChallengePage::CanStart() const { return clickBtn && clickBtn->enabled() && clickBtn->IsInteractable(); }

void ChallengePage::InitRedEnvelope() {
    UpdateCashPool(RecordManager::RecordData().CashPool());
    if (aMask) aMask->SetActive(false);
}

void ChallengePage::UpdateCashPool(double /*cash*/) {
    // The record's pool, less what the flight has still to count up to it.
    const double shown = RecordManager::RecordData().CashPool() - EarnCashCount;
    if (cashPoolText) cashPoolText->text = Rewards::CashText(shown > 0 ? shown : 0);
}

void ChallengePage::OnClick() {
    // The forbidden button takes no presses; this also guards a press from code.
    if (!CanStart() || motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    const int index = RecordManager::RecordData().GETRewardTimes;
    GameController::StartChallengeLevel(index);
    GameController::setCurChallengeLevelIndex(index);
    Events::OnEnterChallengeLevel.Broadcast(true);
    UIController::Close(UIPageId::Challenge);
}

void ChallengePage::Close() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    motion_.Shrink(0.3f, [] {
        UIController::Close(UIPageId::Challenge);
        if (GameController::levelKind() == LevelKind::Challenge) GameController::setLevelKind(LevelKind::Main);
    });
}

// The envelope flight ------------------------------------------------------------------------------

void ChallengePage::RedEnvelopeAnim() {
    if (aMask) aMask->SetActive(true);
    auto& pages = GameController::Pages();
    pages.getChallengeEnvelope = false;
    // The amount belongs to this flight; a later visit without a claim flies nothing.
    const double cash = std::exchange(pages.challengeEnvelopeCash, 0.0);
    UpdateFlyEnvelope(cash);
}

void ChallengePage::UpdateFlyEnvelope(double temp) {
    StopFlight();
    engine::Vec3 origin{0, 0, 0};
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (cam) {
        const engine::Vec3 p = cam->WorldToScreenPoint({0, 0, 0});
        origin = {p.x, p.y, 0};
    }
    for (engine::GameObject* envelope : flyRedEnvelopes) {
        if (!envelope) continue;
        envelope->SetActive(true);
        envelope->transform()->setPosition(origin);
    }
    EarnCashCount = temp > 0 ? temp : 0;
    UpdateCashPool(0);
    StartRoutine(ShowFlyEnvelope());
    if (lightOutLine) {
        lightOutLine->gameObject()->SetActive(true);
        engine::Image* glow = lightOutLine;
        glow->color.a = 1;
        glowFade_ = engine::Tweens::To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 0.0f, 0.3f)
                        ->SetDelay(0.6f)
                        ->SetLoops(3)
                        ->SetUpdate(true);
    }
}

engine::Routine ChallengePage::ShowFlyEnvelope() {
    co_await engine::WaitForSeconds(0.4f);
    if (!redEnvelopeField) co_return;
    // This is a local position, so the envelopes and the field must share one parent space for
    // them to meet.
    const engine::Vec3 target = redEnvelopeField->localPosition();
    for (std::size_t k = 0; k < flyRedEnvelopes.size(); ++k) {
        engine::GameObject* envelope = flyRedEnvelopes[k];
        if (!envelope) continue;
        // Start delays grow by one delaytime per list position and the durations are equal, so the
        // envelopes land in list order.
        flights_.push_back(engine::DOLocalMove(envelope->transform(), target, duration)
                               ->SetEase(engine::Ease::InOutQuad)
                               ->SetDelay(delaytime * static_cast<float>(k))
                               ->OnComplete([this, k] { OnEnvelopeArrived(k); }));
    }
}

void ChallengePage::OnEnvelopeArrived(std::size_t k) {
    if (k < flyRedEnvelopes.size() && flyRedEnvelopes[k]) flyRedEnvelopes[k]->SetActive(false);
    StartRoutine(RollCoin());
    // The last envelope's position tells whether the flight is over: within 0.001 of the field
    // (1e-6 squared) the sound plays and the mask goes down. Earlier arrivals find it still on its
    // way.
    engine::GameObject* last = flyRedEnvelopes.empty() ? nullptr : flyRedEnvelopes.back();
    if (!last || !redEnvelopeField) return;
    const engine::Vec3 d = last->transform()->localPosition() - redEnvelopeField->localPosition();
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) {
        AudioController::PlaySound("Withdrawal");
        if (aMask) aMask->SetActive(false);
    }
}

engine::Routine ChallengePage::RollCoin() {
    // A twentieth of the amount a frame in whole hundredths, the rest with the last step. Only
    // the text counts: the cash is in the record since the win.
    const double step = Rewards::RoundToDecimals(std::max(0.0, EarnCashCount / 20.0), 2);
    while (EarnCashCount > 0) {
        co_await engine::EndOfFrame();
        if (!(EarnCashCount > 0)) break;
        if (step > 0 && EarnCashCount > step) EarnCashCount -= step;
        else EarnCashCount = 0;
        UpdateCashPool(0);
    }
    co_await engine::EndOfFrame();
}

void ChallengePage::KillFlightTweens() {
    // Routines stop first, since a waiting ShowFlyEnvelope could otherwise add flights after the
    // list is cleared. EarnCashCount is left alone; OnClose pays it.
    StopAllRoutines();
    for (auto& flight : flights_)
        if (flight) flight->Kill();
    flights_.clear();
    if (glowFade_) glowFade_->Kill();
}

void ChallengePage::StopFlight() {
    KillFlightTweens();
    for (engine::GameObject* envelope : flyRedEnvelopes)
        if (envelope) envelope->SetActive(false);
    if (lightOutLine) lightOutLine->gameObject()->SetActive(false);
}
