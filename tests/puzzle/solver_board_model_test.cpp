// The plain board rules the solver is held to: pour amounts, refusals, the wall, taps, locks and
// finished bottles, and the replay of move lists.
#include <gtest/gtest.h>

#include "puzzle/solver/BoardModel.h"
#include "tests/puzzle/SolverTestBoards.h"

using namespace WaterPuzzle;
using namespace WaterPuzzle::Solver;

namespace {

using namespace solvertest;

// Two rows of four: bottles 0 to 3 above, 4 to 7 below. The tap at 2 stands over bottle 6, whose
// green matches the tap bottle's bottom layer. Bottles 1 and 3 share blue for a pour within the
// upper row, and 5 is an empty target in the lower one.
Board Eight(bool wall) {
    Board board;
    board.hasDividingWall = wall;
    board.bottles = {Bottle({{R, 1}}), Bottle({{B, 1}}), Bottle({{G, 2}, {Y, 1}}, BottleType::Tap), Bottle({{B, 1}}),
                     Bottle({}), Bottle({}), Bottle({{G, 1}}), Bottle({})};
    return board;
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. std::round would turn 2.5 into 3,
// so it cannot stand in for this function.
TEST(BoardModelTest, RoundsHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(RoundHalfEven(2.97f), 3.0f);
    EXPECT_EQ(RoundHalfEven(0.49f), 0.0f);
    EXPECT_EQ(RoundHalfEven(1.51f), 2.0f);
}

TEST(BoardModelTest, PourMovesAsMuchAsFits) {
    Board board;
    // Layers are listed from the bottom up, so red is on top of the first bottle. The second
    // bottle holds 2 of 4 units, so 2 of the 3 red units fit.
    board.bottles = {Bottle({{B, 1}, {R, 3}}), Bottle({{R, 2}}), Bottle({{G, 1}, {R, 1}})};
    const Move move{0, 1, false};
    // A move is source, target and whether it goes through the tap.
    ASSERT_TRUE(IsLegal(board, move));
    EXPECT_EQ(MoveAmount(board, move), 2);
    ApplyMove(board, move);
    EXPECT_EQ(board.bottles[0].layers, (std::vector<WaterLayer>{{1, B}, {1, R}}));  // the giver keeps 1 red
    EXPECT_EQ(board.bottles[1].layers, (std::vector<WaterLayer>{{4, R}}));
    EXPECT_TRUE(IsDone(board.bottles[1]));
    // The last red joins the red of the third bottle: two layers, not done.
    ApplyMove(board, {0, 2, false});
    // The target now holds 1 + 2 = 3 of 4 units, so it is neither full nor of one colour.
    EXPECT_EQ(board.bottles[2].layers, (std::vector<WaterLayer>{{1, G}, {2, R}}));
    EXPECT_FALSE(IsFull(board.bottles[2]));
    EXPECT_FALSE(IsDone(board.bottles[2]));
}

TEST(BoardModelTest, LayersLeftByTimedFlowsPourRounded) {
    Board board;
    // Pours that run over time leave amounts slightly off whole units. 2.97 must pour as 3, or the
    // remainders would pile up as thin layers that block the colour below.
    board.bottles = {Bottle({{B, 1.03f}, {R, 2.97f}}), Bottle({})};
    EXPECT_EQ(MoveAmount(board, {0, 1, false}), 3);
    ApplyMove(board, {0, 1, false});
    ASSERT_EQ(board.bottles[0].layers.size(), 1u);  // the -0.03 rest of the red layer is gone
    EXPECT_EQ(board.bottles[0].layers[0].ColorIndex, B);
    EXPECT_EQ(board.bottles[1].layers, (std::vector<WaterLayer>{{3, R}}));
}

TEST(BoardModelTest, RefusesFullTargetsWrongColoursAndSelf) {
    Board board;
    // Each bottle sets up one refusal: the second is full with 2 + 2 units, the third has room but
    // blue on top, and the fourth is empty.
    board.bottles = {Bottle({{R, 1}}), Bottle({{B, 2}, {G, 2}}), Bottle({{G, 1}, {B, 1}}), Bottle({})};
    EXPECT_FALSE(IsLegal(board, {0, 1, false}));  // full
    EXPECT_FALSE(IsLegal(board, {0, 2, false}));  // blue on top
    // Colour and room would both allow this pour, so it takes a separate check of source against
    // target to refuse it.
    EXPECT_FALSE(IsLegal(board, {0, 0, false}));
    EXPECT_FALSE(IsLegal(board, {3, 0, false}));  // nothing to pour
    EXPECT_TRUE(IsLegal(board, {0, 3, false}));
    // An index past the last bottle must be refused before it is used to read the board.
    EXPECT_FALSE(IsLegal(board, {0, 9, false}));
}

TEST(BoardModelTest, WallStopsOrdinaryPoursBetweenRows) {
    const Board walled = Eight(true);
    // Blue from the upper row into an empty bottle of the lower row: nothing but the wall is in
    // the way, as the last check shows by allowing the same pour without it.
    EXPECT_FALSE(IsLegal(walled, {1, 5, false}));
    // The wall leaves pours within a row alone, here in the upper row and next in the lower one.
    EXPECT_TRUE(IsLegal(walled, {1, 3, false}));
    EXPECT_TRUE(IsLegal(walled, {6, 5, false}));
    EXPECT_TRUE(IsLegal(Eight(false), {1, 5, false}));
}

TEST(BoardModelTest, TapPoursTheBottomLayerIntoTheBottleBelow) {
    Board board = Eight(true);
    // A tap pours half the bottle count further on: 2 + 8 / 2 = 6.
    ASSERT_EQ(TapTarget(board, 2), 6);
    EXPECT_FALSE(TapTarget(board, 1).has_value());  // no tap
    EXPECT_FALSE(IsLegal(board, {2, 5, true}));     // only straight down
    const Move tap{2, 6, true};
    ASSERT_TRUE(IsLegal(board, tap));
    // A tap takes the bottom layer, green with 2 units, and not the yellow on top. Bottle 6 holds
    // 1 of 4, so both units fit.
    EXPECT_EQ(MoveAmount(board, tap), 2);
    ApplyMove(board, tap);
    // Taking the bottom layer away lets yellow sink to the bottom, which makes it the next layer
    // the tap would pour.
    EXPECT_EQ(board.bottles[2].layers, (std::vector<WaterLayer>{{1, Y}}));
    EXPECT_EQ(board.bottles[6].layers, (std::vector<WaterLayer>{{3, G}}));
    // Now the bottom colour (yellow) differs from the top below (green).
    EXPECT_FALSE(IsLegal(board, tap));
}

TEST(BoardModelTest, LockedBottlesTakeNoTouchButTapsStillFeedThem) {
    Board board;
    board.hasDividingWall = true;
    // With six bottles the tap at 0 stands over the locked bottle 3. Bottle 1 is locked as well
    // and has red with room left, so the pour from 0 to 1 fails on the lock and not on colour or
    // space.
    board.bottles = {Bottle({{R, 2}}, BottleType::Tap), Bottle({{R, 1}}, BottleType::Lock), Bottle({}),
                     Bottle({{R, 1}}, BottleType::Lock), Bottle({}), Bottle({})};
    EXPECT_FALSE(IsLegal(board, {1, 2, false}));
    EXPECT_FALSE(IsLegal(board, {0, 1, false}));
    EXPECT_FALSE(IsLegal(board, {2, 1, false}));
    // The tap test has no lock test: water from above reaches a locked bottle.
    EXPECT_TRUE(IsLegal(board, {0, 3, true}));
}

TEST(BoardModelTest, FinishedBottlesIgnoreTouchesAndAFinishedTapDoesNotTap) {
    Board board;
    // Four bottles make rows of two, so the tap of bottle 0 points at the empty bottle 2. Both
    // kinds of move would have room there and fail because bottle 0 is finished.
    board.bottles = {Bottle({{R, 4}}, BottleType::Tap), Bottle({{B, 1}}), Bottle({}), Bottle({})};
    EXPECT_TRUE(IsDone(board.bottles[0]));
    EXPECT_FALSE(IsLegal(board, {0, 2, false}));
    EXPECT_FALSE(IsLegal(board, {0, 2, true}));
    EXPECT_TRUE(IsDone(board.bottles[2]));
    EXPECT_TRUE(IsLegal(board, {1, 2, false}));  // an empty bottle is done but takes water
}

TEST(BoardModelTest, ReplayStopsAtTheFirstIllegalMove) {
    Board board;
    board.bottles = {Bottle({{R, 2}}), Bottle({{R, 2}})};
    // 2 + 2 red fill one bottle and empty the other, and both count as done, so the board is
    // solved.
    const auto ok = Replay(board, {{0, 1, false}});
    EXPECT_TRUE(ok.legal);
    EXPECT_TRUE(ok.solved);
    EXPECT_EQ(ok.amounts, (std::vector<int>{2}));
    const auto bad = Replay(board, {{0, 1, false}, {0, 1, false}});
    EXPECT_FALSE(bad.legal);
    // failedMove counts from zero. The first pour leaves bottle 0 empty and bottle 1 full, so the
    // repeat at index 1 is the illegal one.
    EXPECT_EQ(bad.failedMove, 1);
    EXPECT_FALSE(bad.solved);
}

TEST(BoardModelTest, BoardFromLevelReversesLayersAndAddsEmpties) {
    LevelData level;
    level.FullBottleCount = 1;
    level.EmptyBottleCount = 2;
    level.hasDividingWall = false;
    // Level data lists a bottle from the top down while a board stores it from the bottom up: 1
    // blue over 3 red becomes red 3, then blue 1.
    level.BottleData = {{{WaterLayer(1, B), WaterLayer(3, R)}, BottleType::Tap}, {{WaterLayer(4, G)}, BottleType::Lock}};
    const Board board = BoardFromLevel(level);
    // The size is FullBottleCount plus EmptyBottleCount, 1 + 2 = 3, whatever the length of
    // BottleData.
    ASSERT_EQ(board.bottles.size(), 3u);  // the second entry is past FullBottleCount
    EXPECT_EQ(board.bottles[0].layers, (std::vector<WaterLayer>{{3, R}, {1, B}}));
    EXPECT_EQ(board.bottles[0].type, BottleType::Tap);
    EXPECT_TRUE(board.bottles[1].layers.empty());
    // The lock of the ignored second entry must not carry over to the empty bottle that takes its
    // place.
    EXPECT_EQ(board.bottles[1].type, BottleType::Normal);
}
