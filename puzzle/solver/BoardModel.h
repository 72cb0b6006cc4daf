#pragma once
// The board rules one move at a time, over the plain rules of puzzle/BoardRules.h: which pours and
// tap pours a player can make, how much water they move and when the board is done. The search in
// Solver.h uses a packed form of the same rules; this one is the reference it is checked against,
// and the form the level tool replays solutions with.
#include <optional>
#include <vector>

#include "puzzle/BoardRules.h"
#include "puzzle/LevelData.h"
#include "puzzle/solver/SolverTypes.h"

namespace WaterPuzzle::Solver {

inline constexpr float kMaxAmount = Rules::kMaxAmount;
inline constexpr float kFullTolerance = Rules::kFullTolerance;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the board rounds pours.
float RoundHalfEven(float value);

// The board a level starts with: its filled bottles (layers reversed to bottom-first), then the
// empty ones. No extra bottle.
Board BoardFromLevel(const LevelData& level);

float TotalAmount(const BoardBottle& bottle);
bool IsEmpty(const BoardBottle& bottle);
bool IsFull(const BoardBottle& bottle);
// Empty, or full and holding a single layer.
bool IsDone(const BoardBottle& bottle);
bool IsSolved(const Board& board);

// Bottle below a tap bottle (index + count / 2), or nothing for a bottle without a tap or a tap
// with no bottle below it.
std::optional<int> TapTarget(const Board& board, int source);

// Whether the player can make the move now, following the touch rules: locked bottles take no
// touch, finished bottles ignore touches, ordinary pours need an empty target or one whose top
// colour matches and never cross the dividing wall, tap pours go to the bottle below only.
bool IsLegal(const Board& board, const Move& move);
// Units the move pours: the rounded giving layer, at most what the target still holds.
int MoveAmount(const Board& board, const Move& move);
// Carries out a legal move: the giving layer shrinks or goes, the target's top grows or a new
// layer is put on.
void ApplyMove(Board& board, const Move& move);
// Every legal move, pours first (by source, then target), then tap pours.
std::vector<Move> LegalMoves(const Board& board);

struct ReplayResult {
    bool legal = true;        // every move was legal when it was made
    int failedMove = -1;      // index of the first illegal move
    bool solved = false;      // the board is done after the last move
    std::vector<int> amounts; // units moved by each legal move
    Board finalBoard;
};
ReplayResult Replay(const Board& start, const std::vector<Move>& moves);

}  // namespace WaterPuzzle::Solver
