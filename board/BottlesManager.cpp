#include "board/BottlesManager.h"

#include <algorithm>
#include <cmath>

#include "board/BoardEvents.h"
#include "board/BottleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/core/StaticReset.h"
#include "puzzle/LevelData.h"
#include "record/RecordEvents.h"

namespace Rules = WaterPuzzle::Rules;

namespace {

bool SamePosition(const engine::Vec3& a, const engine::Vec3& b) { return engine::Vec3::Distance(a, b) < 0.00001f; }

// First index whose resting place is the bottle's (0 when none), as the rules find a bottle.
int FirstIndexAt(const engine::Vec3& pos) {
    auto& b = BottlesManager::bottleControllers;
    for (size_t i = 0; i < b.size(); ++i)
        if (SamePosition(b[i]->originPos, pos)) return static_cast<int>(i);
    return 0;
}

int LastIndexAt(const engine::Vec3& pos) {
    auto& b = BottlesManager::bottleControllers;
    int found = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (SamePosition(b[i]->originPos, pos)) found = static_cast<int>(i);
    return found;
}

int IndexOf(const BottleController* bottle) {
    auto& b = BottlesManager::bottleControllers;
    auto it = std::find(b.begin(), b.end(), bottle);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

const BoardHooks& Hooks() { return BottlesManager::hooks; }

bool InChallenge() { return Hooks().inChallenge && Hooks().inChallenge(); }

void Tell(const std::function<void()>& hook) {
    if (hook) hook();
}

void SetBottleFull(bool v) {
    if (Hooks().bottleFull) Hooks().bottleFull(v);
}
void SetColorWrong(bool v) {
    if (Hooks().colorWrong) Hooks().colorWrong(v);
}

// The guide reads why the last pour was refused from these two flags.
void NoteRefusal(Rules::Refusal why) {
    switch (why) {
        case Rules::Refusal::NoWater:
        case Rules::Refusal::TargetBusy:
        case Rules::Refusal::GiverBusy: return;
        case Rules::Refusal::TargetFull:
            SetBottleFull(true);
            engine::Log::Info("IsBottleFull");
            return;
        case Rules::Refusal::ColorWrong:
            SetBottleFull(false);
            SetColorWrong(true);
            engine::Log::Info("IsColorWrong");
            return;
        case Rules::Refusal::Wall: SetBottleFull(false); return;  // the colour flag keeps its value
        case Rules::Refusal::None:
            SetBottleFull(false);
            SetColorWrong(false);
            return;
    }
}

bool HasWall() {
    const WaterPuzzle::LevelData* level = BottlesManager::LevelInPlay();
    return level && level->hasDividingWall;
}

BottleMoveData Record(const Rules::TouchDecision& d, bool isTap) {
    auto& b = BottlesManager::bottleControllers;
    return {b[static_cast<size_t>(d.source)], b[static_cast<size_t>(d.target)], d.colorIndex, d.amount, isTap};
}

}  // namespace

const WaterPuzzle::LevelData* BottlesManager::LevelInPlay() { return hooks.levelInPlay ? hooks.levelInPlay() : nullptr; }

std::vector<Rules::BottleFacts> BottlesManager::Facts() {
    std::vector<Rules::BottleFacts> facts;
    facts.reserve(bottleControllers.size());
    for (const BottleController* b : bottleControllers) facts.push_back(b->Facts());
    return facts;
}

std::vector<float> BottlesManager::ColourTotals() { return Rules::ColourTotals(Facts()); }

bool BottlesManager::IsDone() { return Rules::IsSolved(Facts()); }

bool BottlesManager::IsAtRest() {
    auto* board = Instance();
    if (board && board->spawnSequence && board->spawnSequence->IsPlaying()) return false;
    if (BottleController::ActiveBottleCount != 0 || !heldTouches.empty()) return false;
    return std::all_of(bottleControllers.begin(), bottleControllers.end(),
                       [](auto* b) { return b->State == BottleState::Idle && !b->isVibration; });
}

bool BottlesManager::PourEndsPending() {
    return std::any_of(bottleControllers.begin(), bottleControllers.end(), [](auto* b) {
        return b->pourSequence && b->pourSequence->IsActive() && b->pourSequence->IsPlaying();
    });
}

void BottlesManager::CheckHitBottle(BottleController* t) {
    if (!t) return;
    auto* self = Instance();
    const bool onTap = self && self->isTapClicked;
    if (!heldTouches.empty() || !TakeTouch(t, onTap)) heldTouches.push_back({t, onTap});
}

void BottlesManager::TakeHeldTouches() {
    while (!heldTouches.empty()) {
        // Made before the level stopped, they would play on under its failure page.
        if (hooks.levelStopped && hooks.levelStopped()) {
            heldTouches.clear();
            return;
        }
        const HeldTouch h = heldTouches.front();
        heldTouches.pop_front();
        if (!TakeTouch(h.bottle, h.onTap)) {
            heldTouches.push_front(h);
            return;
        }
    }
}

bool BottlesManager::TakeTouch(BottleController* t, bool onTap) {
    Rules::Touch touch;
    touch.touched = IndexOf(t);
    touch.selected = IndexOf(sourceBottle);
    touch.onTap = onTap;
    touch.touchedPlace = FirstIndexAt(t->originPos);
    touch.touchedSide = LastIndexAt(t->originPos);
    touch.selectedSide = sourceBottle ? LastIndexAt(sourceBottle->originPos) : -1;
    const Rules::TouchDecision d = Rules::DecideTouch(Facts(), HasWall(), touch);

    switch (d.result) {
        case Rules::TouchResult::Hold: return false;
        case Rules::TouchResult::Ignored:
        case Rules::TouchResult::Locked: return true;
        case Rules::TouchResult::Deselect:
            t->OnDeselect();
            sourceBottle = nullptr;
            return true;
        default: break;
    }

    if (t->extraBottleAnim && t->extraBottleAnim->IsPlaying()) {
        t->extraBottleAnim->Pause();
        t->transform()->setLocalScale({1, 1, 1});
    }
    if (InChallenge()) Tell(hooks.bottleClicked);

    switch (d.result) {
        case Rules::TouchResult::TapPour:
        case Rules::TouchResult::TapRefused:
            engine::Log::Info("Tap clicked True");
            NoteRefusal(d.why);
            if (d.result == Rules::TouchResult::TapPour) {
                BottleMoveData record = Record(d, true);
                MoveOpStack.push_back(record);
                ChallengeStepsLimit();
                TapSwap(record);
                record.Source->TapAnim();
            }
            Tell(hooks.tapGuideHide);
            return true;
        case Rules::TouchResult::Pour: {
            NoteRefusal(d.why);
            BottleMoveData record = Record(d, false);
            MoveOpStack.push_back(record);
            ChallengeStepsLimit();
            Swap(record);
            record.Source->OnDeselect();
            sourceBottle = nullptr;
            Tell(hooks.pourGuide);
            break;
        }
        case Rules::TouchResult::Refused:
            NoteRefusal(d.why);
            engine::Log::Info("vibration!");
            t->vibration();
            sourceBottle->OnDeselect();
            sourceBottle = nullptr;
            Tell(hooks.pourGuide);
            break;
        case Rules::TouchResult::Select:
            sourceBottle = t;
            t->OnSelect();
            break;
        default: break;  // a receiving bottle can be a target but is not picked up
    }

    if (hooks.recordLevelIndex && hooks.recordLevelIndex() == 0) {
        Events::OnFirstGuideUpdate.Broadcast(firstClick);
        ++firstClick;
    }
    return true;
}

bool BottlesManager::CanMove(BottleController* s, BottleController* t) {
    const bool wall = HasWall() && Rules::CrossesWall(LastIndexAt(t->originPos), LastIndexAt(s->originPos),
                                                      static_cast<int>(bottleControllers.size()));
    const Rules::Refusal why = Rules::CheckPour(s->Facts(), t->Facts(), s == t, wall);
    NoteRefusal(why);
    return why == Rules::Refusal::None;
}

bool BottlesManager::CanTap(BottleController* s, BottleController* t) {
    const Rules::Refusal why = Rules::CheckTap(s->Facts(), t->Facts(), s == t);
    NoteRefusal(why);
    return why == Rules::Refusal::None;
}

void BottlesManager::Swap(const BottleMoveData& d) { d.Source->PourTo(d.Target, d.ColorIndex, d.Amount, false); }

void BottlesManager::TapSwap(const BottleMoveData& d) { d.Source->TapTo(d.Target, d.ColorIndex, d.Amount, false); }

void BottlesManager::Undo() {
    // The main page never undoes on an empty stack or while water flows; do nothing rather than
    // move water a running flow is still carrying.
    if (MoveOpStack.empty()) return;
    if (BottleController::ActiveBottleCount != 0) {
        engine::Log::Warning("BottlesManager Undo refused while a pour runs");
        return;
    }
    BottleMoveData r = MoveOpStack.back();
    MoveOpStack.pop_back();
    if (r.Target->IsDone()) r.Target->HideCapOpen();
    if (r.isTap) r.Target->TapTo(r.Source, r.ColorIndex, r.Amount, true);
    else r.Target->PourTo(r.Source, r.ColorIndex, r.Amount, true);
}

bool BottlesManager::ContainsDuplicate(const std::vector<BottleController*>& bottles) {
    std::vector<Rules::BottleFacts> facts;
    facts.reserve(bottles.size());
    for (const BottleController* b : bottles) facts.push_back(b->Facts());
    return Rules::HasMoveLeft(facts);
}

void BottlesManager::NoSteps() {
    if (!ContainsDuplicate(bottleControllers)) Events::OnNoSteps.Broadcast(true);
}

void BottlesManager::ChallengeStepsLimit() {
    if (!InChallenge()) return;
    Tell(hooks.stepsChanged);
    const WaterPuzzle::LevelData* level = LevelInPlay();
    const int retry = hooks.retrySteps ? hooks.retrySteps() : 0;
    if (level && level->restrictType == WaterPuzzle::RestrictType::Steps &&
        static_cast<int>(MoveOpStack.size()) >= level->steps + retry)
        Tell(hooks.stepsRunOut);
}

void BottlesManager::StopPours() {
    for (BottleController* b : bottleControllers) b->StopPour();
}

void BottlesManager::StartLevel() {
    ExtraEmptyBottleGetted = false;
    InitBottles();
}

void BottlesManager::InitBottles() {
    // Pours of the board being left end now: their end steps must not judge the next board, and
    // the busy count must not outlive them.
    StopPours();
    Finished = false;
    sourceBottle = nullptr;
    heldTouches.clear();
    MoveOpStack.clear();
    auto* self = Instance();
    if (!self) return;
    if (!self->spawnSequence) self->BuildSpawnSequence();
    self->spawnSequence->Restart();
}

void BottlesManager::ResetBottles() {
    InitBottles();
    if (ExtraEmptyBottleGetted) AddEmptyBottle();
}

void BottlesManager::AddEmptyBottle() {
    ExtraEmptyBottleGetted = true;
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
    heldTouches.clear();
    pipes.clear();
    BottlePool = SpoutPool = PipePool = nullptr;
    BottleController::ActiveBottleCount = 0;
    hooks = BoardHooks{};
}

namespace {
const StaticReset kStaticReset{"BottlesManager", &BottlesManager::ResetStatics};
}  // namespace
