/*
 * Packs a board into the codes and tables a search works on, and refuses boards that do not fit
 * the packed form or can be shown to have no solution. The constructor's steps build on each
 * other: colours get slot values, taps find their targets, locked bottles that cannot change drop
 * out, colour totals are checked, and interchangeable bottles are grouped. IsGoal, LowerBound and
 * Key then read those tables for a given state without changing them, so they need a constructor
 * run that passed every check.
 */
#include "puzzle/solver/SearchProblem.h"

#include <algorithm>
#include <map>

#include "puzzle/solver/BoardModel.h"

namespace WaterPuzzle::Solver {

// Each failed check calls Fail and returns at once, leaving the later tables unfilled. With
// allowTaps false no tap target is recorded, so tap bottles are treated as ordinary ones.
SearchProblem::SearchProblem(const Board& board, bool allowTaps) {
    n_ = static_cast<int>(board.bottles.size());
    wall_ = board.hasDividingWall;
    // Checked first because the per-bottle arrays have room for kMaxSearchBottles entries.
    if (n_ > kMaxSearchBottles) {
        Fail(BuildStatus::Invalid, "board of " + std::to_string(n_) + " bottles, the solver handles at most " +
                                       std::to_string(kMaxSearchBottles));
        return;
    }
    tapTarget_.fill(-1);
    single_.fill(-1);

    // Colours get slot values 1..15 in order of first appearance.
    std::map<int, unsigned> slotOf;
    std::array<int, 16> unitsOf{};
    for (int i = 0; i < n_; ++i) {
        const BoardBottle& bottle = board.bottles[static_cast<std::size_t>(i)];
        int units = 0;
        BottleCode code = 0;
        for (const WaterLayer& layer : bottle.layers) {
            const int amount = static_cast<int>(RoundHalfEven(layer.Amount));
            // An amount of 0.5 rounds to 0, so its layer is dropped before its colour can take a
            // slot value.
            if (amount <= 0) continue;
            if (units + amount > kSlots) {
                Fail(BuildStatus::Invalid, "bottle " + std::to_string(i) + " holds more than 4 units");
                return;
            }
            // A colour seen before keeps its value; a new one gets the next number.
            auto [it, added] = slotOf.emplace(layer.ColorIndex, static_cast<unsigned>(slotOf.size() + 1));
            // A value of 16 would not fit in four bits and would spill into the next slot.
            if (it->second > 15) {
                Fail(BuildStatus::Invalid, "more than 15 colours on the board");
                return;
            }
            // Two units of colour 1 and then one of colour 2 give 0x0011 and 0x0200, together
            // 0x0211.
            code = static_cast<BottleCode>(code | Fill(it->second, amount, units));
            units += amount;
        }
        start_.codes[static_cast<std::size_t>(i)] = code;
    }

    if (allowTaps) {
        for (int i = 0; i < n_; ++i) {
            if (board.bottles[static_cast<std::size_t>(i)].type != BottleType::Tap) continue;
            const auto target = TapTarget(board, i);
            if (!target) {
                Fail(BuildStatus::Invalid, "tap bottle " + std::to_string(i) + " has no bottle below it");
                return;
            }
            tapTarget_[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(*target);
        }
    }
    std::array<bool, kMaxSearchBottles> isTapTarget{};
    for (int i = 0; i < n_; ++i)
        if (tapTarget_[static_cast<std::size_t>(i)] >= 0) isTapTarget[static_cast<std::size_t>(tapTarget_[static_cast<std::size_t>(i)])] = true;

    // A locked bottle that no tap feeds never changes: it must already be done, and the search
    // can leave it out.
    for (int i = 0; i < n_; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const bool locked = board.bottles[ui].type == BottleType::Lock;
        if (locked && !isTapTarget[ui]) {
            if (!Info(start_.codes[ui]).done) {
                Fail(BuildStatus::Unsolvable, "locked bottle " + std::to_string(i) + " is not finished and can never change");
                return;
            }
            continue;
        }
        active_.push_back(static_cast<std::uint8_t>(i));
        // A locked bottle fed by a tap stays active because its content changes, but it never
        // pours.
        if (!locked) pourers_.push_back(static_cast<std::uint8_t>(i));
        if (tapTarget_[ui] >= 0) taps_.push_back(static_cast<std::uint8_t>(i));
        // With a wall and 10 bottles, 0 to 4 are row 0 and 5 to 9 row 1; without a wall all are
        // row 0 and can be swapped freely.
        row_[ui] = static_cast<std::uint8_t>(wall_ && i >= n_ / 2 ? 1 : 0);
    }

    // Every colour must fill whole bottles.
    for (std::uint8_t i : active_) {
        // Locked bottles left out above are empty or full of one colour, so skipping them does not
        // alter the remainder by 4 tested below.
        BottleCode code = start_.codes[i];
        for (int k = 0; k < kSlots; ++k, code = static_cast<BottleCode>(code >> 4))
            if (code & 0xF) ++unitsOf[code & 0xF];
    }
    for (const auto& [colour, slot] : slotOf) {
        if (unitsOf[slot] % kSlots != 0) {
            Fail(BuildStatus::Unsolvable, "colour " + std::to_string(colour) + " has " + std::to_string(unitsOf[slot]) +
                                              " units, not a multiple of 4");
            return;
        }
        // Eight units of a colour end as two full bottles, thus two final layers. Only active
        // bottles count here, matching the layers LowerBound adds up.
        finalRuns_[slot] = static_cast<std::uint8_t>(unitsOf[slot] / kSlots);
        finalRunTotal_ += finalRuns_[slot];
    }

    // Symmetry: free bottles of one row are interchangeable; so are whole tap columns whose lower
    // bottles are of one type.
    std::map<int, int> singleClass;
    std::map<int, int> pairClass;
    for (std::uint8_t i : active_) {
        // Every active bottle reaches the key through one of these groups: a tap bottle brings its
        // lower bottle along as a pair, and those without a tap link stand alone.
        if (tapTarget_[i] >= 0) {
            const auto lower = static_cast<std::size_t>(tapTarget_[i]);
            const int type = static_cast<int>(board.bottles[lower].type);
            auto [it, added] = pairClass.emplace(type, static_cast<int>(pairGroups_.size()));
            if (added) pairGroups_.emplace_back();
            pairGroups_[static_cast<std::size_t>(it->second)].push_back({i, static_cast<std::uint8_t>(lower)});
        } else if (!isTapTarget[i]) {
            auto [it, added] = singleClass.emplace(row_[i], static_cast<int>(singleGroups_.size()));
            if (added) singleGroups_.emplace_back();
            singleGroups_[static_cast<std::size_t>(it->second)].push_back(i);
            single_[i] = static_cast<std::int8_t>(it->second);
        }
    }
    // Without taps a colour can only come to rest on a bottom by being poured into an empty bottle.
    bottomBound_ = taps_.empty();
}

// Bottles outside active_ need no look, as the constructor accepted them only when done.
bool SearchProblem::IsGoal(const PackedState& state) const {
    for (std::uint8_t i : active_)
        if (!Info(state.codes[i]).done) return false;
    return true;
}

// Never more than the moves still needed. Two bottles of 0x2121 and an empty one have 8 layers and
// should end with 2, which gives 6; without taps, colour 2 lies at no bottom and adds 1, making 7.
int SearchProblem::LowerBound(const PackedState& state) const {
    // Every move joins at most one layer onto another, and at the end each colour is one layer
    // per bottle it fills.
    int runs = 0;
    std::array<std::uint8_t, 16> bottoms{};
    for (std::uint8_t i : active_) {
        const BottleInfo& info = Info(state.codes[i]);
        runs += info.runs;
        // Empty bottles are counted under 0, which the loop over colours below skips.
        ++bottoms[info.bottom];
    }
    int bound = runs - finalRunTotal_;
    if (bottomBound_) {
        // A colour needs a pour into an empty bottle for each bottle it fills beyond those it
        // already lies at the bottom of; such pours join nothing.
        for (int c = 1; c < 16; ++c)
            if (finalRuns_[static_cast<std::size_t>(c)] > bottoms[static_cast<std::size_t>(c)])
                bound += finalRuns_[static_cast<std::size_t>(c)] - bottoms[static_cast<std::size_t>(c)];
    }
    return bound;
}

namespace {

// Sorts ascending in place; a count of 0 or 1 leaves the values alone.
template <typename T>
void InsertionSort(T* values, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        T v = values[i];
        std::size_t j = i;
        while (j > 0 && values[j - 1] > v) {
            values[j] = values[j - 1];
            --j;
        }
        values[j] = v;
    }
}

}  // namespace

// Gives states that differ only by swapping interchangeable bottles the same key, by sorting the
// codes within each group. The groups are visited in a fixed order, so a position in the key
// always belongs to the same group.
StateKey SearchProblem::Key(const PackedState& state) const {
    StateKey key{};
    unsigned slot = 0;
    auto put = [&](std::uint64_t code) {
        // Four codes share a 64-bit word: slot 5 goes to word 1, shifted by 16. The OR relies on
        // the key starting at zero.
        key[slot >> 2] |= code << (16 * (slot & 3));
        ++slot;
    };
    for (const auto& group : singleGroups_) {
        std::array<BottleCode, kMaxSearchBottles> codes;
        for (std::size_t k = 0; k < group.size(); ++k) codes[k] = state.codes[group[k]];
        InsertionSort(codes.data(), group.size());
        for (std::size_t k = 0; k < group.size(); ++k) put(codes[k]);
    }
    for (const auto& group : pairGroups_) {
        std::array<std::uint32_t, kMaxSearchBottles> pairs;
        for (std::size_t k = 0; k < group.size(); ++k)
            pairs[k] = (static_cast<std::uint32_t>(state.codes[group[k][0]]) << 16) | state.codes[group[k][1]];
        // With the upper code in the high half and the lower in the low half, sorting moves whole
        // columns and never separates a tap bottle from the one it feeds.
        InsertionSort(pairs.data(), group.size());
        for (std::size_t k = 0; k < group.size(); ++k) {
            put(pairs[k] >> 16);
            put(pairs[k] & 0xFFFFu);
        }
    }
    return key;
}

}  // namespace WaterPuzzle::Solver
