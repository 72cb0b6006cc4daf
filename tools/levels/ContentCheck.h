#pragma once
// The content validator: every rule the loader enforces, what the game expects of the lists as a
// whole, a solver proof for every level (without the extra bottle), fair limits on restricted
// levels, and a summary of what the content holds.
#include <iosfwd>
#include <string>
#include <vector>

#include "puzzle/ContentRules.h"
#include "puzzle/PuzzleDatabase.h"

namespace WaterLevels {

inline constexpr int kMinMainLevels = 500;       // the game replays levels 400..499 after the list
inline constexpr int kMinChallengeLevels = 60;
inline constexpr double kMinPaletteLightness = 35.0;          // CIELAB L* of every water colour
inline constexpr double kMinPaletteDistance = 20.0;           // CIEDE2000 between any two water colours
inline constexpr double kMinSimulatedPaletteDistance = 14.0;  // the same under each colour-blind simulation
inline constexpr double kMinBackgroundDistance = 10.0;  // between a water colour and a background's mean tone

struct LevelReport {
    std::string list;
    int index = 0;
    bool solved = false;
    int length = 0;
    bool optimal = false;
    double seconds = 0;
    std::uint64_t nodes = 0;
};

struct CheckReport {
    std::vector<WaterPuzzle::ContentViolation> violations;
    std::vector<LevelReport> levels;
    std::string paletteNote;     // the palette's lightness, distances and families
    std::string backgroundNote;  // what the background contrast check saw
};

// Checks a loaded database; `jobs` threads solve the levels. With a sprites folder, the water
// colours are also measured against the mean tone of every background picture.
CheckReport CheckContent(const WaterPuzzle::PuzzleDatabase& database, int jobs, const std::string& spritesDir = {});

// The summary table of a checked database.
void PrintSummary(const WaterPuzzle::PuzzleDatabase& database, const CheckReport& report, std::ostream& out);

}  // namespace WaterLevels
