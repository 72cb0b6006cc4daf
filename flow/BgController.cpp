/*
 * Shows the selected background and keeps it centred on the camera and large enough to cover the
 * view. Awake finds or adds the renderer, Start applies the recorded choice, and LateUpdate sets
 * size and position every frame. ChangeSprite touches only the sprite and drawing mode.
 */
#include "flow/BgController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "flow/services/CameraController.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

void BgController::Awake() {
    image = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!image) image = gameObject()->AddComponent<engine::SpriteRenderer>();
}

void BgController::Start() { ChangeSprite(RecordManager::RecordData().SelectedBgName().value_or("")); }

void BgController::LateUpdate() {
    if (!image) return;
    engine::Camera* cam = CameraController::MainCamera();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    // The picture's own proportions, taken from the size it was built with (10 x 17 world units).
    if (baseSize_.x <= 0 || baseSize_.y <= 0) baseSize_ = image->size;
    // No size yet: try again next frame, since both sides are divisors below.
    if (baseSize_.x <= 0 || baseSize_.y <= 0) return;
    const float viewH = 2.0f * cam->orthographicSize;
    const float viewW = viewH * cam->aspect();
    // Scales from baseSize_, not from the current size, which would grow every frame. A 30 x 20
    // view over 10 x 17 gives k = 3 * 1.02 = 3.06, so 30.6 x 52.02. The 1.0 keeps the picture from
    // shrinking below its built size.
    const float k = std::max({1.0f, viewW / baseSize_.x, viewH / baseSize_.y}) * 1.02f;  // a hair over: no seam at the edge
    image->size = {baseSize_.x * k, baseSize_.y * k};
    const engine::Vec3 camPos = cam->transform()->position();
    const engine::Vec3 here = transform()->position();
    // Follows the camera in x and y but keeps its own z, and so its depth.
    transform()->setPosition({camPos.x, camPos.y, here.z});
}

void BgController::ChangeSprite(const std::string& bgId) {
    const WaterPuzzle::PuzzleDatabase* database = GameController::LevelDatabase();
    if (!database) {
        engine::Log::Warning("BgController ChangeSprite " + bgId + ": no level database");
        return;
    }
    const BgData* bg = database->GetBgDataByName(bgId);
    if (!bg || !image) return;
    if (const engine::Sprite* sprite = bg->BgSprite.empty() ? nullptr : engine::Sprites::Get(bg->BgSprite))
        image->sprite = sprite;
    image->drawMode =
        bg->DrawMode == SpriteDrawMode::Sliced ? engine::SpriteDrawMode::Sliced : engine::SpriteDrawMode::Tiled;
}
