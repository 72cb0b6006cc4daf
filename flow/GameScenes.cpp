#include "flow/GameScenes.h"

#include <memory>

#include "board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "flow/GameCanvas.h"
#include "flow/GameController.h"
#include "flow/LoadingScene.h"
#include "puzzle/PuzzleDatabaseJson.h"

namespace GameScenes {
namespace {

// The world camera of the game scene, found by the touch handler and the board layout.
void BuildMainCamera() {
    if (CameraController::MainCamera()) return;
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform()->setLocalPosition({0, 0, -10});
    go->AddComponent<engine::Camera>()->orthographicSize = 6;
    go->AddComponent<CameraController>();
}

}  // namespace

bool RegisterAndLoad(const std::string& contentFile, std::string& error) {
    std::string file = contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : contentFile;
    auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromFile(file);
    if (!loaded.ok()) {
        error = "cannot load " + file + ": " + loaded.error.substr(0, loaded.error.find('\n'));
        return false;
    }
    auto db = std::make_shared<const WaterPuzzle::PuzzleDatabase>(std::move(*loaded.database));
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(LoadingScene::kName, &LoadingScene::Build);
    engine.RegisterScene(LoadingScene::kNextScene, [db] {
        BuildMainCamera();
        BoardScene::Build(db);
        // The page manager creates every page before the game controller's first frame opens
        // the start page.
        GameCanvas::Build();
        GameController::Instance();
    });
    engine.LoadScene(LoadingScene::kName);
    return true;
}

}  // namespace GameScenes
