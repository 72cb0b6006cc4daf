// The prototype's puzzle generator: its tests of a bottle, the random pick, the bounded scramble
// and the arrangements it stores into the puzzle asset.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "prototype/Ext.h"
#include "prototype/PuzzleGenerator.h"

using WaterPuzzle1::PuzzleGenerator;
using Bottle = PuzzleGenerator::Bottle;

namespace {

// Bottles are built from short lists of colour numbers, bottom first, and put through each step of
// the generator: the tests for giving and taking a unit, the move itself, the scramble and the
// conversion to coloured layers. Generate is then checked as a whole, by adding up the water in
// its arrangements. A list may hold at most four units, the capacity of a bottle. Tests that
// depend on random picks set the seed first, so they repeat exactly.
Bottle Of(std::vector<int> slots) {
    Bottle b;
    for (std::size_t i = 0; i < slots.size(); ++i) b.layers[i] = slots[i];
    b.count = static_cast<int>(slots.size());
    return b;
}

TEST(PuzzleGenerator, SplitAndAcceptRules) {
    struct Case {
        std::vector<int> slots;
        bool split, accept;
    };
    // {2, 5, 5} and {1, 1, 3} each hold one equal pair, but only the first can split, because the
    // pair has to be the top two units. Accepting is refused in two ways: by a full bottle, and by
    // two equal neighbouring pairs, which {1, 1, 1} has with only three units.
    const Case cases[] = {
        {{}, false, true},
        {{4}, false, true},
        {{2, 5, 5}, true, true},      // one equal pair
        {{5, 2}, false, true},
        {{1, 1, 3, 3}, true, false},  // full
        {{1, 1, 3}, false, true},
        {{1, 1, 1}, true, false},     // two equal pairs
        {{0, 1, 0}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PuzzleGenerator::CanSplit(Of(c.slots)), c.split) << ::testing::PrintToString(c.slots);
        EXPECT_EQ(PuzzleGenerator::CanAccept(Of(c.slots)), c.accept) << ::testing::PrintToString(c.slots);
    }
}

TEST(PuzzleGenerator, RunsOfUnitsBecomeLayersBottomFirst) {
    // Each unit is worth 0.5, so the run 0, 0 gives 1.0. The last 0 stays a layer of its own, as
    // the 3 parts it from the others of its colour.
    WaterPuzzle1::BottleData d = PuzzleGenerator::Convert(Of({0, 0, 3, 0}));
    ASSERT_EQ(d.WaterLayers.size(), 3u);
    EXPECT_FLOAT_EQ(d.WaterLayers[0].Amount, 1.0f);
    EXPECT_EQ(d.WaterLayers[0].ColorIndex, engine::Color(0, 0, 1, 1));  // blue
    EXPECT_FLOAT_EQ(d.WaterLayers[1].Amount, 0.5f);
    EXPECT_EQ(d.WaterLayers[1].ColorIndex, engine::Color(0, 1, 1, 1));  // cyan
    EXPECT_FLOAT_EQ(d.WaterLayers[2].Amount, 0.5f);
    EXPECT_EQ(d.WaterLayers[2].ColorIndex, engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(PuzzleGenerator::Convert(Of({})).WaterLayers.empty());
}

TEST(PuzzleGenerator, MovingAUnitTakesTheTopAndLeavesASelfMoveAlone) {
    Bottle a = Of({1, 2}), b = Of({3});
    PuzzleGenerator::MoveUnit(a, b);
    EXPECT_EQ(a.count, 1);
    // A vacated slot goes back to -1, since 0 is a real colour.
    EXPECT_EQ(a.layers[1], -1);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.layers[1], 2);
    // A move onto the same bottle must change neither the count nor the slots; the scramble can
    // pick one bottle for both ends.
    PuzzleGenerator::MoveUnit(b, b);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.layers[1], 2);
}

