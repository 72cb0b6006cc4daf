// How one bottle shows its water: colours and heights for the water material, question marks,
// markers, cap, and the small movements that answer a touch.
#include <algorithm>
#include <cmath>
#include <memory>

#include "board/ParticleController.h"
#include "engine/core/GameObject.h"
#include "flow/services/AudioController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/GameController.h"
#include "board/BottleController.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

namespace {
// Without a loaded level this is false, so colours are shown openly.
bool HideColorLevel() {
    const auto* level = GameController::LevelData();
    return level && level->playType == PlayType::HideColor;
}
float PivotY(engine::Transform* t, float fallback) { return t ? t->position().y : fallback; }
}  // namespace

// White stands in when there is no database or the index lies outside the palette.
engine::Color BottleController::PaletteColor(int index) {
    const auto* db = GameController::LevelDatabase();
    if (!db || index < 0 || index >= static_cast<int>(db->Palette.size())) return engine::Color::White();
    return db->Palette[static_cast<size_t>(index)];
}

void BottleController::Start() {
    curTopPivot = topRightPivot;
    curBottomPivot = bottomRightPivot;
}

// Makes a pooled bottle ready for a new board. It must already stand in its place, because the
// present position is stored as originPos, the rest position that CloseCap returns to.
void BottleController::Init() {
    StopPour();
    // CloseCap's sequence has the cap's transform as its target, so killing the bottle's own
    // tweens below would not stop it.
    if (_cap) engine::Tweens::Kill(_cap->transform());
    // A pooled bottle may come back from a board where it pulsed as the extra bottle.
    if (extraBottleAnim) extraBottleAnim->Kill();
    extraBottleAnim.reset();
    transform()->setLocalScale({1, 1, 1});
    HideCapOpen();
    isVibration = false;
    // Stops a shake, lift or tap animation left from before, ahead of reading the tilt and
    // position. A killed shake never reaches VibrationEndEvent, which is why isVibration is
    // cleared by hand.
    engine::Tweens::Kill(transform());
    auto e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({e.x, e.y, 0});
    originPos = transform()->position();
    if (auto* rm = RecordManager::Instance()) {
        const auto& r = rm->RecordData();
        if (r.SelectedBottleName() && !r.SelectedBottleName()->empty()) ChangeSkin(*r.SelectedBottleName());
        if (r.SelectCapName() && !r.SelectCapName()->empty()) ChangeCap(*r.SelectCapName());
    }
}

// Sets the colours for BottleLook and the colour indexes for BottleColorMarks. On a hide-colour
// level only the top layer shows: with three layers, the lower two get the hidden colour and index
// -1, which also keeps a symbol from giving them away.
void BottleController::UpdateMatColor() {
    bool hide = HideColorLevel() && Layers.size() >= 2;
    const auto* db = GameController::LevelDatabase();
    engine::Color hidden = db ? db->PuzzleColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
    layerColorIndex.fill(-1);
    for (size_t i = 0; i < Layers.size() && i < 4; ++i) {
        const bool hiddenHere = hide && i + 1 != Layers.size();
        layerColors[i] = hiddenHere ? hidden : PaletteColor(Layers[i].ColorIndex);
        layerColorIndex[i] = hiddenHere ? -1 : Layers[i].ColorIndex;
    }
    if (!Layers.empty())
        for (size_t i = Layers.size(); i < 4; ++i) {
            // Slots above the water repeat the top layer's colour: with two layers, slots 2 and 3
            // copy layer 1. An empty bottle skips this and keeps index -1 everywhere.
            layerColors[i] = PaletteColor(Layers.back().ColorIndex);
            layerColorIndex[i] = Layers.back().ColorIndex;
        }
    waveColor = PaletteColor(Layers.empty() ? 0 : Layers.back().ColorIndex);
}

// realCapacity is the amount of water that fills the column up to its full level;
// UpdateColorHeight divides by it.
void BottleController::UpdateBottleCapacity() {
    switch (State) {
        case BottleState::Idle:
        case BottleState::PourIn:
        case BottleState::PourViaTap: realCapacity = 4.0f; break;
        // While pouring out, the water left counts as a full column, so the surface stays at the
        // same share of the height between the pivots as the bottle drains.
        case BottleState::PourOut: {
            float sum = 0;
            for (auto& l : Layers) sum += l.Amount;
            realCapacity = sum;
            break;
        }
        case BottleState::MoveTo:
        case BottleState::MoveBack: break;  // tweened by the pour animation
    }
}

