#include "board/BoardScene.h"

#include "board/BoardTemplates.h"
#include "board/ParticleController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/services/CameraController.h"
#include "flow/GameController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"

namespace BoardScene {

void Build(std::shared_ptr<const WaterPuzzle::PuzzleDatabase> database) {
    GameController::setLevelDatabase(std::move(database));
    // A main camera already in the scene is kept as it is and gets no CameraController here.
    if (!engine::Camera::main()) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = 6;
        go->AddComponent<CameraController>();
    }
    BottlesManager* board = BottlesManager::Instance();
    // The wall is built once; a second Build on the same board keeps it.
    if (!board->tapWall) {
        board->tapWall = BoardTemplates::MakeTapWall();
        board->tapWall->transform()->SetParent(board->transform(), false);
    }
    ParticleController* particles = ParticleController::Instance();
    particles->completeParticle = &BoardTemplates::MakeCompleteParticle;
    particles->settleParticle = &BoardTemplates::MakeSettleParticle;
    BottlesManager::InitBottlePool(&BoardTemplates::MakeBottle);
    BottlesManager::InitSpoutPool(&BoardTemplates::MakeSpout);
    BottlesManager::InitPipePool(&BoardTemplates::MakePipe);
}

}  // namespace BoardScene
