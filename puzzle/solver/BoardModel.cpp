/*
 * Judges and carries out moves on an unpacked board by turning its bottles into BottleFacts and
 * asking the shared rules about them. IsLegal is the gate: MoveAmount and ApplyMove index bottles
 * and layers unchecked, so a move has to pass it first. The board passed in is the only state, and
 * Replay runs check, amount and apply in that order for each move.
 */
#include "puzzle/solver/BoardModel.h"

#include <algorithm>

namespace WaterPuzzle::Solver {

float RoundHalfEven(float value) { return Rules::RoundHalfEven(value); }

Board BoardFromLevel(const LevelData& level) {
    Board board;
    board.hasDividingWall = level.hasDividingWall;
    // A negative count would turn into a huge size in the cast below, so it becomes an empty
    // board.
    const int count = std::max(0, level.BottleCount());
    board.bottles.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Bottles past the filled count, or without a data entry, stay as resize made them.
        if (i >= level.FullBottleCount || static_cast<std::size_t>(i) >= level.BottleData.size()) continue;
        const auto& source = level.BottleData[static_cast<std::size_t>(i)];
        auto& bottle = board.bottles[static_cast<std::size_t>(i)];
        bottle.type = source.bottleType;
        // After the reversal back() is the surface layer an ordinary pour takes from and front()
        // the one a tap drains.
        bottle.layers.assign(source.WaterLayers.rbegin(), source.WaterLayers.rend());
    }
    return board;
}

namespace {

// The solver's bottles rest between moves: their booked total is what their layers hold.
Rules::BottleFacts Facts(const BoardBottle& bottle) {
    Rules::BottleFacts facts;
    facts.layers = bottle.layers;
    facts.total = Rules::LayerTotal(bottle.layers);
    facts.type = bottle.type;
    return facts;
}

std::vector<Rules::BottleFacts> Facts(const Board& board) {
    std::vector<Rules::BottleFacts> facts;
    facts.reserve(board.bottles.size());
    for (const BoardBottle& bottle : board.bottles) facts.push_back(Facts(bottle));
    return facts;
}

}  // namespace

float TotalAmount(const BoardBottle& bottle) { return Rules::LayerTotal(bottle.layers); }

bool IsEmpty(const BoardBottle& bottle) { return Rules::IsEmpty(Facts(bottle)); }
bool IsFull(const BoardBottle& bottle) { return Rules::IsFull(Facts(bottle)); }
bool IsDone(const BoardBottle& bottle) { return Rules::IsDone(Facts(bottle)); }

bool IsSolved(const Board& board) { return Rules::IsSolved(Facts(board)); }

std::optional<int> TapTarget(const Board& board, int source) {
    const int n = static_cast<int>(board.bottles.size());
    if (source < 0 || source >= n || board.bottles[static_cast<std::size_t>(source)].type != BottleType::Tap)
        return std::nullopt;
    const int target = Rules::TapTarget(source, n);
    // A bottle cannot be its own target: on a board of one, 0 + 1 / 2 gives 0 again.
    if (target < 0 || target == source) return std::nullopt;
    return target;
}

namespace {

const BoardBottle& At(const Board& board, int i) { return board.bottles[static_cast<std::size_t>(i)]; }
BoardBottle& At(Board& board, int i) { return board.bottles[static_cast<std::size_t>(i)]; }

bool InRange(const Board& board, int i) { return i >= 0 && i < static_cast<int>(board.bottles.size()); }

// Describes a touch that lands squarely on one bottle; a selected value of -1 means nothing is
// lifted.
Rules::Touch TouchOn(int bottle, int selected, bool onTap) {
    Rules::Touch touch;
    touch.touched = touch.touchedPlace = touch.touchedSide = bottle;
    touch.selected = touch.selectedSide = selected;
    touch.onTap = onTap;
    return touch;
}

}  // namespace