TEST(PuzzleGenerator, FindRandomPicksOnlyMatchesAndNeverTheFirstOfSeveral) {
    std::vector<int> none;
    EXPECT_EQ(WaterPuzzle1::Ext::FindRandom(none, [](int) { return true; }), nullptr);
    std::vector<int> values = {1, 2, 3, 4, 5};
    EXPECT_EQ(WaterPuzzle1::Ext::FindRandom(values, [](int v) { return v > 9; }), nullptr);
    // A single match is returned even though it is the first. The result points into the vector
    // itself, so the caller can change the element found.
    EXPECT_EQ(WaterPuzzle1::Ext::FindRandom(values, [](int v) { return v == 3; }), &values[2]);
    engine::Random::Seed(7);
    std::map<int, int> picked;
    for (int i = 0; i < 3000; ++i) ++picked[*WaterPuzzle1::Ext::FindRandom(values, [](int v) { return v % 2 == 1; })];
    // Matches 1, 3, 5: the first never, the others about half the time each.
    EXPECT_EQ(picked[1], 0);
    // An even split would give 1500 each. The bound of 1200 lies about eleven standard deviations
    // lower, so chance alone will hardly break it.
    EXPECT_GT(picked[3], 1200);
    EXPECT_GT(picked[5], 1200);
    EXPECT_EQ(picked[3] + picked[5], 3000);
}

TEST(PuzzleGenerator, ScrambleThatWouldTurnForeverStopsAtItsBound) {
    // One filled and one empty bottle come to 2 + 2, and from there the pick gives the second
    // bottle to itself every time.
    std::vector<Bottle> bottles = PuzzleGenerator::SolvedBottles(1, 1);
    // Scramble returns the number of moves made, so equality means that it ran up to its limit
    // instead of finding an end.
    EXPECT_EQ(PuzzleGenerator::Scramble(bottles), PuzzleGenerator::kMaxScrambleMoves);
    EXPECT_EQ(bottles[0].count + bottles[1].count, 4);
}

TEST(PuzzleGenerator, ArrangementsKeepEveryUnitAndFillTheFilledBottles) {
    for (std::uint32_t seed : {1u, 2u, 3u, 42u, 1000u}) {
        engine::Random::Seed(seed);
        WaterPuzzle1::PuzzleData data;
        // Five filled and two empty bottles, which gives the seven entries checked next.
        ASSERT_TRUE(PuzzleGenerator::Generate(5, 2, data));
        ASSERT_EQ(data.bottleDatas.size(), 7u);
        // Added up over all the bottles, so that a unit lost, doubled or recoloured during the
        // scramble shows up.
        std::map<int, float> amountPerColour;
        for (std::size_t j = 0; j < 7; ++j) {
            float total = 0;
            for (const auto& l : data.bottleDatas[j].WaterLayers) {
                total += l.Amount;
                for (int c = 0; c < 5; ++c)
                    if (l.ColorIndex == PuzzleGenerator::ColorOf(c)) amountPerColour[c] += l.Amount;
            }
            // Four units of 0.5 make a full bottle, so the scramble must end with the first five
            // full and the last two empty again.
            if (j < 5) EXPECT_FLOAT_EQ(total, 2.0f) << "seed " << seed << " bottle " << j;
            else EXPECT_TRUE(data.bottleDatas[j].WaterLayers.empty());
            // Neighbouring layers always differ in colour (runs were merged).
            const auto& ls = data.bottleDatas[j].WaterLayers;
            for (std::size_t k = 1; k < ls.size(); ++k) EXPECT_FALSE(ls[k].ColorIndex == ls[k - 1].ColorIndex);
        }
        // Each colour begins as one bottle of four units, so 4 * 0.5 = 2.0 must still be there,
        // however it is spread.
        for (int c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(amountPerColour[c], 2.0f) << "colour " << c;
    }
}

TEST(PuzzleGenerator, CountsOutOfRangeLeaveTheAssetAlone) {
    WaterPuzzle1::PuzzleData data;
    // Three placeholder entries, a size that no call below would produce, so a refused call that
    // still touched the data would show.
    data.bottleDatas.resize(3);
    EXPECT_FALSE(PuzzleGenerator::Generate(8, 1, data));  // seven colours only
    EXPECT_FALSE(PuzzleGenerator::Generate(2, -1, data));
    EXPECT_EQ(data.bottleDatas.size(), 3u);
    // No filled bottles is a valid request. It replaces the three old entries with two empty ones
    // rather than adding to them.
    EXPECT_TRUE(PuzzleGenerator::Generate(0, 2, data));
    EXPECT_EQ(data.bottleDatas.size(), 2u);
    EXPECT_TRUE(PuzzleGenerator::Generate(7, 0, data));  // nothing can take: stays solved
    // An untouched solved bottle holds a single colour, so its four units merge into one layer.
    EXPECT_EQ(data.bottleDatas[6].WaterLayers.size(), 1u);
}

}  // namespace
