#include "puzzle/BottlesManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/GuideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/pages/MainPage.h"
#include "flow/core/Messenger.h"
#include "flow/UIController.h"
#include "puzzle/BottleController.h"
#include "puzzle/BottleRounding.h"
#include "record/RecordManager.h"

using WaterPuzzle::RoundHalfEven;

namespace {

// Compares with a tolerance, since positions are floats.
bool SamePosition(const engine::Vec3& a, const engine::Vec3& b) { return engine::Vec3::Distance(a, b) < 0.00001f; }

// First index whose resting place is the bottle's (0 when none), as the rules find a bottle.
int FirstIndexAt(const engine::Vec3& pos) {
    auto& b = BottlesManager::bottleControllers;
    for (size_t i = 0; i < b.size(); ++i)
        if (SamePosition(b[i]->originPos, pos)) return static_cast<int>(i);
    return 0;
}

// Differs from FirstIndexAt only when several bottles share a resting place; tap columns use the
// first index, wall sides the last. It also returns 0 when nothing matches.
int LastIndexAt(const engine::Vec3& pos) {
    auto& b = BottlesManager::bottleControllers;
    int found = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (SamePosition(b[i]->originPos, pos)) found = static_cast<int>(i);
    return found;
}

bool InChallenge() { return GameController::enterChallengeLevel || GameController::enterNormalChallengeLevel; }

int RecordCurLevelIndex() {
    auto* rm = RecordManager::Instance();
    return rm ? rm->RecordData().CurLevelIndex() : 0;
}

// The CanMove / CanTap checks shared up to the colour test; colour is the source layer that moves.
bool CommonPourChecks(BottleController* s, BottleController* t, int sourceColor) {
    if (s == t || s->IsEmpty()) return false;
    if (t->IsFull()) {
        GameController::setIsBottleFull(true);
        engine::Log::Info("IsBottleFull");
        return false;
    }
    GameController::setIsBottleFull(false);
    if (!t->IsEmpty() && t->TopLayer().ColorIndex != sourceColor) {
        GameController::setIsColorWrong(true);
        engine::Log::Info("IsColorWrong");
        return false;
    }
    return true;
}

}  // namespace

bool BottlesManager::IsDone() {
    return std::all_of(bottleControllers.begin(), bottleControllers.end(), [](auto* b) { return b->IsDone(); });
}

// Rest needs more than no running pour: the spawn sequence must not be playing, and each bottle
// must be Idle and not shaking.
bool BottlesManager::IsAtRest() {
    auto* board = Instance();
    if (board && board->spawnSequence && board->spawnSequence->IsPlaying()) return false;
    if (BottleController::ActiveBottleCount != 0) return false;
    return std::all_of(bottleControllers.begin(), bottleControllers.end(),
                       [](auto* b) { return b->State == BottleState::Idle && !b->isVibration; });
}

bool BottlesManager::PourEndsPending() {
    return std::any_of(bottleControllers.begin(), bottleControllers.end(), [](auto* b) {
        return b->pourSequence && b->pourSequence->IsActive() && b->pourSequence->IsPlaying();
    });
}

void BottlesManager::CheckHitBottle(BottleController* t) {
    if (!t || (t->IsDone() && !t->IsEmpty()) || IsDone() || t->isVibration ||
        (t->State != BottleState::Idle && t->State != BottleState::PourIn))
        return;

    if (t == sourceBottle) {
        t->OnDeselect();
        sourceBottle = nullptr;
        return;
    }
    if (t->bottleType == WaterPuzzle::BottleType::Lock) return;

    if (t->extraBottleAnim && t->extraBottleAnim->IsPlaying()) {
        t->extraBottleAnim->Pause();
        t->transform()->setLocalScale({1, 1, 1});
    }
    if (InChallenge()) GameController::setBottleClicked(true);

    auto* self = Instance();
    if (self && self->isTapClicked) {
        engine::Log::Info("Tap clicked True");
        int i = FirstIndexAt(t->originPos);
        int n = static_cast<int>(bottleControllers.size());
        int j = i + n / 2;
        if (j < n) {
            BottleController* source = bottleControllers[static_cast<size_t>(i)];
            BottleController* target = bottleControllers[static_cast<size_t>(j)];
            if (CanTap(source, target)) {
                float amount = std::min(RoundHalfEven(source->BottomLayer().Amount), 4.0f - target->DestTotalAmount);
                BottleMoveData record{source, target, source->BottomLayer().ColorIndex, amount, true};
                MoveOpStack.push_back(record);
                ChallengeStepsLimit();
                TapSwap(record);
                source->TapAnim();
            }
        }
        if (auto* guide = GuideController::Instance()) guide->BottleTapGuideHide();
        return;
    }

    if (BottleController* s = sourceBottle) {
        if (CanMove(s, t)) {
            float amount = std::min(RoundHalfEven(s->TopLayer().Amount), 4.0f - t->DestTotalAmount);
            BottleMoveData record{s, t, s->TopLayer().ColorIndex, amount, false};
            MoveOpStack.push_back(record);
            ChallengeStepsLimit();
            Swap(record);
            s->OnDeselect();
            sourceBottle = nullptr;
        } else {
            engine::Log::Info("vibration!");
            t->vibration();
            s->OnDeselect();
            sourceBottle = nullptr;
        }
        if (auto* guide = GuideController::Instance()) guide->BottleGuideDisplay();
    } else if (t->State == BottleState::Idle) {
        sourceBottle = t;
        t->OnSelect();
    }  // a receiving bottle can be a target but is not picked up

    if (RecordCurLevelIndex() == 0) {
        Messenger<int>::Broadcast("OnFirstGuideUpdate", firstClick);
        ++firstClick;
    }
}

