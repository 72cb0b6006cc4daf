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
    // The main level to play next is already the record's: a won main level advanced the
    // counters with its rewards, and a challenge level returns to the main level it left. The
    // next NextLevel starts that level instead of advancing (the saved progress never steps back).
    bool mainLevelDecided = false;
    // What the last won level paid, for the pages that show it (committed with the win).
    struct WinPaid {
        int coins = 0;          // coins of the level or the normal challenge's own reward
        double envelope = 0;    // cash paid with the win (fixed envelopes, challenge envelopes)
        bool rewardTaken = false;  // a normal challenge paid its once-only reward with this win
    } lastWin;
};
