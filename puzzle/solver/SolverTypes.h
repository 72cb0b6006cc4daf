#pragma once
// Plain types shared by the solver, the board model it is checked against, and its callers
// (the level tool and the game's autoplay).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/PlayTypes.h"
#include "puzzle/WaterLayer.h"

namespace WaterPuzzle::Solver {

// One move as the player makes it: an ordinary pour from source onto target, or a tap pour of
// source's bottom layer into target, the bottle below it (source + bottles / 2).
struct Move {
    int source = 0;
    int target = 0;
    bool isTap = false;

    constexpr bool operator==(const Move&) const = default;
};

// "3>5" for a pour, "T2>6" for a tap pour.
std::string ToString(const Move& move);
// Moves separated by single spaces; the form written into a level's Solution text.
std::string FormatSolution(const std::vector<Move>& moves);
// Reads FormatSolution's form back; nothing when a token is malformed.
std::optional<std::vector<Move>> ParseSolution(std::string_view text);

// One bottle as the game holds it: layers from the bottom up.
struct BoardBottle {
    std::vector<WaterLayer> layers;
    BottleType type = BottleType::Normal;
};

// A board in board order. Extra bottles added in play are simply further entries.
struct Board {
    std::vector<BoardBottle> bottles;
    bool hasDividingWall = false;
};

// One pass of the search: heuristic weight and the nodes it may store before giving up.
struct SearchAttempt {
    double weight = 1.0;  // 1 gives shortest solutions; larger weights find long ones fast
    std::size_t maxNodes = 250'000;
};

struct SolveOptions {
    // Tried in order while each runs out of nodes. A pass that runs out of boards to look at
    // proves the board unsolvable, whatever its weight.
    std::vector<SearchAttempt> attempts{{1.0, 250'000}, {1.5, 500'000}, {3.0, 2'000'000}};
    // Off: search without tap pours (the level tool uses it to see whether taps are needed).
    bool allowTaps = true;
};

struct SolveStats {
    std::uint64_t expanded = 0;   // nodes taken off the open list and expanded
    std::uint64_t generated = 0;  // child boards produced
    std::uint64_t stored = 0;     // distinct boards kept (after symmetry folding)
    double weight = 0;            // weight of the attempt that ended the search
    int attempts = 0;
    double seconds = 0;
};

enum class SolveStatus { Solved, Unsolvable, LimitReached, Invalid };
const char* ToString(SolveStatus status);

struct SolveResult {
    SolveStatus status = SolveStatus::Invalid;
    std::vector<Move> moves;  // the solution when Solved (empty for a board that is already done)
    bool optimal = false;     // the solution is a shortest one
    SolveStats stats;
    std::string error;        // why the board is Invalid
};

}  // namespace WaterPuzzle::Solver
