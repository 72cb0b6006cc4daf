#pragma once
// A board packed for the search: one 16-bit code per bottle, the bottles that never change left
// out, and the symmetry classes of bottles that can swap places without changing the puzzle.
// Move generation and the lower bound on remaining moves work on this form.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/solver/BottleCode.h"
#include "puzzle/solver/SolverTypes.h"
#include "puzzle/solver/StateTable.h"

namespace WaterPuzzle::Solver {

inline constexpr int kMaxSearchBottles = 14;

struct PackedState {
    std::array<BottleCode, kMaxSearchBottles> codes{};
};

// A move of the packed board with the units it pours.
struct PackedMove {
    std::uint8_t source = 0;
    std::uint8_t target = 0;
    bool isTap = false;
    std::uint8_t amount = 0;
};

class SearchProblem {
public:
    enum class BuildStatus { Ready, Unsolvable, Invalid };

    // Packs the board; status and message say why a board cannot be searched.
    SearchProblem(const Board& board, bool allowTaps);

    BuildStatus status() const { return status_; }
    const std::string& message() const { return message_; }
    const PackedState& start() const { return start_; }

    bool IsGoal(const PackedState& state) const;
    // Admissible and consistent lower bound on the moves still needed.
    int LowerBound(const PackedState& state) const;
    // Folded form: equal for boards that differ only by swapping interchangeable bottles.
    StateKey Key(const PackedState& state) const;

    // Calls emit(move, child) for every useful legal move. Moves that give a board equal (after
    // folding) to another child, or that undo `last`, are left out.
    template <typename Emit>
    void Expand(const PackedState& state, const PackedMove* last, Emit&& emit) const;

private:
    void Fail(BuildStatus status, std::string message) {
        status_ = status;
        message_ = std::move(message);
    }

    BuildStatus status_ = BuildStatus::Ready;
    std::string message_;
    int n_ = 0;
    bool wall_ = false;
    PackedState start_;
    std::vector<std::uint8_t> active_;      // bottles that can change
    std::vector<std::uint8_t> pourers_;     // active bottles that take touches (not locked)
    std::vector<std::uint8_t> taps_;        // tap bottles, with tapTarget_ below them
    std::array<std::int8_t, kMaxSearchBottles> tapTarget_{};
    std::array<std::uint8_t, kMaxSearchBottles> row_{};    // 0 upper, 1 lower (walled boards only)
    std::array<std::int8_t, kMaxSearchBottles> single_{};  // class of a free bottle, -1 otherwise
    std::vector<std::vector<std::uint8_t>> singleGroups_;
    std::vector<std::vector<std::array<std::uint8_t, 2>>> pairGroups_;  // tap columns
    std::array<std::uint8_t, 16> finalRuns_{};  // bottles each colour (slot value) fills at the end
    int finalRunTotal_ = 0;
    bool bottomBound_ = false;
};

template <typename Emit>
void SearchProblem::Expand(const PackedState& state, const PackedMove* last, Emit&& emit) const {
    const int half = n_ / 2;
    for (std::uint8_t s : pourers_) {
        const BottleCode sc = state.codes[s];
        const BottleInfo& si = Info(sc);
        if (si.count == 0 || si.done) continue;
        std::uint32_t emptyClassesTried = 0;
        for (std::uint8_t t : pourers_) {
            if (t == s) continue;
            if (wall_ && (s < half) != (t < half)) continue;
            const BottleCode tc = state.codes[t];
            const BottleInfo& ti = Info(tc);
            if (ti.count == kSlots) continue;
            int amount;
            if (ti.count == 0) {
                // All empty free bottles of one class are alike: try one of them only. A bottle of
                // a single layer moved into an alike empty bottle is the same board.
                if (single_[t] >= 0) {
                    const std::uint32_t bit = 1u << single_[t];
                    if (emptyClassesTried & bit) continue;
                    emptyClassesTried |= bit;
                    if (si.runs == 1 && single_[s] == single_[t]) continue;
                }
                amount = si.topRun;
            } else {
                if (ti.top != si.top) continue;
                amount = si.topRun < kSlots - ti.count ? si.topRun : kSlots - ti.count;
            }
            if (last && !last->isTap && last->source == t && last->target == s && last->amount == amount) continue;
            PackedState child = state;
            child.codes[s] = DropTop(sc, si.count, amount);
            child.codes[t] = static_cast<BottleCode>(tc | Fill(si.top, amount, ti.count));
            emit(PackedMove{s, t, false, static_cast<std::uint8_t>(amount)}, child);
        }
    }
    for (std::uint8_t s : taps_) {
        const BottleCode sc = state.codes[s];
        const BottleInfo& si = Info(sc);
        if (si.count == 0 || si.done) continue;
        const std::uint8_t t = static_cast<std::uint8_t>(tapTarget_[s]);
        const BottleCode tc = state.codes[t];
        const BottleInfo& ti = Info(tc);
        if (ti.count == kSlots || (ti.count != 0 && ti.top != si.bottom)) continue;
        const int amount = si.bottomRun < kSlots - ti.count ? si.bottomRun : kSlots - ti.count;
        PackedState child = state;
        child.codes[s] = DropBottom(sc, amount);
        child.codes[t] = static_cast<BottleCode>(tc | Fill(si.bottom, amount, ti.count));
        emit(PackedMove{s, t, true, static_cast<std::uint8_t>(amount)}, child);
    }
}

}  // namespace WaterPuzzle::Solver
