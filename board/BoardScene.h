#pragma once
// Builds the board and its pools in the active scene, on a given database: the piece of the game
// scene that the rules need. Used by the rules runner and tests.
#include <memory>

namespace WaterPuzzle {
class PuzzleDatabase;
}

namespace BoardScene {
void Build(std::shared_ptr<const WaterPuzzle::PuzzleDatabase> database);
}