void BottleController::UpdateColorHeight() {
    float P = transform()->position().y;
    float T = PivotY(curTopPivot, P + 1.5f);
    float B = PivotY(curBottomPivot, P - 1.5f);
    float H = T - B;
    float F = (1.0f - topSpacePercent) * H;
    float g = B - P;
    float sum = 0;
    size_t i = 0;
    for (; i < Layers.size() && i < 4; ++i) {
        sum += Layers[i].Amount;
        if (realCapacity > 0) g = B + F * sum / realCapacity - P;
        layerHeights[i] = g;
    }
    for (; i < 4; ++i) layerHeights[i] = g;
    // An empty bottle draws no water at all: at the floor's height the water shader would still
    // fill the curve of the glass's foot with the colour just poured out.
    if (Layers.empty()) layerHeights.fill(g - H);
    waterLevel = g;
    if (bubbleMask) {
        // A rectangle of the mask sprite from the floor up to H / 2 + g above it.
        const float height = std::max(0.0f, H / 2 + g);
        const float spriteUnits = 0.08f;  // white.png: 8 px at 100 px per unit
        bubbleMask->setLocalPosition({0, B - P + height / 2, 0});
        bubbleMask->setLocalScale({0.3f / spriteUnits, height / spriteUnits, 1});
    }
    if (wave) {
        float angle = transform()->localEulerAngles().z;
        auto* wt = wave->transform();
        wt->setLocalEulerAngles({0, 0, -angle});
        engine::Vec3 lp = wt->localPosition();
        wt->setLocalPosition(engine::RotateZ({lp.x, g, lp.z}, -angle));
    }
}

void BottleController::UpdateQuestionMark() {
    if (!HideColorLevel()) return;
    float hidden = 0;
    // Adds up everything below the top layer. Writing i + 1 < size avoids the unsigned wrap that
    // size - 1 would give for an empty bottle. Two hidden units light marks 0 and 1, since 2 > 0
    // and 2 > 1 but not 2 > 2.
    for (size_t i = 0; i + 1 < Layers.size(); ++i) hidden += Layers[i].Amount;
    for (size_t j = 0; j < questionMarks.size(); ++j)
        if (questionMarks[j]) questionMarks[j]->SetActive(hidden > static_cast<float>(j));
}

void BottleController::HideQuestionMark() {
    for (auto* q : questionMarks)
        if (q) q->SetActive(false);
}

// Only the name is stored; BottleLook swaps the sprites in its next LateUpdate. An unknown skin,
// or one without both sprites, leaves the present one.
void BottleController::ChangeSkin(const std::string& bottleId) {
    const auto* db = GameController::LevelDatabase();
    if (!db) return;
    const auto* skin = db->GetSkinDataByName(bottleId);
    if (!skin || skin->BottleSprite.empty() || skin->WaterSprite.empty()) return;
    skinName = skin->Name;
}

void BottleController::ChangeCap(const std::string& capId) {
    const auto* db = GameController::LevelDatabase();
    if (!db) return;
    const auto* cap = db->GetCapDataByName(capId);
    if (!cap || cap->CapSprite.empty()) return;
    capName = cap->Name;
}

namespace {
// Moves by `offset` over `seconds`, frame by frame as a change of place, so that it adds to any
// other movement (a lift and a quick lowering cancel out exactly instead of overriding each other).
void MoveBy(engine::Transform* t, engine::Vec3 offset, float seconds) {
    auto done = std::make_shared<float>(0.0f);
    engine::Tweens::To([done] { return *done; },
                       [t, done, offset](float f) {
                           t->setLocalPosition(t->localPosition() + offset * (f - *done));
                           *done = f;
                       },
                       1.0f, seconds, t);
}

constexpr float kSelectPunch = 0.08f;

// The press a selection answers with: the bottle swells by `grow` and settles back over
// `seconds`. Multiplied in frame by frame, like MoveBy, so it rides on the extra bottle's pulse
// and always ends at the scale it started from.
void PressPunch(engine::Transform* t, float grow, float seconds) {
    auto shown = std::make_shared<float>(1.0f);
    engine::Tweens::To([] { return 0.0f; },
                       [t, shown, grow](float f) {
                           const float k = 1.0f + grow * std::sin(f * engine::kPi);
                           const engine::Vec3 s = t->localScale();
                           t->setLocalScale({s.x * k / *shown, s.y * k / *shown, s.z});
                           *shown = k;
                       },
                       1.0f, seconds, t)
        ->OnComplete([t, shown] {
            const engine::Vec3 s = t->localScale();
            t->setLocalScale({s.x / *shown, s.y / *shown, s.z});
            *shown = 1.0f;
        });
}
}  // namespace

