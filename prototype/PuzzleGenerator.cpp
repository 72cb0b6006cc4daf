/*
 * Generates puzzles by working backwards from bottles of one colour each. Generate checks the
 * counts, builds the solved bottles, scatters single units at random, fills the first bottles up
 * again from the spare ones and converts the result into layers. The steps share one vector that
 * is never resized, so pointers to its bottles stay valid. Units are only moved, never created or
 * lost, and the refill relies on that.
 */
#include "prototype/PuzzleGenerator.h"

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "prototype/Ext.h"

namespace WaterPuzzle1 {

// The top two units must match, so the unit taken away leaves its own colour on top and could be
// poured back there.
bool PuzzleGenerator::CanSplit(const Bottle& b) {
    return b.count >= 2 && b.layers[static_cast<std::size_t>(b.count - 1)] == b.layers[static_cast<std::size_t>(b.count - 2)];
}

// Refuses a full bottle and one holding three units of one colour: {1,1,1} has 2 equal pairs and
// is refused, {1,1,2} has 1 and is accepted.
bool PuzzleGenerator::CanAccept(const Bottle& b) {
    if (b.count >= 4) return false;
    if (b.count < 2) return true;
    int pairs = 0;
    for (int i = 1; i < b.count; ++i)
        if (b.layers[static_cast<std::size_t>(i)] == b.layers[static_cast<std::size_t>(i - 1)]) ++pairs;
    return pairs < 2;
}

void PuzzleGenerator::MoveUnit(Bottle& from, Bottle& to) {
    if (&from == &to || from.count <= 0 || to.count >= 4) return;
    to.layers[static_cast<std::size_t>(to.count)] = from.layers[static_cast<std::size_t>(from.count - 1)];
    to.count += 1;
    from.count -= 1;
    // Keeps the rule that slots from count upwards hold -1.
    from.layers[static_cast<std::size_t>(from.count)] = -1;
}

engine::Color PuzzleGenerator::ColorOf(int n) {
    switch (n) {
    case 0: return {0, 0, 1, 1};                          // blue
    case 1: return {1, 0, 0, 1};                          // red
    case 2: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};  // yellow
    case 3: return {0, 1, 1, 1};                          // cyan
    case 4: return {0.5f, 0.5f, 0.5f, 1};                 // gray
    case 5: return {0, 1, 0, 1};                          // green
    // Colour 6 lands here, as would any number outside the cases; raising kColorCount without
    // adding a case would give two colours the same white.
    default: return {1, 1, 1, 1};                         // white
    }
}

// {0,1,1,1} gives two layers, 0.5 of blue and then 1.5 of red. Four units make at most four runs,
// hence the reserve.
BottleData PuzzleGenerator::Convert(const Bottle& b) {
    BottleData out;
    out.WaterLayers.reserve(4);
    int i = 0;
    while (i < b.count) {
        int colour = b.layers[static_cast<std::size_t>(i)];
        int run = 0;
        while (i < b.count && b.layers[static_cast<std::size_t>(i)] == colour) {
            ++run;
            ++i;
        }
        out.WaterLayers.push_back({static_cast<float>(run) * kUnitAmount, ColorOf(colour)});
    }
    return out;
}

std::vector<PuzzleGenerator::Bottle> PuzzleGenerator::SolvedBottles(int fullCount, int emptyCount) {
    std::vector<Bottle> bottles(static_cast<std::size_t>(fullCount + emptyCount));
    for (int i = 0; i < fullCount; ++i) bottles[static_cast<std::size_t>(i)] = {{i, i, i, i}, 4};
    return bottles;
}

// Source and target are drawn independently and may be the same bottle; MoveUnit then does
// nothing, but the turn still counts towards the limit. Without empty bottles nothing can accept a
// unit, so it returns 0 and the bottles stay solved.
int PuzzleGenerator::Scramble(std::vector<Bottle>& bottles) {
    int moves = 0;
    while (moves < kMaxScrambleMoves) {
        Bottle* s = Ext::FindRandom(bottles, CanSplit);
        if (!s) break;
        Bottle* d = Ext::FindRandom(bottles, CanAccept);
        if (!d) break;
        MoveUnit(*s, *d);
        ++moves;
    }
    return moves;
}

// There are 4 x fullCount units in all, exactly the room in the first fullCount bottles. Once
// those are full, the spares are therefore empty.
void PuzzleGenerator::Refill(std::vector<Bottle>& bottles, int fullCount) {
    std::span<Bottle> spares(bottles.data() + fullCount, bottles.size() - static_cast<std::size_t>(fullCount));
    for (int j = 0; j < fullCount; ++j) {
        Bottle& b = bottles[static_cast<std::size_t>(j)];
        while (b.count < 4) {
            Bottle* s = Ext::FindRandom(spares, [](const Bottle& x) { return x.count > 0; });
            if (!s) return;  // the units are all in place already
            MoveUnit(*s, b);
        }
    }
}

bool PuzzleGenerator::Generate(int fullCount, int emptyCount, PuzzleData& into) {
    // Tested before SolvedBottles, which converts the sum to an unsigned size; a negative count
    // could become an enormous one there.
    if (fullCount < 0 || emptyCount < 0 || fullCount > kColorCount) {
        engine::Log::Error("PuzzleGenerator Generate: " + std::to_string(fullCount) + " filled and " +
                           std::to_string(emptyCount) + " empty bottles; filled bottles must be 0 to " +
                           std::to_string(kColorCount) + " and empty ones 0 or more");
        return false;
    }
    std::vector<Bottle> bottles = SolvedBottles(fullCount, emptyCount);
    int moves = Scramble(bottles);
    // Reaching the limit is not a failure: the arrangement made so far is still used.
    if (moves >= kMaxScrambleMoves)
        engine::Log::Info("PuzzleGenerator Generate: scramble stopped after " + std::to_string(moves) + " moves");
    Refill(bottles, fullCount);
    into.bottleDatas.clear();
    // The bottles after the filled ones were drained by Refill, so they are stored as empty
    // entries without conversion.
    for (int j = 0; j < fullCount + emptyCount; ++j)
        into.bottleDatas.push_back(j < fullCount ? Convert(bottles[static_cast<std::size_t>(j)]) : BottleData{});
    return true;
}

}  // namespace WaterPuzzle1
