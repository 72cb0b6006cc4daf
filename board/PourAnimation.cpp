// The pour animations: the giver flies over the target, tilts and pours (or drains through its
// tap), water moves frame by frame, and the end of the pour hands back to the rules.
#include <algorithm>
#include <cmath>

#include "board/ParticleController.h"
#include "board/SolvedMoment.h"
#include "board/SpoutController.h"
#include "board/StreamColorMark.h"
#include "engine/core/GameObject.h"
#include "flow/services/AudioController.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"

using engine::Vec3;

namespace {
// Null when there is no pool or the pool gives nothing; both pours then run without a visible
// stream, so every use of the spout is guarded.
SpoutController* TakeSpout() {
    if (!BottlesManager::SpoutPool) return nullptr;
    engine::GameObject* go = BottlesManager::SpoutPool->Get();
    return go ? go->GetComponent<SpoutController>() : nullptr;
}
// The colour-blind aid's symbol halfway down the stream's fall in the open, above the receiver's
// mouth; halfway down the whole stream when the receiver's mouth is not below its origin.
void ShowStreamMark(SpoutController* spout, int colorIndex, float fromY, float length, const BottleController* target) {
    auto* mark = spout->gameObject()->GetComponent<StreamColorMark>();
    if (!mark) return;
    // With the stream starting at y 3 and the mouth at y 1, the open fall is 2 and the mark sits 1
    // down. A gap of 0.4 or less, or no topRightPivot, falls back to half the stream.
    const float open = target->topRightPivot ? fromY - target->topRightPivot->position().y : 0.0f;
    mark->Show(colorIndex, open > 0.4f ? open / 2 : length / 2);
}
void PlayPourClip(float amount) {
    const auto& clips = AudioController::Sounds.Pour;
    // Needed before the clamp below, whose upper bound would otherwise be -1.
    if (clips.empty()) return;
    // The amount picks the clip: 1 gives index 0, 2.7 is cut to 2 and gives index 1, and amounts
    // beyond the list use the last clip.
    int index = std::clamp(static_cast<int>(amount) - 1, 0, static_cast<int>(clips.size()) - 1);
    AudioController::PlaySound(clips[static_cast<size_t>(index)]);
}
}  // namespace

void BottleController::StartPour(BottleController* target, float a, bool viaTap, float pourAngle) {
    ++ActiveBottleCount;
    pourRunning_ = true;
    State = BottleState::MoveTo;
    target->opAmount += a;
    target->State = BottleState::PourIn;
    target->pourInBottleCount += 1;
    int colour = viaTap ? BottomLayer().ColorIndex : TopLayer().ColorIndex;
    flow_ = Flow{target, a, a * moveDuration, pourAngle, viaTap, false, colour, a};
    spout_ = TakeSpout();
    HideQuestionMark();
}

// Works out where the giver must hover and how far it must tilt so that its lip ends up over the
// target, then queues the flight. The lip nearer the target is used: a target at negative x is
// poured into over the left lip, with the angles and the sideways offset mirrored.
void BottleController::MoveBottleToTarget(BottleController* target, float a) {
    bool left = target->transform()->position().x < 0;
    curTopPivot = left ? topLeftPivot : topRightPivot;
    curBottomPivot = left ? bottomLeftPivot : bottomRightPivot;

    // Tilt: the angle of the lip above the water line decides how far the bottle turns at first.
    Vec3 q = curTopPivot ? curTopPivot->localPosition() : Vec3{0.45f, 1.5f, 0};
    float theta = Vec3::Angle({1, 0, 0}, {q.x, q.y - waterLevel, q.z});
    // A left lip has negative x and gives an angle above 90, so it is folded back: 135 becomes 45,
    // the same tilt as its mirror image.
    float c = theta <= 90 ? theta : 180 - theta;
    float d = DestTotalAmount + opAmount;
    // The flight tilts by c, and the flow adds a share of the remaining 90 - c in proportion to
    // the water leaving. With c = 30, a = 1 and d = 4 that is 15 degrees; emptying the bottle (a =
    // d) brings it to the full 90. Nothing to pour from (d = 0) adds no turn.
    float pourAngle = d > 0 ? (90 - c) * a / d : 0;
    float pourDuration = a * moveDuration;

    // The lip's lean from the upright as seen from the bottle's origin. For a lip at (0.45, 1.5)
    // it is about 16.7 degrees.
    float phi = Vec3::Angle({0, q.y, 0}, q);
    Vec3 lipWorld = curTopPivot ? curTopPivot->position() : transform()->position() + q;
    float r = Vec3::Distance(lipWorld, transform()->position());
    float rad = (90 - c - phi) * engine::kDeg2Rad;
    // Where the lip will be relative to the origin once the bottle has tilted by c: h sideways, v
    // upwards. It is calculated ahead because the move and the turn run together.
    float h = r * std::cos(rad);
    float v = r * std::sin(rad);
    if (left) {
        pourAngle = -pourAngle;
        h = -h;
        c = -c;
    }

    StartPour(target, a, false, pourAngle);
    ShowWave(true);
    SpoutController* spout = spout_;

    Vec3 tp = target->transform()->position();
    float o = left ? 0.1f : -0.12f;
    // Subtracting h and v puts the lip, not the origin, 2 units above the target's origin and
    // slightly to one side of it.
    Vec3 dest{tp.x + o - h, tp.y + 2 - v, tp.z - 1};

    auto seq = engine::Tweens::Sequence();
    seq->Append(engine::DOMove(transform(), dest, moveDuration));
    seq->Join(engine::DORotate(transform(), {0, 0, -c}, moveDuration, engine::RotateMode::LocalAxisAdd));
    seq->Join(engine::Tweens::To([this] { return topSpacePercent; }, [this](float x) { topSpacePercent = x; }, 0.0f,
                                 moveDuration));
    // Both values return to their resting 0.2 and 4 on the way back; StopPour sets those same
    // numbers directly.
    seq->Join(engine::Tweens::To([this] { return realCapacity; }, [this](float x) { realCapacity = x; }, d,
                                 moveDuration));
    // Runs after the flight, so the lip's position read here is the final one. It stays valid
    // during the flow because StepFlow turns the bottle around that very point.
    seq->AppendCallback([this, target, spout, a] {
        State = BottleState::PourOut;
        if (spout && curTopPivot && target->curBottomPivot) {
            Vec3 lip = curTopPivot->position();
            const float length = lip.y - target->curBottomPivot->position().y - 0.1f;
            spout->Show(lip, length, BottleController::PaletteColor(TopLayer().ColorIndex));
            ShowStreamMark(spout, TopLayer().ColorIndex, lip.y, length, target);
        }
        target->ShowWave(true);
        PlayPourClip(a);
        flow_.active = true;
    });
    AppendFlowAndReturn(seq, target, spout, pourDuration);
}

