#pragma once
// Limits of restricted levels, derived from a known solution. The generator sets them with a
// comfortable margin; the validator holds every level to the minimum.
#include <cmath>
#include <vector>

#include "puzzle/solver/SolverTypes.h"

namespace WaterLevels {

// Seconds the board needs to play a move out, from touch to rest: two bottle movements and the
// flow of each unit at 0.5 s, plus the 1.1 s settling; a tap pour has no approach movement.
inline double MoveSeconds(const WaterPuzzle::Solver::Move& move, int amount) {
    constexpr double kMoveDuration = 0.5;
    return (move.isTap ? 1 : 2) * kMoveDuration + amount * kMoveDuration + 1.1;
}

inline double SolutionSeconds(const std::vector<WaterPuzzle::Solver::Move>& moves, const std::vector<int>& amounts) {
    double total = 0;
    for (std::size_t i = 0; i < moves.size() && i < amounts.size(); ++i) total += MoveSeconds(moves[i], amounts[i]);
    return total;
}

// The move that uses the last allowed step fails the level, so a limit must leave one spare.
inline int MinimumSteps(int solutionLength) { return solutionLength + 1; }
inline int GeneratedSteps(int solutionLength) {
    return solutionLength + std::max(5, static_cast<int>(std::ceil(solutionLength * 0.3)));
}

// Playing the known solution without pause must fit one and a half times over.
inline int MinimumSeconds(double solutionSeconds) { return static_cast<int>(std::ceil(solutionSeconds * 1.5)); }
// Twice the play-out time plus twenty seconds to look, in whole tens.
inline int GeneratedSeconds(double solutionSeconds) {
    return static_cast<int>(std::ceil((20.0 + 2.0 * solutionSeconds) / 10.0)) * 10;
}

}  // namespace WaterLevels
