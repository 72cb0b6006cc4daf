#include "board/BoardScene.h"

#include "board/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "puzzle/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"

namespace BoardScene {

void Build(std::shared_ptr<const WaterPuzzle::PuzzleDatabase> database) {
    GameController::setLevelDatabase(std::move(database));
    BottlesManager* board = BottlesManager::Instance();
    if (!board->tapWall) {
        board->tapWall = BoardTemplates::MakeTapWall();
        board->tapWall->transform()->SetParent(board->transform(), false);
    }
    BottlesManager::InitBottlePool(&BoardTemplates::MakeBottle);
    BottlesManager::InitSpoutPool(&BoardTemplates::MakeSpout);
    BottlesManager::InitPipePool(&BoardTemplates::MakePipe);
}

}  // namespace BoardScene
