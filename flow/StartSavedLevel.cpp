/*
 * Passes the record's saved main level index to the controller's level start.
 */
#include "flow/StartSavedLevel.h"

#include "flow/GameController.h"
#include "record/RecordManager.h"

void StartSavedLevel() { GameController::StartLevel(RecordManager::RecordData().CurLevelIndex()); }
