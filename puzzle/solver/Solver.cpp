/*
 * Searches for a list of pours that finishes a board. Solve packs the board once and runs one pass
 * per attempt on that same SearchProblem; a solved or exhausted pass ends the loop, and only one
 * that fills its node store leads to the next attempt. Within a pass, a node's index ties together
 * the nodes vector, the parallel keys vector, the state table and the open list, so nodes are
 * appended but never removed or reordered.
 */
#include "puzzle/solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <queue>

#include "puzzle/solver/BoardModel.h"
#include "puzzle/solver/SearchProblem.h"

namespace WaterPuzzle::Solver {
namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

struct Node {
    PackedState state;
    std::uint32_t parent = kNoParent;
    std::uint16_t depth = 0;
    PackedMove move;
    bool superseded = false;  // a shorter way to the same board was found later
};

enum class PassEnd { Solved, Exhausted, OutOfNodes };

struct PassResult {
    PassEnd end = PassEnd::Exhausted;
    std::vector<Move> moves;
};

// Open-list entries sort by weighted f, then by lower bound (deeper first), then by age.
std::uint64_t OpenEntry(std::uint64_t f, std::uint64_t h, std::uint32_t node) {
    // f sits from bit 40 up, h in bits 32 to 39 and the node index in the low 32, so one integer
    // comparison sorts by all three. The cap at 255 keeps h from spilling into f.
    return (f << 40) | (std::min<std::uint64_t>(h, 255) << 32) | node;
}

PassResult RunPass(const SearchProblem& problem, const SearchAttempt& attempt, SolveStats& stats) {
    PassResult result;
    // Weighted f in half steps: 2g + round(2w) h.
    const std::uint64_t weight2 = static_cast<std::uint64_t>(std::max(2.0, std::round(attempt.weight * 2)));
    // A weight of 1.2 also rounds to 2 half steps and searches exactly; 1.5 gives 3 and counts as
    // weighted.
    const bool exact = weight2 == 2;
    const std::size_t maxNodes = std::max<std::size_t>(attempt.maxNodes, 1);

    std::vector<Node> nodes;
    std::vector<StateKey> keys;
    nodes.reserve(std::min<std::size_t>(maxNodes, 1u << 12));
    keys.reserve(nodes.capacity());
    StateTable table(std::min<std::size_t>(maxNodes, 1u << 12));
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open;

    // Parents lead from the goal back to the root, hence the reversal. The root's placeholder move
    // is not added, so a finished board yields no moves.
    auto finish = [&](std::uint32_t goal) {
        for (std::uint32_t i = goal; nodes[i].parent != kNoParent; i = nodes[i].parent)
            result.moves.push_back({nodes[i].move.source, nodes[i].move.target, nodes[i].move.isTap});
        std::reverse(result.moves.begin(), result.moves.end());
        result.end = PassEnd::Solved;
    };

    nodes.push_back({problem.start(), kNoParent, 0, {}, false});
    keys.push_back(problem.Key(problem.start()));
    table.Put(keys[0], HashKey(keys[0]), 0, keys);
    const auto h0 = static_cast<std::uint64_t>(problem.LowerBound(problem.start()));
    open.push(OpenEntry(weight2 * h0, h0, 0));

    while (!open.empty()) {
        const auto index = static_cast<std::uint32_t>(open.top() & 0xFFFFFFFFu);
        open.pop();
        // The priority queue cannot drop an entry from its middle, so replaced nodes stay queued
        // until they surface here.
        if (nodes[index].superseded) continue;
        // In an exact pass the goal counts only once it is taken off the list, when no open entry
        // has a smaller f.
        if (problem.IsGoal(nodes[index].state)) {
            finish(index);
            return result;
        }
        ++stats.expanded;
        // Copies, not references: the callback appends to nodes, which may reallocate while Expand
        // is still reading the state.
        const PackedState state = nodes[index].state;
        const PackedMove last = nodes[index].move;
        const bool hasLast = nodes[index].parent != kNoParent;
        const auto depth = static_cast<std::uint16_t>(nodes[index].depth + 1);
        bool solvedEarly = false, outOfNodes = false;

        problem.Expand(state, hasLast ? &last : nullptr, [&](const PackedMove& move, const PackedState& child) {
            if (solvedEarly || outOfNodes) return;
            ++stats.generated;
            StateKey key = problem.Key(child);
            const std::uint64_t hash = HashKey(key);
            const std::int64_t seen = table.Find(key, hash, keys);
            if (seen >= 0) {
                Node& other = nodes[static_cast<std::size_t>(seen)];
                // A tie keeps the earlier node. A shorter way gets a new node, and Put below
                // points the table entry at it.
                if (other.depth <= depth) return;
                other.superseded = true;
            }
            if (nodes.size() >= maxNodes) {
                outOfNodes = true;
                return;
            }
            const auto childIndex = static_cast<std::uint32_t>(nodes.size());
            nodes.push_back({child, index, depth, move, false});
            keys.push_back(key);
            table.Put(keys.back(), hash, childIndex, keys);
            // A weighted pass does not promise the shortest way, so it may stop at the first goal seen.
            if (!exact && problem.IsGoal(child)) {
                solvedEarly = true;
                finish(childIndex);
                return;
            }
            const auto h = static_cast<std::uint64_t>(problem.LowerBound(child));
            // At weight 1.5, depth 4 and h 6 give f = 8 + 3 * 6 = 26.
            open.push(OpenEntry(2u * depth + weight2 * h, h, childIndex));
        });
        stats.stored = std::max<std::uint64_t>(stats.stored, nodes.size());
        if (solvedEarly) return result;
        if (outOfNodes) {
            result.end = PassEnd::OutOfNodes;
            return result;
        }
    }
    result.end = PassEnd::Exhausted;
    return result;
}

}  // namespace

SolveResult Solve(const Board& board, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    SolveResult result;
    auto stamp = [&] {
        result.stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const SearchProblem problem(board, options.allowTaps);
    if (problem.status() != SearchProblem::BuildStatus::Ready) {
        result.status = problem.status() == SearchProblem::BuildStatus::Invalid ? SolveStatus::Invalid : SolveStatus::Unsolvable;
        result.error = problem.message();
        stamp();
        return result;
    }
    // This stands when every attempt runs out of nodes, or when the list of attempts is empty.
    result.status = SolveStatus::LimitReached;
    for (const SearchAttempt& attempt : options.attempts) {
        ++result.stats.attempts;
        result.stats.weight = attempt.weight;
        PassResult pass = RunPass(problem, attempt, result.stats);
        if (pass.end == PassEnd::Solved) {
            result.status = SolveStatus::Solved;
            result.moves = std::move(pass.moves);
            result.optimal = attempt.weight <= 1.0;
            break;
        }
        // Weight changes only the order in which boards are looked at, so a later attempt would
        // find nothing new.
        if (pass.end == PassEnd::Exhausted) {
            result.status = SolveStatus::Unsolvable;
            break;
        }
    }
    stamp();
    return result;
}

SolveResult Solve(const LevelData& level, const SolveOptions& options) { return Solve(BoardFromLevel(level), options); }

// Runs a full search on each call and keeps only its first move. Nothing is also returned when the
// search hits its node limits.
std::optional<Move> NextMove(const Board& board, const SolveOptions& options) {
    SolveResult result = Solve(board, options);
    if (result.status != SolveStatus::Solved || result.moves.empty()) return std::nullopt;
    return result.moves.front();
}

}  // namespace WaterPuzzle::Solver
