#pragma once
// Small boards for the solver tests, written bottom first as (colour, amount) pairs.
#include <initializer_list>
#include <utility>

#include "puzzle/solver/SolverTypes.h"

namespace solvertest {

constexpr int R = 0, B = 1, G = 2, Y = 3;

inline WaterPuzzle::Solver::BoardBottle Bottle(std::initializer_list<std::pair<int, float>> layers,
                                               WaterPuzzle::BottleType type = WaterPuzzle::BottleType::Normal) {
    WaterPuzzle::Solver::BoardBottle bottle;
    bottle.type = type;
    for (const auto& [colour, amount] : layers) bottle.layers.emplace_back(amount, colour);
    return bottle;
}

}  // namespace solvertest
