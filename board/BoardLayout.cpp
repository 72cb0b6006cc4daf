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
#include "puzzle/BottleController.h"
#include "puzzle/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"

using engine::Vec3;

namespace {
const GameDefine& Define() {
    static const GameDefine fallback{};
    const GameDefine* d = GameController::GameDefineAsset();
    return d ? *d : fallback;
}

engine::Camera* BoardCamera() {
    engine::Camera* cam = CameraController::MainCamera();
    return cam ? cam : engine::Camera::main();
}

// Screen pixels (origin bottom left) to world units with the camera at the board's zoom; with no
// camera (the rules runner) as a camera at the origin would see it.
Vec3 ScreenToWorld(engine::Camera* cam, float orthoSize, float sx, float sy) {
    if (cam) return cam->ScreenToWorldPoint({sx, sy, 0});
    float W = static_cast<float>(engine::Screen::width());
    float H = static_cast<float>(engine::Screen::height());
    float unitsPerPixel = 2.0f * orthoSize / H;
    return {(sx - W / 2) * unitsPerPixel, (sy - H / 2) * unitsPerPixel, 0};
}
}  // namespace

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

void BottlesManager::BuildSpawnSequence() {
    spawnSequence = engine::Tweens::Sequence();
    spawnSequence->Append(engine::DOMoveX(transform(), -10.0f, scrollDuration));
    spawnSequence->AppendCallback([this] { RebuildBoard(); });
    spawnSequence->Append(engine::DOMoveX(transform(), 0.0f, scrollDuration));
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
    const GameDefine& def = Define();

    float s = 6.0f;
    if (db && !db->CameraSize.empty()) {
        size_t idx = static_cast<size_t>((n + 1) / 2);
        s = db->CameraSize[std::min(idx, db->CameraSize.size() - 1)];
    }
    engine::Camera* cam = BoardCamera();
    float remembered = cam ? cam->orthographicSize : s;
    if (cam) cam->orthographicSize = s;

    float W = static_cast<float>(engine::Screen::width());
    float H = static_cast<float>(engine::Screen::height());
    float w = db ? db->BottleSize.x : 90.0f;
    int r1 = n <= 5 ? n : (n + 1) / 2;
    int r2 = n - r1;
    float y1 = (n <= 5 ? def.bottlePosOneRow : def.bottlePosTwoRow1) * H;
    float y2 = def.bottlePosTowRow2 * H;
    float gap1 = (W - w * static_cast<float>(r1)) / static_cast<float>(r1 + 1);
    float gap2 = r2 > 0 ? (W - w * static_cast<float>(r2)) / static_cast<float>(r2 + 1) : 0;

    const WaterPuzzle::LevelData* level = GameController::LevelData();
    bool wall = level && level->hasDividingWall;
    size_t placedPipes = 0;

    float x = w / 2 + gap1;
    for (int k = 0; k < r1; ++k) {
        Vec3 p = ScreenToWorld(cam, s, x, y1);
        bottleControllers[static_cast<size_t>(k)]->transform()->setLocalPosition({p.x, p.y, 0});
        if (wall) {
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
        x += w + gap1;
    }
    x = w / 2 + gap2;
    for (int k = r1; k < n; ++k) {
        Vec3 p = ScreenToWorld(cam, s, x, y2);
        bottleControllers[static_cast<size_t>(k)]->transform()->setLocalPosition({p.x, p.y, 0});
        x += w + gap2;
    }

    sourceBottle = nullptr;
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
        if (b->IsDone() && !b->IsEmpty()) b->ShowCapClosed();
}

void BottlesManager::ChangeSkin(const std::string& bottleId) {
    for (BottleController* b : bottleControllers) b->ChangeSkin(bottleId);
}

void BottlesManager::ChangeCap(const std::string& capId) {
    for (BottleController* b : bottleControllers) b->ChangeCap(capId);
}
