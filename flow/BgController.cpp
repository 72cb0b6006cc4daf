#include "flow/BgController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameController.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

void BgController::Awake() {
    image = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!image) image = gameObject()->AddComponent<engine::SpriteRenderer>();
}

void BgController::Start() { ChangeSprite(RecordManager::RecordData().SelectedBgName().value_or("")); }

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