// The giver stays where it is and drains from its lowest layer, so there is no flight and no tilt:
// the pour angle is 0 and the stream starts at once.
void BottleController::TapBottleToTarget(BottleController* target, float a) {
    bool left = target->transform()->position().x < 0;
    curTopPivot = left ? topLeftPivot : topRightPivot;
    curBottomPivot = left ? bottomLeftPivot : bottomRightPivot;

    float pourDuration = a * moveDuration;
    StartPour(target, a, true, 0);
    SpoutController* spout = spout_;

    auto seq = engine::Tweens::Sequence();
    seq->AppendCallback([this, target, spout, a] {
        State = BottleState::PourViaTap;
        // The stream falls from the tap's outlet, which sits below this bottle's floor, and ends
        // just above the receiver's floor like the stream of an ordinary pour.
        if (spout && tapPivot && target->curBottomPivot) {
            const float length = tapPivot->position().y - target->curBottomPivot->position().y - 0.1f;
            spout->Show(tapPivot->position(), length, BottleController::PaletteColor(BottomLayer().ColorIndex));
            ShowStreamMark(spout, BottomLayer().ColorIndex, tapPivot->position().y, length, target);
        }
        target->ShowWave(true);
        PlayPourClip(a);
        flow_.active = true;
    });
    AppendFlowAndReturn(seq, target, spout, pourDuration);
}


// The rest of both pours once water flows: wait out the flow, fly back upright, and the end of the
// pour with its 0.4 s and 0.7 s steps.
void BottleController::AppendFlowAndReturn(const engine::SequencePtr& seq, BottleController* target,
                                           SpoutController* spout, float pourDuration) {
    seq->AppendInterval(pourDuration);
    seq->AppendCallback([this, spout] {
        if (spout) spout->Hide();
        spout_ = nullptr;
        State = BottleState::MoveBack;
        ShowWave(false);
    });
    seq->Append(engine::DOMove(transform(), originPos, moveDuration));
    seq->Join(engine::DORotate(transform(), {0, 0, 0}, moveDuration, engine::RotateMode::Fast));
    seq->Join(engine::Tweens::To([this] { return topSpacePercent; }, [this](float x) { topSpacePercent = x; }, 0.2f,
                                 moveDuration));
    seq->Join(engine::Tweens::To([this] { return realCapacity; }, [this](float x) { realCapacity = x; }, 4.0f,
                                 moveDuration));
    seq->AppendCallback([this, target] { EndOfPour(target); });
    seq->AppendInterval(0.4f);
    seq->AppendCallback([target] {
        if (target->pourInBottleCount != 0) return;
        // Only a receiver rests now; a bottle that has started a pour of its own keeps its state.
        if (target->State == BottleState::PourIn) target->State = BottleState::Idle;
        if (!BottlesManager::Finished && BottlesManager::IsDone()) {
            BottlesManager::Finished = true;
            if (auto* pc = ParticleController::Instance()) pc->PlaySettle({0, 0, 0}, 3.0f);
            PlayBoardSolvedMoment(BottlesManager::bottleControllers);
            AudioController::PlaySound(AudioController::Sounds.Victory);
        }
    });
    seq->AppendInterval(0.7f);
    seq->AppendCallback([] {
        BottlesManager::NoSteps();
        if (const auto& ended = BottlesManager::hooks.pourEnded) ended(BottlesManager::IsDone());
    });
    seq->SetTarget(transform());
    pourSequence = seq;
}

