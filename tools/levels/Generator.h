#pragma once
// Makes the whole puzzle database from a seed: every level solver-proven, with its solution in
// the level's Solution text, plus the tables. The same seed gives the same database, and each
// level depends only on the seed and its place, so a shorter run gives a prefix of a longer one.
#include <cstdint>
#include <string>

#include "puzzle/PuzzleDatabase.h"

namespace WaterLevels {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int mainCount = 1000;
    int challengeCount = 70;
    int normalCount = 9;
    int jobs = 4;          // worker threads; the result does not depend on it
    bool progress = true;  // progress line on stderr
};

struct GenerateResult {
    WaterPuzzle::PuzzleDatabase database;
    std::string error;  // empty on success
};

GenerateResult Generate(const GenerateOptions& options);

}  // namespace WaterLevels
