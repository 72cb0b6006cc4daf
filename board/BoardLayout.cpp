// The board's pools, the slide between boards and the placing of bottles in one or two rows.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "flow/services/AudioController.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "flow/HudScale.h"
#include "flow/UIController.h"
#include "board/BoardFit.h"
#include "record/RecordManager.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"

using engine::Vec3;

namespace {
// Prefers the game's own camera over the engine's main one. The result can still be null, and the
// layout checks for that.
engine::Camera* BoardCamera() {
    engine::Camera* cam = CameraController::MainCamera();
    return cam ? cam : engine::Camera::main();
}

}  // namespace

void BottlesManager::PrepareBoard(const Template& bottlePrefab, const Template& spoutPrefab,
                                  const Template& pipePrefab, const Template& tapWallPrefab) {
    BottlesManager* board = Instance();
    if (board && !board->tapWall && tapWallPrefab) {
        board->tapWall = tapWallPrefab();
        board->tapWall->transform()->SetParent(board->transform(), false);
    }
    if (!BottlePool) InitBottlePool(bottlePrefab);
    if (!SpoutPool) InitSpoutPool(spoutPrefab);
    if (!PipePool) InitPipePool(pipePrefab);
}

// Without a prefab the pool stays as it was; while it is unset, SpawnBottle yields null and the
// board stays empty.
void BottlesManager::InitBottlePool(const Template& bottlePrefab) {
    if (!bottlePrefab) return;
    auto* self = Instance();
    BottlePool = engine::ObjectPool::Create("Bottle", bottlePrefab, 14, true, self ? self->gameObject() : nullptr);
}

void BottlesManager::InitSpoutPool(const Template& spoutPrefab) {
    if (!spoutPrefab) return;
    auto* self = Instance();
    SpoutPool = engine::ObjectPool::Create("Spout", spoutPrefab, 4, true, self ? self->gameObject() : nullptr);
}

void BottlesManager::InitPipePool(const Template& pipePrefab) {
    if (!pipePrefab) return;
    auto* self = Instance();
    PipePool = engine::ObjectPool::Create("Pipe", pipePrefab, 8, true, self ? self->gameObject() : nullptr);
}

// Spawn order is board order: the bottle's place in bottleControllers is the index that layout and
// taps use. An object without a BottleController is not listed.
BottleController* BottlesManager::SpawnBottle() {
    if (!BottlePool) return nullptr;
    engine::GameObject* go = BottlePool->Get();
    if (!go) return nullptr;
    auto* b = go->GetComponent<BottleController>();
    if (b) bottleControllers.push_back(b);
    return b;
}

engine::GameObject* BottlesManager::SpawnPipe() {
    if (!PipePool) return nullptr;
    engine::GameObject* go = PipePool->Get();
    if (go) pipes.push_back(go);
    return go;
}

// Hands the objects back but leaves both lists filled. The caller has to clear them, or a second
// call would return the same objects twice.
void BottlesManager::ReclaimBottlesToPool() {
    for (BottleController* b : bottleControllers)
        if (BottlePool) BottlePool->Return(b->gameObject());
    for (engine::GameObject* p : pipes)
        if (PipePool) PipePool->Return(p);
}

void BottlesManager::RebuildBoard() {
    transform()->setPosition({0, 0, 0});
    // Touches still reach the old board while it slides out; what they booked goes with it.
    StopPours();
    MoveOpStack.clear();
    sourceBottle = nullptr;
    heldTouches.clear();
    Finished = false;
    ReclaimBottlesToPool();
    bottleControllers.clear();
    pipes.clear();
    tapBottleIndex.clear();
    AudioController::PlaySound(AudioController::Sounds.PopUp);
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    if (level) {
        int count = level->FullBottleCount + level->EmptyBottleCount + (ExtraEmptyBottleGetted ? 1 : 0);
        for (int i = 0; i < count; ++i)
            if (BottleController* b = SpawnBottle()) b->ResetLayers(i);
        if (level->hasDividingWall) {
            if (tapWall) tapWall->SetActive(true);
            for (size_t i = 0; i < level->BottleData.size(); ++i)
                if (level->BottleData[i].bottleType == WaterPuzzle::BottleType::Tap) tapBottleIndex.push_back(static_cast<int>(i));
            for (size_t i = 0; i < tapBottleIndex.size(); ++i) SpawnPipe();
        } else if (tapWall) {
            tapWall->SetActive(false);
        }
    }
    LayoutBottles();
    transform()->setPosition({10, 0, 0});
}

