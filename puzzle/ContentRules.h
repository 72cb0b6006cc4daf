#pragma once
// Rules every single level and every table entry of the puzzle database must keep for the game to
// run it. The loader refuses a database that breaks any of them. Expectations about whole lists
// (how many levels, how many rewards) belong to the content validator (tools/levels).
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/PuzzleDatabase.h"

namespace WaterPuzzle {

struct ContentViolation {
    std::string list;  // "LevelData", "Skins", "CameraSize", ...
    int index = -1;    // entry of the list, -1 for the list or field as a whole
    std::string rule;  // what is wrong, in words

    // "LevelData[12]: colour 3 totals 5 units, expected 4"
    std::string ToString() const;
};

namespace ContentRules {

inline constexpr int kMaxBottles = 14;   // pools, layout and camera table are sized for this
inline constexpr int kBottleUnits = 4;   // MaxAmount
inline constexpr int kWallMinBottles = 6;

// Camera entries needed for a board of n bottles: it reads CameraSize[ceil(n / 2)].
constexpr int CameraEntriesFor(int bottles) { return (bottles + 1) / 2 + 1; }

// Rules of one level of the list named listName.
void CheckLevel(const LevelData& level, std::string_view listName, int index, const PuzzleDatabase& database,
                std::vector<ContentViolation>& out);
// Rules of the palette, the tuning values and the table entries.
void CheckEntries(const PuzzleDatabase& database, std::vector<ContentViolation>& out);
// Everything above over the whole database, levels first.
std::vector<ContentViolation> CheckDatabase(const PuzzleDatabase& database);

}  // namespace ContentRules
}  // namespace WaterPuzzle