void BottleController::OnSelect() {
    MoveBy(transform(), selectMoveOffset, 0.2f);
    PressPunch(transform(), kSelectPunch, 0.16f);
}

// Undoes exactly one OnSelect. The moves are relative, so the calls must come in pairs or the
// bottle stays displaced.
void BottleController::OnDeselect() { MoveBy(transform(), -selectMoveOffset, 0.2f); }

void BottleController::vibration() {
    AudioController::PlaySound(AudioController::Sounds.PourNegeative);
    AudioController::Vibrate(20);
    isVibration = true;
    // The shake: a few quick turns either way, then back upright.
    auto seq = engine::Tweens::Sequence();
    const float angles[] = {8, -8, 6, -6, 3, 0};
    // Each angle is a target, not a step. Six turns of 0.05 seconds take 0.3 seconds in all.
    for (float a : angles) seq->Append(engine::DOLocalRotate(transform(), {0, 0, a}, 0.05f)->SetEase(engine::Ease::Linear));
    seq->AppendCallback([this] { VibrationEndEvent(); });
    // With the bottle as target, Init can stop the shake before its callback runs on a reused
    // bottle.
    seq->SetTarget(transform());
}

void BottleController::VibrationEndEvent() {
    auto e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({e.x, e.y, 0});
    isVibration = false;
}

// Shows frames 0 to 3 for tapDurition each and returns to 0. Only the number changes here;
// BottleLook picks the picture.
void BottleController::TapAnim() {
    auto seq = engine::Tweens::Sequence();
    for (int frame = 0; frame < 4; ++frame) {
        seq->AppendCallback([this, frame] { tapFrame = frame; });
        seq->AppendInterval(tapDurition);
    }
    seq->AppendCallback([this] { tapFrame = 0; });
    seq->SetTarget(transform());
}

// Puts the cap on at once, without the movement, sound and particles of CloseCap.
void BottleController::ShowCapClosed() {
    if (!_cap) return;
    _cap->SetActive(true);
    if (_capClosePos) _cap->transform()->setPosition(_capClosePos->position());
}

void BottleController::HideCapOpen() {
    if (!_cap) return;
    if (_capOpenPos) _cap->transform()->setPosition(_capOpenPos->position());
    _cap->SetActive(false);
}

void BottleController::ShowWave(bool show) {
    if (wave) wave->SetActive(show);
}

void BottleController::Update() {
    float dt = engine::Time::deltaTime();
    bubbleTimer -= dt;
    if (bubbleTimer <= 0) {
        if (bubble) bubble->gameObject()->SetActive(!bubble->gameObject()->activeSelf());
        // Adding to the timer instead of setting it carries over the time by which the frame
        // overshot.
        bubbleTimer += static_cast<float>(engine::Random::Range(5, 10));
    }
    if (flow_.active) StepFlow(dt);
    if ((State == BottleState::PourIn || State == BottleState::PourViaTap) && opAmount <= 0.01f) ShowWave(false);
    // Idle bottles are not recomputed, so code that changes Layers of an idle bottle must call
    // UpdateColorHeight itself.
    if (State == BottleState::Idle) return;
    // The capacity comes first because the heights are divided by it.
    UpdateBottleCapacity();
    UpdateColorHeight();
}

// Lowers the cap from where it stands, then plays the sound and the particles at `noted` and lets
// the bottle drop into place.
void BottleController::CloseCap(engine::Vec3 noted) {
    if (!_cap || !_capClosePos) return;
    _cap->SetActive(true);
    auto seq = engine::Tweens::Sequence();
    seq->Append(engine::DOMove(_cap->transform(), _capClosePos->position(), 0.4f));
    seq->AppendCallback([this, noted] {
        AudioController::PlaySound(AudioController::Sounds.FillUp);
        if (auto* pc = ParticleController::Instance()) pc->PlayComplete(noted, 3.0f);
        // The drop ends at originPos, not at the present position, so a bottle that was still
        // lifted comes back to its place.
        engine::Vec3 rest = originPos;
        transform()->setPosition(rest + engine::Vec3{0, 0.3f, 0});
        engine::DOMove(transform(), rest, 0.4f)->SetEase(engine::Ease::OutBounce);
        // The target of the move was read at its start; this sets the cap on the bottle's present
        // closing point.
        _cap->transform()->setPosition(_capClosePos->position());
    });
    seq->SetTarget(_cap->transform());
}
