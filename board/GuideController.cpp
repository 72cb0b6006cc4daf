#include "board/GuideController.h"

#include <stdexcept>
#include <string>

#include "board/BottleLook.h"
#include "board/GuideHand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/services/Loc.h"
#include "record/RecordEvents.h"
#include "flow/services/TimeController.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "record/RecordManager.h"

namespace {

engine::TweenPtr Pulse(engine::Transform* target, float scale, float seconds) {
    return engine::DOScale(target, scale, seconds)->SetLoops(-1, engine::LoopType::Yoyo);
}

// The picture a bottle is drawn with: its glass, or whatever sprite it has when it has no look.
const engine::SpriteRenderer* BottlePicture(const BottleController* bottle) {
    if (const auto* look = bottle->gameObject()->GetComponent<BottleLook>(); look && look->glass) return look->glass;
    return bottle->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

}  // namespace

void GuideController::Awake() {
    // The pulses exist for the run; the hint texts wait paused, the hand pulses from the start.
    if (guideText) Pause(textAnim = Pulse(guideText->transform(), 1.2f, 1.0f));
    if (normalChallengeGudie) Pause(challengetTxtAnim = Pulse(normalChallengeGudie->transform(), 1.2f, 1.0f));
    if (firstLevelGuide) Pause(firstTextAnim = Pulse(firstLevelGuide->transform(), 1.2f, 1.0f));
    if (hand1) handAnim = Pulse(hand1->transform(), 1.4f, 0.6f);
    TimeController::StartGame();
}

void GuideController::OnEnable() {
    firstGuideSubscription_ = Events::OnFirstGuideUpdate.Listen(this, &GuideController::FirstGuideTextUpdate);
    Show(guideText ? guideText->gameObject() : nullptr, false);
    FirstLevelGuide();
}

void GuideController::OnDisable() {
    firstGuideSubscription_.Disconnect();
    engine::Tweens::Kill(this);
    pendingPlacement_.reset();
    // The hand lives in the world, not under the guide: it goes away with the guide by hand.
    Show(hand1, false);
}

void GuideController::OnDestroy() {
    engine::Tweens::Kill(this);
    for (engine::TweenPtr* anim : {&textAnim, &challengetTxtAnim, &firstTextAnim, &handAnim})
        if (*anim) (*anim)->Kill();
    if (hand1)
        if (auto* link = hand1->GetComponent<GuideHand>()) link->guide = nullptr;
    hand1 = nullptr;
    Singleton<GuideController>::OnDestroy();
}

void GuideController::FirstLevelGuide() {
    handPlaced_ = false;
    if (RecordManager::RecordData().CurLevelIndex() != 0) {
        // An instruction left standing from the first level (skipped by a developer control, say)
        // has nothing to say on any other.
        Show(firstLevelGuide ? firstLevelGuide->gameObject() : nullptr, false);
        return;
    }
    // Every start of the first level asks for the first tap, whatever an earlier visit got to.
    if (firstLevelGuide) firstLevelGuide->text = Loc::Get("idt_SelectBottle");
    Restart(firstTextAnim);
    Restart(handAnim);
    pendingPlacement_ = engine::Tweens::DelayedCall(kHandPlacementDelay, [this] { PlaceHandUnderFirstBottle(); });
    pendingPlacement_->SetTarget(this);
}

void GuideController::PlaceHandUnderFirstBottle() {
    pendingPlacement_.reset();
    if (BottlesManager::bottleControllers.size() < 2) {
        engine::Log::Warning("GuideController FirstLevelGuide: the first level holds fewer than two bottles; no hand");
        return;
    }
    if (hand1) hand1->transform()->setPosition(HandPositionUnder(BottlesManager::bottleControllers[0]));
    handPlaced_ = true;
    Show(hand1, true);
    Show(firstLevelGuide ? firstLevelGuide->gameObject() : nullptr, true);
}

void GuideController::FirstGuideTextUpdate(int index) {
    // The record's coin setter sends its count on this event too: a 0 with no bottle lifted is
    // no first tap, and the instruction keeps to what the board shows.
    if (index == 0 && !BottlesManager::sourceBottle) return;
    Show(firstLevelGuide ? firstLevelGuide->gameObject() : nullptr, false);
    if (index != 0) {
        Pause(firstTextAnim);
        return;
    }
    if (firstLevelGuide) firstLevelGuide->text = Loc::Get("idt_Pour");
    // A first tap inside the 0.8 s: the hand must not jump back to the first bottle afterwards.
    if (pendingPlacement_) {
        pendingPlacement_->Kill();
        pendingPlacement_.reset();
    }
    engine::Tweens::DelayedCall(kHandMoveDelay, [this] { MoveHandToSecondBottle(); })->SetTarget(this);
}

void GuideController::MoveHandToSecondBottle() {
    if (BottlesManager::bottleControllers.size() < 2) return;
    // The second tap came first: the pour is made and the guide is over, the hand stays away.
    if (!BottlesManager::MoveOpStack.empty() || !BottlesManager::sourceBottle) {
        Show(hand1, false);
        Pause(handAnim);
        return;
    }
    if (hand1) {
        const BottleController* second = BottlesManager::bottleControllers[1];
        engine::Vec3 at = hand1->transform()->position();
        // Keep the height the placement gave; when the first tap came before it, the hand has
        // none yet and takes the foot of the bottle it now points at (the first one is lifted).
        if (!handPlaced_) at.y = HandPositionUnder(second).y;
        at.x = second->transform()->position().x;
        hand1->transform()->setPosition(at);
    }
    handPlaced_ = true;
    Show(hand1, true);
}

engine::Vec3 GuideController::HandPositionUnder(const BottleController* bottle) const {
    engine::Vec3 at = bottle->transform()->position();
    float halfHeight = 0;
    if (const engine::SpriteRenderer* picture = BottlePicture(bottle))
        halfHeight = picture->localBounds().height * picture->transform()->lossyScale().y * 0.5f;
    const float depth = hand1 ? hand1->transform()->position().z : at.z;
    return {at.x, at.y - halfHeight, depth};
}

void GuideController::BottleGuideDisplay() {
    RecordData& record = RecordManager::RecordData();
    const bool due = ((GameController::IsBottleFull() && record.bottleFull < kHintsPerKind) ||
                      (GameController::IsColorWrong() && record.colorWrong < kHintsPerKind)) &&
                     GameController::CurLevelIndex() <= kLastHintLevel;
    if (!due) {
        Show(guideText ? guideText->gameObject() : nullptr, false);
        Show(hand1, false);
        Pause(handAnim);
        Pause(textAnim);
        return;
    }
    Restart(textAnim);
    Show(guideText ? guideText->gameObject() : nullptr, true);
    // Counted here; the next save of any page writes it.
    if (GameController::IsBottleFull()) {
        if (guideText) guideText->text = Loc::Get("idt_tip1");
        record.bottleFull += 1;
    } else {
        if (guideText) guideText->text = Loc::Get("idt_tip2");
        record.colorWrong += 1;
    }
}

void GuideController::BottleTapGuideDisplay() {
    if (GameController::levelKind() != LevelKind::NormalChallenge) return;
    if (RecordManager::RecordData().IsRewardGot(0) || GameController::CurNormalChallengeLevelIndex() != 0) return;
    Restart(challengetTxtAnim);
    if (!normalChallengeGudie) return;
    normalChallengeGudie->text = Loc::Get("idt_TapGuide");
    Show(normalChallengeGudie->gameObject(), true);
}

void GuideController::BottleTapGuideHide() {
    Show(normalChallengeGudie ? normalChallengeGudie->gameObject() : nullptr, false);
    Pause(challengetTxtAnim);
}

void GuideController::Restart(const engine::TweenPtr& anim) {
    if (anim) anim->Restart();
}

void GuideController::Pause(const engine::TweenPtr& anim) {
    if (anim) anim->Pause();
}

void GuideController::Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
