#pragma once
// What the board needs from the rooms above it and what it tells them, as callbacks the game
// wires (app/assembly). An unwired hook reads as "no level, not a challenge" and does nothing.
#include <functional>

namespace WaterPuzzle {
struct LevelData;
}

struct BoardHooks {
    // Read ---------------------------------------------------------------------------------
    std::function<const WaterPuzzle::LevelData*()> levelInPlay;
    std::function<bool()> inChallenge;      // a challenge or normal-challenge level is in play
    std::function<int()> retrySteps;        // extra steps bought after a failed step challenge
    std::function<int()> recordLevelIndex;  // the record's level index (0: the first level)
    std::function<bool()> levelStopped;     // a page that ends the level (a failed challenge) is up

    // Told ---------------------------------------------------------------------------------
    std::function<void(bool)> bottleFull;  // why the last pour was refused: the target was full
    std::function<void(bool)> colorWrong;  // ... or showed another colour
    std::function<void()> bottleClicked;   // a touch was taken in a challenge (its clock starts)
    std::function<void()> stepsChanged;    // a move was booked in a challenge
    std::function<void()> stepsRunOut;     // a step challenge used its last step
    std::function<void()> pourGuide;       // a second touch poured or was refused (hint)
    std::function<void()> tapGuideHide;    // a tap was touched
    // A pour has run all its steps (the step limit is already checked); solved: the board is done.
    std::function<void(bool solved)> pourEnded;
};
