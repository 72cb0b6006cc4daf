/*
 * Rebuilds the static step text from the level, the retry bonus and the board's move stack.
 */
#include "flow/MainPage.h"

#include "flow/GameController.h"
#include "puzzle/BottlesManager.h"

void MainPage::UpdateChallengeSteps() {
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    int steps = level ? level->steps : 0;
    // 10 steps, 5 bonus steps and 3 moves show "12"; the cast keeps the subtraction signed.
    textChallengeStepsCount =
        std::to_string(steps + GameController::retrySteps() - static_cast<int>(BottlesManager::MoveOpStack.size()));
}
