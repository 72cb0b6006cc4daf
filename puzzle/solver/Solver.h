#pragma once
// Finds a shortest or near-shortest way to finish a board under the game's rules: whole-unit pours
// of as much as fits, locked bottles that take no touch, tap pours from a tap bottle's bottom into
// the bottle below it, and the dividing wall that stops ordinary pours between the rows. Hidden
// colours make no difference to it: it sees every layer.
//
// The search is A* (weighted when a board is large) over packed boards, with boards folded by the
// symmetry of interchangeable bottles and moves that undo the previous one left out.
#include <optional>

#include "puzzle/LevelData.h"
#include "puzzle/solver/SolverTypes.h"

namespace WaterPuzzle::Solver {

SolveResult Solve(const Board& board, const SolveOptions& options = {});
// The level as it starts, without the extra bottle.
SolveResult Solve(const LevelData& level, const SolveOptions& options = {});

// The move to make next on a board in play (layers bottom first, as the board holds them, extra
// bottles included); nothing when the board is done or cannot be finished from here.
std::optional<Move> NextMove(const Board& board, const SolveOptions& options = {});

}  // namespace WaterPuzzle::Solver
