#include "app/assembly/GameScenes.h"

#include "app/assembly/GameAssembly.h"
#include "app/assembly/PageRegistry.h"

#include <future>
#include <memory>

#include "board/BoardScene.h"
#include "board/ParticleController.h"
#include "debug/DebuggerWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/BgController.h"
#include "flow/services/CameraController.h"
#include "flow/pages/GameCanvas.h"
#include "flow/GameController.h"
#include "flow/services/AudioController.h"
#include "flow/services/GameDefine.h"
#include "flow/services/TimeController.h"
#include "record/OfflineTimeManager.h"
#include "flow/pages/LoadingScene.h"
#include "prototype/PrototypeScene.h"
#include "puzzle/PuzzleDatabaseJson.h"

namespace GameScenes {
namespace {

std::string DatabaseFile(const std::string& contentFile) {
    return contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : contentFile;
}

// The database being read ahead, and from which file.
struct DatabaseAhead {
    std::string file;
    std::future<WaterPuzzle::PuzzleDatabaseLoadResult> result;
};
DatabaseAhead& Ahead() {
    static DatabaseAhead ahead;
    return ahead;
}

// The world camera of the game scene, found by the touch handler and the board layout.
void BuildMainCamera() {
    if (CameraController::MainCamera()) return;
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform()->setLocalPosition({0, 0, -10});
    go->AddComponent<engine::Camera>()->orthographicSize = 6;
    go->AddComponent<CameraController>();
}

// The picture behind the board, large enough for the widest zoom of the board camera.
void BuildBackground() {
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->transform()->setPosition({0, 0, 5});
    auto* image = go->AddComponent<engine::SpriteRenderer>();
    image->sortingOrder = -100;
    image->size = {10.0f, 17.0f};
    go->AddComponent<BgController>();
}

#if defined(__EMSCRIPTEN__) && !defined(WATERSORT_WEB_DEBUG)
// The page that is published: anyone can add ?debug to its address or read its content, so it
// offers no developer tools at all (scripts/web with WATERSORT_WEB_DEBUG=1 builds one that does).
constexpr bool kDeveloperTools = false;
#else
constexpr bool kDeveloperTools = true;
#endif

void SetDebugFlag(bool on) {
    GameController* controller = GameController::Instance();
    auto define = std::make_shared<::GameDefine>(GameController::GameDefineAsset() ? *GameController::GameDefineAsset() : ::GameDefine{});
    define->Debug = on;
    controller->gameDefine = define;
    GameController::setGameDefineAsset(define);
}

// The developer console, which stays idle unless the tuning values ask for it.
void BuildDebuggerWindow(bool forceDebug) {
    if (!kDeveloperTools) {
        const ::GameDefine* define = GameController::GameDefineAsset();
        if (forceDebug || (define && define->Debug)) {
            engine::Log::Warning("GameScenes: this page is built without developer tools; --debug and the content's Debug flag are ignored");
            SetDebugFlag(false);
        }
        return;
    }
    if (forceDebug) SetDebugFlag(true);
    engine::GameObject::Create("DebuggerWindow")->AddComponent<DebuggerWindow>();
}

}  // namespace

bool RegisterAndLoad(const std::string& contentFile, std::string& error, const StartOptions& start) {
    if (start.scene != "loading" && start.scene != "prototype") {
        error = "no scene '" + start.scene + "'";
        return false;
    }
    const std::string file = DatabaseFile(contentFile);
    // Taken either way: a read of another file is not kept for a later boot.
    auto early = std::move(Ahead().result);
    auto loaded = early.valid() && Ahead().file == file ? early.get() : WaterPuzzle::LoadPuzzleDatabaseFromFile(file);
    if (!loaded.ok()) {
        error = "cannot load " + file + ": " + loaded.error.substr(0, loaded.error.find('\n'));
        return false;
    }
    // Every page's layout is required: a missing or broken one stops start-up here, by name.
    if (!CheckGamePages(error)) return false;
    auto db = std::make_shared<const WaterPuzzle::PuzzleDatabase>(std::move(*loaded.value));
    GameAssembly::Wire();
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(LoadingScene::kName, &LoadingScene::Build);
    engine.RegisterScene(PrototypeScene::kName, &PrototypeScene::Build);
    engine.RegisterScene(LoadingScene::kNextScene, [db, debug = start.debug] {
        BuildMainCamera();
        BuildBackground();
        // The run-wide services: music starts with the sound controller, and the offline-time
        // keeper saves the record whenever the game goes to the background or quits.
        AudioController::Instance();
        TimeController::Instance();
        Quorlen::OfflineTimeManager::Instance();
        ParticleController::Instance();
        BoardScene::Build(db);
        // The page manager creates every page before the game controller's first frame opens
        // the start page.
        GameCanvas::Build(GamePageTemplates());
        GameController::Instance();
        BuildDebuggerWindow(debug);
    });
    engine.LoadScene(start.scene == "prototype" ? PrototypeScene::kName : LoadingScene::kName);
    return true;
}

void ReadDatabaseAhead(const std::string& contentFile) {
#ifndef __EMSCRIPTEN__
    DatabaseAhead& ahead = Ahead();
    ahead.file = DatabaseFile(contentFile);
    ahead.result = std::async(std::launch::async, WaterPuzzle::LoadPuzzleDatabaseFromFile, ahead.file);
#else
    (void)contentFile;
#endif
}

}  // namespace GameScenes