// The old board slides out to the left, the callback rebuilds, and the new board slides in.
void BottlesManager::BuildSpawnSequence() {
    spawnSequence = engine::Tweens::Sequence();
    spawnSequence->Append(engine::DOMoveX(transform(), -10.0f, scrollDuration));
    spawnSequence->AppendCallback([this] { RebuildBoard(); });
    spawnSequence->Append(engine::DOMoveX(transform(), 0.0f, scrollDuration));
    // Without this a finished sequence would be killed and could not be run again for the next
    // level. The pause below keeps building it from starting a board change.
    spawnSequence->SetAutoKill(false);
    spawnSequence->Pause();
}

void BottlesManager::Start() {
    if (!spawnSequence) BuildSpawnSequence();
}

void BottlesManager::LayoutBottles() {
    auto* self = Instance();
    const auto* db = GameController::LevelDatabase();
    int n = static_cast<int>(bottleControllers.size());
    if (!self || n == 0) return;
    const GameDefine& def = GameController::Tuning();

    float s = 6.0f;
    if (db && !db->CameraSize.empty()) {
        size_t idx = static_cast<size_t>((n + 1) / 2);
        s = db->CameraSize[std::min(idx, db->CameraSize.size() - 1)];
    }
    engine::Camera* cam = BoardCamera();
    float remembered = cam ? cam->orthographicSize : s;

    float W = static_cast<float>(engine::Screen::width());
    float H = static_cast<float>(engine::Screen::height());
    const float aspect = H > 0 ? W / H : 9.0f / 16.0f;
    // The HUD's bands are in its own units, which grow on short, wide windows (HudScale).
    const float ui = HudScale::Factor();
    const float canvasH = H > 0 && ui > 0 ? H / ui : kCanvasHeight;
    const float canvasW = canvasH * aspect;
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    bool wall = level && level->hasDividingWall;
    // The first level's tutorial hand pulses under the first glass: keep it off the boosters.
    const bool guideHand = RecordManager::RecordData().CurLevelIndex() == 0 && !GameController::InChallenge();
    const HudBands hud{kHudTop / canvasH, kHudBottom / canvasH, kHudTitle / canvasH, kHudColumn / canvasW};
    const BoardFit fit = FitBoard(n, wall, aspect, hud, s, guideHand ? kGuideHandReach : 0.0f);
    s = fit.ortho;
    if (cam) cam->orthographicSize = s;
    const int r1 = fit.perRow[0];
    size_t placedPipes = 0;

    for (int k = 0; k < n; ++k) {
        const int row = k < r1 ? 0 : 1;
        const int inRow = row == 0 ? k : k - r1;
        const int count = fit.perRow[row];
        const float x = (static_cast<float>(inRow) - static_cast<float>(count - 1) / 2) * fit.pitch[row];
        const Vec3 p{x, fit.rowY[row], 0};
        bottleControllers[static_cast<size_t>(k)]->transform()->setLocalPosition(p);
        if (row == 0 && wall) {
            auto& taps = self->tapBottleIndex;
            if (std::find(taps.begin(), taps.end(), k) != taps.end() && placedPipes < pipes.size()) {
                pipes[placedPipes]->transform()->setLocalPosition({p.x + 0.025f, p.y - def.pipeOffset, 0});
                ++placedPipes;
            }
            if (self->tapWall) {
                Vec3 wp = self->tapWall->transform()->localPosition();
                self->tapWall->transform()->setLocalPosition({wp.x, p.y - def.pipeOffset, wp.z});
            }
        }
    }

    // The board is laid out anew: a selection or a touch waiting for a bottle no longer applies.
    sourceBottle = nullptr;
    heldTouches.clear();
    for (BottleController* b : bottleControllers) b->Init();

    if (cam) {
        cam->orthographicSize = remembered;
        engine::Tweens::To([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, s, 0.5f)
            ->SetTarget(cam);
    }

    if (ExtraEmptyBottleGetted) {
        BottleController* last = bottleControllers.back();
        if (last->extraBottleAnim) last->extraBottleAnim->Kill();
        last->extraBottleAnim = engine::DOScale(last->transform(), 1.07f, 0.8f);
        last->extraBottleAnim->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        last->extraBottleAnim->Play();
    }
    for (BottleController* b : bottleControllers)
        // A locked bottle is born full and stays shut: it wears its lock, not a finished bottle's cap.
        if (b->IsDone() && !b->IsEmpty() && b->bottleType != WaterPuzzle::BottleType::Lock) b->ShowCapClosed();
}

// Reaches the bottles on the board, not those resting in the pool.
void BottlesManager::ChangeSkin(const std::string& bottleId) {
    for (BottleController* b : bottleControllers) b->ChangeSkin(bottleId);
}

void BottlesManager::ChangeCap(const std::string& capId) {
    for (BottleController* b : bottleControllers) b->ChangeCap(capId);
}