void BottleController::StepFlow(float dt) {
    // The flow runs out its time whatever else happens to the bottles: water booked is water moved.
    if (flow_.pourDuration <= 0) {
        FinishFlow();
        return;
    }
    flow_.pourDuration -= dt;
    // Timed by the frame, but never more than booked: the frame that overruns the pour time carries
    // only the rest, so pours and undos (which move exactly the booked units) leave no drift.
    MoveWater(std::min(dt * flow_.amount / (flow_.amount * moveDuration), flow_.left));
    if (!flow_.viaTap && curTopPivot) {
        float turn = dt * flow_.pourAngle / (flow_.amount * moveDuration);
        transform()->RotateAround(curTopPivot->position(), -turn);
    }
    flow_.target->UpdateColorHeight();
    if (flow_.pourDuration <= 0) FinishFlow();
}

void BottleController::MoveWater(float m) {
    if (m <= 0) return;
    BottleController* target = flow_.target;
    if (!Layers.empty()) (flow_.viaTap ? Layers.front() : Layers.back()).Amount -= m;
    opAmount -= m;
    WaterPuzzle::Rules::BookReceivingLayer(target->Layers, flow_.colorIndex);
    target->Layers.back().Amount += m;
    target->opAmount -= m;
    flow_.left -= m;
}

void BottleController::FinishFlow() {
    if (!flow_.active) return;
    MoveWater(flow_.left);  // a flow cut short still delivers all it booked
    flow_.active = false;
    BottleController* target = flow_.target;
    if (opAmount < 0.05f) {
        opAmount = 0;
        target->opAmount = 0;
    }
    RemoveDrainedLayer();
}

void BottleController::RemoveDrainedLayer() {
    // A layer that still receives water is filling, not drained.
    if (Layers.empty() || pourInBottleCount > 0) return;
    const float drained = WaterPuzzle::Rules::kDrainedLayer;
    if (flow_.viaTap) {
        if (Layers.front().Amount <= drained) {
            engine::Log::Info("source layers amount " + std::to_string(Layers.size()));
            // Erasing the bottom layer moves every other layer down one index, so the colours are
            // refreshed at once. Removing the top layer below shifts nothing.
            Layers.erase(Layers.begin());
            UpdateMatColor();
        }
    } else if (Layers.back().Amount <= drained) {
        Layers.pop_back();
    }
}

void BottleController::StopPour() {
    BottleController* target = flow_.target;
    bool tailPending = pourSequence && pourSequence->IsActive();
    if (pourSequence) pourSequence->Kill();
    pourSequence.reset();
    if (pourRunning_ && target) {
        // The water the flow has not moved yet arrives at once.
        MoveWater(flow_.left);
        opAmount = 0;
        if (target->pourInBottleCount <= 1) target->opAmount = 0;
        flow_.active = false;
        RemoveDrainedLayer();
        if (spout_) spout_->Hide();
        spout_ = nullptr;
        ShowWave(false);
        transform()->setPosition(originPos);
        auto e = transform()->localEulerAngles();
        transform()->setLocalEulerAngles({e.x, e.y, 0});
        topSpacePercent = 0.2f;
        realCapacity = 4.0f;
        State = pourInBottleCount > 0 ? BottleState::PourIn : BottleState::Idle;
        pourRunning_ = false;
        --ActiveBottleCount;
        target->pourInBottleCount -= 1;
        UpdateMatColor();
        UpdateColorHeight();
        UpdateQuestionMark();
        target->UpdateMatColor();
        target->UpdateColorHeight();
        target->UpdateQuestionMark();
        tailPending = true;
    }
    // The receiver's rest and the end steps were in the killed sequence.
    if (tailPending && target && target->pourInBottleCount == 0 && target->State == BottleState::PourIn) {
        target->State = BottleState::Idle;
        target->ShowWave(false);
    }
}

void BottleController::EndOfPour(BottleController* target) {
    FinishFlow();
    State = pourInBottleCount > 0 ? BottleState::PourIn : BottleState::Idle;
    pourRunning_ = false;
    --ActiveBottleCount;
    if (wave) wave->transform()->setLocalPosition({0, 0, 0});
    UpdateMatColor();
    UpdateBottleCapacity();
    UpdateColorHeight();
    UpdateQuestionMark();
    target->UpdateQuestionMark();
    target->pourInBottleCount -= 1;
    if (target->pourInBottleCount == 0 && target->IsDone() && !target->IsEmpty()) {
        Vec3 tp = target->transform()->position();
        Vec3 noted{tp.x, target->curBottomPivot ? target->curBottomPivot->position().y : tp.y, tp.z};
        target->CloseCap(noted);
    }
    // This bottle is home and the target's water has arrived: touches that waited for either go now.
    BottlesManager::TakeHeldTouches();
}
