#pragma once
// Scrambled arrangements from solved bottles by random reverse moves, turned into layer lists of
// the prototype's puzzle asset. Nothing in the game's flow calls it; the prototype scene shows
// what it makes.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "prototype/PuzzleDatabase1.h"

namespace WaterPuzzle1 {

class PuzzleGenerator : public engine::Component {
public:
    struct Bottle {
        std::array<int, 4> layers{-1, -1, -1, -1};  // colour numbers, bottom first; -1 empty
        int count = 0;
    };

    // Colour numbers 0..6, so at most this many filled bottles.
    static constexpr int kColorCount = 7;
    // One unit of the generator as an amount of the prototype's water.
    static constexpr float kUnitAmount = 0.5f;
    // The scramble stops by itself only when no bottle can give or none can take, and it can
    // turn forever (a bottle may be picked to give to itself); it stops after this many moves.
    static constexpr int kMaxScrambleMoves = 1000;

    // Builds one arrangement of fullCount filled and emptyCount empty bottles and stores it as
    // the bottle list of into. False (logged, into untouched) for counts out of range.
    static bool Generate(int fullCount, int emptyCount, PuzzleData& into);

    static bool CanSplit(const Bottle& bottle);
    static bool CanAccept(const Bottle& bottle);
    // One unit from the top of from onto to; nothing when they are the same bottle.
    static void MoveUnit(Bottle& from, Bottle& to);
    // Runs of equal units become layers of run length x kUnitAmount, bottom run first.
    static BottleData Convert(const Bottle& bottle);
    static engine::Color ColorOf(int colorNumber);

    // The steps of Generate, for tests: solved bottles, the bounded scramble (returns the moves
    // made), the refill of the filled bottles from the empty ones.
    static std::vector<Bottle> SolvedBottles(int fullCount, int emptyCount);
    static int Scramble(std::vector<Bottle>& bottles);
    static void Refill(std::vector<Bottle>& bottles, int fullCount);
};

}  // namespace WaterPuzzle1