// A move is what the touches would do on the game's board: a pour is a touch on the giver with
// nothing lifted, then a touch on the target; a tap pour is one touch on the giver's tap.
bool IsLegal(const Board& board, const Move& move) {
    // The range check comes first because the bottle numbers are used as indexes further on.
    if (!InRange(board, move.source) || !InRange(board, move.target) || move.source == move.target) return false;
    const auto facts = Facts(board);
    if (move.isTap) {
        if (TapTarget(board, move.source) != move.target) return false;
        const auto d = Rules::DecideTouch(facts, board.hasDividingWall, TouchOn(move.source, -1, true));
        return d.result == Rules::TouchResult::TapPour && d.target == move.target;
    }
    // The giver must first accept being lifted; a pour that the target would take is still illegal
    // if this touch does not select.
    const auto lift = Rules::DecideTouch(facts, board.hasDividingWall, TouchOn(move.source, -1, false));
    if (lift.result != Rules::TouchResult::Select) return false;
    const auto pour = Rules::DecideTouch(facts, board.hasDividingWall, TouchOn(move.target, move.source, false));
    return pour.result == Rules::TouchResult::Pour;
}

int MoveAmount(const Board& board, const Move& move) {
    // The pour is rounded before the cast, which would otherwise cut 2.99 down to 2.
    const float amount = Rules::PourAmount(Facts(At(board, move.source)), Facts(At(board, move.target)), move.isTap);
    return static_cast<int>(RoundHalfEven(amount));
}

void ApplyMove(Board& board, const Move& move) {
    // The amount depends on both bottles, so it is worked out before either changes.
    const int amount = MoveAmount(board, move);
    BoardBottle& s = At(board, move.source);
    BoardBottle& t = At(board, move.target);
    auto& giving = move.isTap ? s.layers.front() : s.layers.back();
    // The colour is copied out now because the reference to the giving layer dangles once that
    // layer is removed below.
    const int colour = giving.ColorIndex;
    giving.Amount -= static_cast<float>(amount);
    // A remainder up to kDrainedLayer counts as gone, so a tiny fraction left by rounding does not
    // stay behind as a layer.
    if (giving.Amount <= Rules::kDrainedLayer) {
        if (move.isTap) s.layers.erase(s.layers.begin());
        else s.layers.pop_back();
    }
    // This call has to leave a layer of the given colour at the back of the target, since the next
    // line adds the whole amount there.
    Rules::BookReceivingLayer(t.layers, colour);
    t.layers.back().Amount += static_cast<float>(amount);
}

std::vector<Move> LegalMoves(const Board& board) {
    std::vector<Move> moves;
    const int n = static_cast<int>(board.bottles.size());
    // Pairs with equal source and target are tried too; IsLegal turns them down.
    for (int s = 0; s < n; ++s)
        for (int t = 0; t < n; ++t)
            if (IsLegal(board, {s, t, false})) moves.push_back({s, t, false});
    for (int s = 0; s < n; ++s)
        if (auto t = TapTarget(board, s); t && IsLegal(board, {s, *t, true})) moves.push_back({s, *t, true});
    return moves;
}

// Stops at the first illegal move: finalBoard is then the board just before it, amounts has one
// entry per move made, and solved stays false even if that board is done. An empty list is legal
// and only reports whether the start is solved.
ReplayResult Replay(const Board& start, const std::vector<Move>& moves) {
    ReplayResult result;
    result.finalBoard = start;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!IsLegal(result.finalBoard, moves[i])) {
            result.legal = false;
            result.failedMove = static_cast<int>(i);
            return result;
        }
        // Read before ApplyMove, which changes the bottles the amount is computed from.
        result.amounts.push_back(MoveAmount(result.finalBoard, moves[i]));
        ApplyMove(result.finalBoard, moves[i]);
    }
    result.solved = IsSolved(result.finalBoard);
    return result;
}

}  // namespace WaterPuzzle::Solver
