// Pours that overlap in time: touches while other pours fly, and boards left while water flows.
// Whatever the order, water is neither made nor lost and the board comes back to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "puzzle/BottleController.h"
#include "puzzle/BottlesManager.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;
using WaterPuzzle::BottleType;

namespace {

constexpr int R = 0, B = 1, G = 2;
// A timed flow may run one frame longer than booked: 1/60 s of 0.5 s per unit.
constexpr float kFrameShare = (1.0f / 60.0f) / 0.5f + 1e-4f;

class BoardRacesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Start(const WaterPuzzle::LevelData& level) {
        board.Start(MakeDatabase({level}), 0);
        start = BottlesManager::ColourTotals();
    }
    void ExpectWaterKept(int pours) {
        auto now = BottlesManager::ColourTotals();
        now.resize(start.size(), 0.0f);
        for (size_t c = 0; c < start.size(); ++c)
            EXPECT_NEAR(now[c], start[c], kFrameShare * static_cast<float>(pours) + 1e-3f) << "colour " << c;
        for (int i = 0; i < board.Count(); ++i) EXPECT_LE(board.Bottle(i)->DestTotalAmount, 4.01f) << "bottle " << i;
    }
    void ExpectAtRest() {
        EXPECT_EQ(BottleController::ActiveBottleCount, 0);
        EXPECT_TRUE(BottlesManager::IsAtRest());
        EXPECT_EQ(BottlesManager::SpoutPool->CountInUse(), 0) << "a stream is still on screen";
    }
    BoardHarness board;
    std::vector<float> start;
};

// Walled board of 4: tap bottle 0 drains into bottle 2 below it; 1 and 3 are its row mates.
WaterPuzzle::LevelData TapBoard() {
    return MakeLevel({{{{B, 2}, {R, 1}}, BottleType::Tap}, {{{R, 1}}}, {{{G, 1}, {B, 1}}}, {{{B, 1}}}}, 0, true);
}

struct TapRace {
    std::string name;
    std::vector<int> before;  // ordinary touches first (while they fly, the tap is touched)
    int framesBefore;
    bool tapPours;
};

TEST_F(BoardRacesTest, TapIntoOrOutOfABusyBottle) {
    const std::vector<TapRace> cases = {
        {"into a lifted bottle", {2}, 1, false},
        {"into a bottle flying to its target", {2, 3}, 10, false},
        {"into a bottle pouring out", {2, 3}, 40, false},
        {"into a bottle receiving water", {3, 2}, 10, true},
        {"out of a bottle receiving water", {1, 0}, 10, false},
    };
    for (const TapRace& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CleanSlate();
        Start(TapBoard());
        for (int b : c.before) board.Touch(b);
        testsupport::StepFrames(c.framesBefore);
        const size_t moves = BottlesManager::MoveOpStack.size();
        board.TouchTap(0);
        EXPECT_EQ(BottlesManager::MoveOpStack.size(), moves + (c.tapPours ? 1 : 0));
        ASSERT_TRUE(board.Settle());
        ExpectWaterKept(static_cast<int>(BottlesManager::MoveOpStack.size()));
        ExpectAtRest();
        // Every booked total matches what the bottle holds once all is still.
        for (int i = 0; i < board.Count(); ++i) {
            float held = 0;
            for (auto& l : board.Bottle(i)->Layers) held += l.Amount;
            EXPECT_NEAR(held, board.Bottle(i)->DestTotalAmount, 0.05f) << "bottle " << i;
        }
    }
}

// The three ways out of a level while a pour runs: a new level (skip or next), a restart, and
// the extra bottle laid out in place.
TEST_F(BoardRacesTest, LeavingTheBoardWhileWaterFlowsEndsThePourCleanly) {
    const char* ways[] = {"init", "restart", "extra bottle"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        testsupport::CleanSlate();
        Start(MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}}, 1));
        board.Touch(0);
        board.Touch(1);
        testsupport::StepFrames(45);  // flying done, water flowing
        ASSERT_EQ(BottleController::ActiveBottleCount, 1);
        ASSERT_EQ(BottlesManager::SpoutPool->CountInUse(), 1);
        std::string w = way;
        if (w == "init") BottlesManager::InitBottles();
        else if (w == "restart") BottlesManager::ResetBottles();
        else BottlesManager::AddEmptyBottle();
        EXPECT_EQ(BottleController::ActiveBottleCount, 0);
        ASSERT_TRUE(board.Settle());
        ExpectAtRest();
        if (w == "extra bottle") {
            // The pour ended at once, with all its water in the target.
            ExpectWaterKept(1);
            EXPECT_EQ(board.Describe(0), "0:1.00");
            EXPECT_EQ(BottlesManager::MoveOpStack.size(), 1u);
        } else {
            EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
            EXPECT_EQ(board.Describe(0), "0:1.00 1:2.00");
        }
        // Undo and restart work again afterwards.
        board.Touch(0);
        board.Touch(1);
        ASSERT_TRUE(board.Settle());
        ASSERT_TRUE(BottlesManager::CanUndo());
        BottlesManager::Undo();
        EXPECT_EQ(board.Describe(0), "0:1.00 1:2.00");
        BottlesManager::ResetBottles();
        ASSERT_TRUE(board.Settle());
        ExpectAtRest();
    }
}

TEST_F(BoardRacesTest, UndoWaitsForRunningPours) {
    Start(MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}}, 1));
    board.Touch(0);
    board.Touch(1);
    testsupport::StepFrames(45);
    BottlesManager::Undo();
    EXPECT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    ASSERT_TRUE(board.Settle());
    ExpectWaterKept(1);
}

}  // namespace
