#include "flow/StartSavedLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "platform/AnalyticsManager.h"
#include "puzzle/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

void StartSavedLevel() {
    const int index = RecordManager::RecordData().CurLevelIndex();
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const WaterPuzzle::LevelData* level = db ? db->GetLevel(index) : nullptr;
    if (!level) {
        engine::Log::Warning("level " + std::to_string(index) + " is null");
        return;
    }
    GameController::setCurLevelIndex(index);
    GameController::setLevelData(level);
    Quorlen::Tools::AnalyticsManager::OnLevelStart(RecordManager::RecordData().MaxCurLevelIndex + 1);
    BottlesManager::ExtraEmptyBottleGetted = false;
    BottlesManager::InitBottles();
    UIController::Open(UIPageId::Main);
}
