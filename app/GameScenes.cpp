/*
 * Loads the puzzle database, from the given file or the content folder, before registering the
 * "Game" scene, so a bad file leaves nothing registered and only its first error line is reported.
 */
#include "app/GameScenes.h"

#include <memory>

#include "board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "flow/GameController.h"
#include "puzzle/PuzzleDatabaseJson.h"

namespace GameScenes {

bool RegisterAndLoad(const std::string& contentFile, std::string& error) {
    std::string file = contentFile.empty() ? engine::Paths::ContentPath() + "/puzzle_database.json" : contentFile;
    auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromFile(file);
    if (!loaded.ok()) {
        error = "cannot load " + file + ": " + loaded.error.substr(0, loaded.error.find('\n'));
        return false;
    }
    auto db = std::make_shared<const WaterPuzzle::PuzzleDatabase>(std::move(*loaded.database));
    auto& engine = engine::Engine::Get();
    // The builder holds its own shared reference, which keeps the database alive after this
    // function returns.
    engine.RegisterScene("Game", [db] {
        BoardScene::Build(db);
        GameController::Instance();
    });
    engine.LoadScene("Game");
    return true;
}

}  // namespace GameScenes
