#pragma once
#include "puzzle/LevelData.h"

// The level in play, of whichever mode, and what the board and pages noted about it.
struct LevelSession {
    int curLevelIndex = 0;
    int curChallengeLevelIndex = 0;
    int curNormalChallengeLevelIndex = 0;
    const WaterPuzzle::LevelData* levelData = nullptr;
    bool isBottleFull = false;
    bool isColorWrong = false;
    bool bottleClicked = false;
    int retrySteps = 0;
    float retryTime = 0;
    int finishedLevels = 0;
    // Missing levels skipped in a row; bounds the skip chain on broken content.
    int missedLevels = 0;
};
