#pragma once
// A board on a small in-memory database, driven by touches and fixed-step frames.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/PuzzleDatabase.h"

class BottleController;

namespace testsupport {

// A bottle given bottom first, as the board holds it: {{colour, amount}, ...}.
using Layers = std::vector<std::pair<int, float>>;

struct BottleSpec {
    Layers layers;
    WaterPuzzle::BottleType type = WaterPuzzle::BottleType::Normal;
};

WaterPuzzle::LevelData MakeLevel(const std::vector<BottleSpec>& filled, int empty, bool wall = false);
// A database with a 12-colour palette and the given main levels.
std::shared_ptr<WaterPuzzle::PuzzleDatabase> MakeDatabase(std::vector<WaterPuzzle::LevelData> levels);

class BoardHarness {
public:
    // Builds the board scene on db and starts level (taken from db's main list).
    void Start(std::shared_ptr<WaterPuzzle::PuzzleDatabase> db, int levelIndex);
    void Touch(int bottle);
    void TouchTap(int bottle);
    // Steps until no pour, shake or slide is running; false if that never happens.
    bool Settle();
    BottleController* Bottle(int i) const;
    int Count() const;
    // "c:a c:a" bottom first, amounts with two decimals.
    std::string Describe(int bottle) const;

private:
    std::shared_ptr<WaterPuzzle::PuzzleDatabase> db_;
};

}  // namespace testsupport
