#pragma once
// Random boards for a plan. A board from here is not yet known to be solvable; the generator
// solves each candidate and keeps the fitting ones.
#include <optional>

#include "puzzle/LevelData.h"
#include "tools/levels/LevelPlan.h"
#include "tools/levels/LevelRandom.h"

namespace WaterLevels {

// Palette size the builder draws colours from.
inline constexpr int kPaletteColours = 12;

// One candidate board (without restriction values), or nothing when the draw broke a shape rule
// (a bottle finished from the start, a tap bottle that could never tap); just draw again.
std::optional<WaterPuzzle::LevelData> BuildCandidate(const LevelPlan& plan, LevelRandom& random);

// The first level: two bottles of two units of one colour.
WaterPuzzle::LevelData BuildTutorial();

}  // namespace WaterLevels
