#include "puzzle/solver/BoardModel.h"

#include <algorithm>
#include <cmath>

namespace WaterPuzzle::Solver {

float RoundHalfEven(float value) {
    const float floorValue = std::floor(value);
    const float diff = value - floorValue;
    if (diff < 0.5f) return floorValue;
    if (diff > 0.5f) return floorValue + 1.0f;
    return std::fmod(floorValue, 2.0f) == 0.0f ? floorValue : floorValue + 1.0f;
}

Board BoardFromLevel(const LevelData& level) {
    Board board;
    board.hasDividingWall = level.hasDividingWall;
    const int count = std::max(0, level.BottleCount());
    board.bottles.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i >= level.FullBottleCount || static_cast<std::size_t>(i) >= level.BottleData.size()) continue;
        const auto& source = level.BottleData[static_cast<std::size_t>(i)];
        auto& bottle = board.bottles[static_cast<std::size_t>(i)];
        bottle.type = source.bottleType;
        bottle.layers.assign(source.WaterLayers.rbegin(), source.WaterLayers.rend());
    }
    return board;
}

float TotalAmount(const BoardBottle& bottle) {
    float total = 0;
    for (const auto& layer : bottle.layers) total += layer.Amount;
    return total;
}

bool IsEmpty(const BoardBottle& bottle) { return bottle.layers.empty(); }
bool IsFull(const BoardBottle& bottle) { return std::fabs(TotalAmount(bottle) - kMaxAmount) <= kFullTolerance; }
bool IsDone(const BoardBottle& bottle) { return IsEmpty(bottle) || (IsFull(bottle) && bottle.layers.size() == 1); }

bool IsSolved(const Board& board) {
    return std::all_of(board.bottles.begin(), board.bottles.end(), [](const BoardBottle& b) { return IsDone(b); });
}

std::optional<int> TapTarget(const Board& board, int source) {
    const int n = static_cast<int>(board.bottles.size());
    if (source < 0 || source >= n || board.bottles[static_cast<std::size_t>(source)].type != BottleType::Tap)
        return std::nullopt;
    const int target = source + n / 2;
    if (target >= n || target == source) return std::nullopt;
    return target;
}

namespace {

const BoardBottle& At(const Board& board, int i) { return board.bottles[static_cast<std::size_t>(i)]; }
BoardBottle& At(Board& board, int i) { return board.bottles[static_cast<std::size_t>(i)]; }

bool InRange(const Board& board, int i) { return i >= 0 && i < static_cast<int>(board.bottles.size()); }

// A touch on a finished (done, not empty) bottle is ignored.
bool IgnoresTouch(const BoardBottle& bottle) { return IsDone(bottle) && !IsEmpty(bottle); }

}  // namespace

bool IsLegal(const Board& board, const Move& move) {
    if (!InRange(board, move.source) || !InRange(board, move.target) || move.source == move.target) return false;
    const BoardBottle& s = At(board, move.source);
    const BoardBottle& t = At(board, move.target);
    if (IsEmpty(s) || IsFull(t)) return false;
    if (move.isTap) {
        // The touch is on the tap of the source; the target is fixed by the layout.
        if (TapTarget(board, move.source) != move.target || IgnoresTouch(s)) return false;
        return IsEmpty(t) || t.layers.back().ColorIndex == s.layers.front().ColorIndex;
    }
    if (s.type == BottleType::Lock || t.type == BottleType::Lock || IgnoresTouch(s) || IgnoresTouch(t)) return false;
    if (!IsEmpty(t) && t.layers.back().ColorIndex != s.layers.back().ColorIndex) return false;
    if (board.hasDividingWall) {
        const int half = static_cast<int>(board.bottles.size()) / 2;
        if ((move.source < half) != (move.target < half)) return false;
    }
    return true;
}

int MoveAmount(const Board& board, const Move& move) {
    const BoardBottle& s = At(board, move.source);
    const BoardBottle& t = At(board, move.target);
    const WaterLayer& giving = move.isTap ? s.layers.front() : s.layers.back();
    const float amount = std::min(RoundHalfEven(giving.Amount), kMaxAmount - TotalAmount(t));
    return static_cast<int>(RoundHalfEven(amount));
}

void ApplyMove(Board& board, const Move& move) {
    const int amount = MoveAmount(board, move);
    BoardBottle& s = At(board, move.source);
    BoardBottle& t = At(board, move.target);
    auto& giving = move.isTap ? s.layers.front() : s.layers.back();
    const int colour = giving.ColorIndex;
    giving.Amount -= static_cast<float>(amount);
    if (giving.Amount <= 0.5f) {
        if (move.isTap) s.layers.erase(s.layers.begin());
        else s.layers.pop_back();
    }
    if (t.layers.empty() || t.layers.back().ColorIndex != colour) t.layers.emplace_back(0.0f, colour);
    t.layers.back().Amount += static_cast<float>(amount);
}

std::vector<Move> LegalMoves(const Board& board) {
    std::vector<Move> moves;
    const int n = static_cast<int>(board.bottles.size());
    for (int s = 0; s < n; ++s)
        for (int t = 0; t < n; ++t)
            if (IsLegal(board, {s, t, false})) moves.push_back({s, t, false});
    for (int s = 0; s < n; ++s)
        if (auto t = TapTarget(board, s); t && IsLegal(board, {s, *t, true})) moves.push_back({s, *t, true});
    return moves;
}

ReplayResult Replay(const Board& start, const std::vector<Move>& moves) {
    ReplayResult result;
    result.finalBoard = start;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!IsLegal(result.finalBoard, moves[i])) {
            result.legal = false;
            result.failedMove = static_cast<int>(i);
            return result;
        }
        result.amounts.push_back(MoveAmount(result.finalBoard, moves[i]));
        ApplyMove(result.finalBoard, moves[i]);
    }
    result.solved = IsSolved(result.finalBoard);
    return result;
}

}  // namespace WaterPuzzle::Solver