bool BottlesManager::CanMove(BottleController* s, BottleController* t) {
    if (!CommonPourChecks(s, t, s->TopLayer().ColorIndex)) return false;
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    if (level && level->hasDividingWall) {
        int a = LastIndexAt(t->originPos);
        int b = LastIndexAt(s->originPos);
        int h = static_cast<int>(bottleControllers.size()) / 2;
        if ((a < h && h <= b) || (b < h && h <= a)) return false;
    }
    GameController::setIsColorWrong(false);
    return true;
}

bool BottlesManager::CanTap(BottleController* s, BottleController* t) {
    if (!CommonPourChecks(s, t, s->BottomLayer().ColorIndex)) return false;
    GameController::setIsColorWrong(false);
    return true;
}

void BottlesManager::Swap(const BottleMoveData& d) { d.Source->PourTo(d.Target, d.ColorIndex, d.Amount, false); }

void BottlesManager::TapSwap(const BottleMoveData& d) { d.Source->TapTo(d.Target, d.ColorIndex, d.Amount, false); }

void BottlesManager::Undo() {
    // The main page never undoes on an empty stack; do nothing rather than fail.
    if (MoveOpStack.empty()) return;
    BottleMoveData r = MoveOpStack.back();
    MoveOpStack.pop_back();
    if (r.Target->IsDone()) r.Target->HideCapOpen();
    if (r.isTap) r.Target->TapTo(r.Source, r.ColorIndex, r.Amount, true);
    else r.Target->PourTo(r.Source, r.ColorIndex, r.Amount, true);
}

bool BottlesManager::ContainsDuplicate(const std::vector<BottleController*>& bottles) {
    std::map<int, bool> seen;  // colour -> that bottle was full
    for (BottleController* b : bottles) {
        if (b->IsEmpty()) return true;
        int k = b->TopLayer().ColorIndex;
        auto it = seen.find(k);
        if (it != seen.end()) {
            if (!b->IsFull() || !it->second) return true;
        } else {
            seen[k] = b->IsFull();
        }
    }
    return false;
}

void BottlesManager::NoSteps() {
    if (!ContainsDuplicate(bottleControllers)) Messenger<bool>::Broadcast("OnNoSteps", true);
}

void BottlesManager::ChallengeStepsLimit() {
    if (!InChallenge()) return;
    MainPage::UpdateChallengeSteps();
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    if (level && level->restrictType == WaterPuzzle::RestrictType::Steps &&
        static_cast<int>(MoveOpStack.size()) >= level->steps + GameController::retrySteps())
        UIController::Open(UIPageId::ChallengeLevelFailed);
}

void BottlesManager::InitBottles() {
    Finished = false;
    sourceBottle = nullptr;
    MoveOpStack.clear();
    auto* self = Instance();
    if (!self) return;
    if (!self->spawnSequence) self->BuildSpawnSequence();
    self->spawnSequence->Restart();
}

void BottlesManager::ResetBottles() {
    InitBottles();
    // An extra bottle already gained is added again, so it survives the reset.
    if (ExtraEmptyBottleGetted) AddEmptyBottle();
}

void BottlesManager::AddEmptyBottle() {
    ExtraEmptyBottleGetted = true;
    // The index passed below is the last in the list, so the new bottle must have joined the list
    // during spawning.
    BottleController* b = SpawnBottle();
    if (!b) return;
    b->ResetLayers(static_cast<int>(bottleControllers.size()) - 1);
    LayoutBottles();
}

void BottlesManager::ResetStatics() {
    bottleControllers.clear();
    sourceBottle = nullptr;
    MoveOpStack.clear();
    ExtraEmptyBottleGetted = false;
    Finished = false;
    firstClick = 0;
    pipes.clear();
    BottlePool = SpoutPool = PipePool = nullptr;
    BottleController::ActiveBottleCount = 0;
}
