#pragma once
// What one level should be like: its kind, size and messiness, and the restriction it carries.
// The difficulty curve (DifficultyCurve.h) makes plans; LevelBuilder.h turns them into boards.
#include "puzzle/PlayTypes.h"

namespace WaterLevels {

enum class LevelShape {
    Tutorial,  // two bottles; pouring the first into the second finishes the level
    Standard,  // full mixed bottles and empty ones
    Locked,    // a standard board plus locked bottles that are finished from the start
    Tapped,    // two rows behind a dividing wall, tap bottles above draining into the row below
};

struct LevelPlan {
    LevelShape shape = LevelShape::Standard;
    PlayType playType = PlayType::Default;
    int colours = 3;             // mixed colours (locked ones not counted)
    int empties = 2;             // empty bottles at the end of the board
    double fragmentation = 0.5;  // 0: colours come in blocks of 2 and 3 units, 1: single units
    int locks = 0;               // locked finished bottles (Locked)
    int rowSize = 0;             // bottles per row (Tapped)
    int taps = 0;                // tap bottles in the upper row (Tapped)
    double targetLength = 0;     // wanted solution length; 0 takes the middle candidate
    WaterPuzzle::RestrictType restriction = WaterPuzzle::RestrictType::None;
    bool normalChallenge = false;
};

}  // namespace WaterLevels
