#include "app/assembly/GameScenes.h"

#include "app/assembly/GameAssembly.h"
#include "app/assembly/PageRegistry.h"

#include <future>
#include <memory>
#include <string>
#include <utility>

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
std::string& StartFailureText() {
    static std::string text;
    return text;
}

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

// The database and the check of every page's layout, read once, when first needed.
class Content {
public:
    explicit Content(std::string file) : file_(std::move(file)) {}

    bool Load(std::string& error) {
        if (db_) return true;
        // Taken either way: a read of another file is not kept for a later boot.
        auto early = std::move(Ahead().result);
        auto loaded = early.valid() && Ahead().file == file_ ? early.get() : WaterPuzzle::LoadPuzzleDatabaseFromFile(file_);
        if (!loaded.ok()) {
            error = "cannot load " + file_ + ": " + loaded.error.substr(0, loaded.error.find('\n'));
            return false;
        }
        // Every page's layout is required: a missing or broken one stops start-up here, by name.
        if (!CheckGamePages(error)) return false;
        db_ = std::make_shared<const WaterPuzzle::PuzzleDatabase>(std::move(*loaded.value));
        return true;
    }

    // Load for a run already under way: a failure ends it.
    bool LoadOrQuit() {
        if (db_) return true;
        if (!StartFailureText().empty()) return false;
        std::string error;
        if (Load(error)) return true;
        StartFailureText() = error;
        engine::Log::Error("start-up failed: " + error);
        engine::Engine::Get().Quit();
        return false;
    }

    const std::shared_ptr<const WaterPuzzle::PuzzleDatabase>& db() const { return db_; }

private:
    std::string file_;
    std::shared_ptr<const WaterPuzzle::PuzzleDatabase> db_;
};

}  // namespace

const std::string& StartFailure() { return StartFailureText(); }

bool RegisterAndLoad(const std::string& contentFile, std::string& error, const StartOptions& start) {
    if (start.scene != "loading" && start.scene != "prototype") {
        error = "no scene '" + start.scene + "'";
        return false;
    }
    StartFailureText().clear();
    auto content = std::make_shared<Content>(DatabaseFile(contentFile));
    if (!start.contentAfterFirstFrame && !content->Load(error)) return false;
    GameAssembly::Wire();
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(LoadingScene::kName, &LoadingScene::Build);
    engine.RegisterScene(PrototypeScene::kName, &PrototypeScene::Build);
    engine.RegisterScene(LoadingScene::kNextScene, [content, debug = start.debug] {
        if (!content->LoadOrQuit()) return;
        BuildMainCamera();
        BuildBackground();
        // The run-wide services: music starts with the sound controller, and the offline-time
        // keeper saves the record whenever the game goes to the background or quits.
        AudioController::Instance();
        TimeController::Instance();
        Quorlen::OfflineTimeManager::Instance();
        ParticleController::Instance();
        BoardScene::Build(content->db());
        // The page manager creates every page before the game controller's first frame opens
        // the start page.
        GameCanvas::Build(GamePageTemplates());
        GameController::Instance();
        BuildDebuggerWindow(debug);
    });
    engine.LoadScene(start.scene == "prototype" ? PrototypeScene::kName : LoadingScene::kName);
    if (start.contentAfterFirstFrame) {
        // A task posted now runs at the start of the first frame; the one it posts, at the start
        // of the second, once the first has been drawn. The loading page's bar fills for 12
        // frames before the game scene asks for the content, so it is read while the bar fills.
        engine.PostToMainThread([content] {
            engine::Engine::Get().PostToMainThread([content] { content->LoadOrQuit(); });
        });
    }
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
