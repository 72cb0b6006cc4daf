// Pours that overlap in time: touches while other pours fly, and boards left while water flows.
// Whatever the order, water is neither made nor lost, no touch is lost, and the board comes back
// to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;
using WaterPuzzle::BottleType;

namespace {

constexpr int R = 0, B = 1, G = 2;

class BoardRacesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Start(const WaterPuzzle::LevelData& level) {
        board.Start(MakeDatabase({level}), 0);
        start = BottlesManager::ColourTotals();
    }
    // Each colour's total never changes, and every booked total is what the bottle holds.
    void ExpectWaterKept() {
        auto now = BottlesManager::ColourTotals();
        now.resize(start.size(), 0.0f);
        for (size_t c = 0; c < start.size(); ++c) EXPECT_NEAR(now[c], start[c], 1e-4f) << "colour " << c;
        for (int i = 0; i < board.Count(); ++i) {
            EXPECT_LE(board.Bottle(i)->DestTotalAmount, 4.01f) << "bottle " << i;
            if (BottleController::ActiveBottleCount == 0) {
                EXPECT_NEAR(Held(i), board.Bottle(i)->DestTotalAmount, 1e-4f) << "bottle " << i;
            }
        }
    }
    float Held(int i) const {
        float held = 0;
        for (auto& l : board.Bottle(i)->Layers) held += l.Amount;
        return held;
    }
    int Selected() const {
        for (int i = 0; i < board.Count(); ++i)
            if (board.Bottle(i) == BottlesManager::sourceBottle) return i;
        return -1;
    }
    bool StepUntilHomeward(int i) {
        for (int f = 0; f < 600 && board.Bottle(i)->State != BottleState::MoveBack; ++f) testsupport::StepFrames(1);
        return board.Bottle(i)->State == BottleState::MoveBack;
    }
    // A bottle stands at its place, lifted exactly when it is the selected one.
    void ExpectStandingRight(int i) {
        const BottleController* b = board.Bottle(i);
        const engine::Vec3 want = b == BottlesManager::sourceBottle ? b->originPos + b->selectMoveOffset : b->originPos;
        EXPECT_LT(engine::Vec3::Distance(b->transform()->position(), want), 1e-3f) << "bottle " << i;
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
    int selectedAfter;  // the selection once all is still
};

TEST_F(BoardRacesTest, TapIntoOrOutOfABusyBottle) {
    const std::vector<TapRace> cases = {
        {"into a resting bottle", {}, 1, true, -1},
        {"into a bottle being lifted", {2}, 1, true, 2},
        {"into a lifted bottle", {2}, 30, true, 2},
        {"into a bottle being set down", {2, 2}, 3, true, -1},
        {"into a bottle flying to its target", {2, 3}, 10, false, -1},
        {"into a bottle pouring out", {2, 3}, 40, false, -1},
        {"into a bottle receiving water", {3, 2}, 10, true, -1},
        {"out of a bottle receiving water", {1, 0}, 10, false, -1},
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
        ExpectWaterKept();
        ExpectAtRest();
        EXPECT_EQ(Selected(), c.selectedAfter);
        for (int i = 0; i < board.Count(); ++i) ExpectStandingRight(i);
        if (c.tapPours && c.before.empty()) {
            EXPECT_EQ(board.Describe(0), "0:1.00");
            EXPECT_EQ(board.Describe(2), "2:1.00 1:3.00");
        }
    }
}

// What the player does while earlier pours still run, one step at a time.
struct Step {
    enum Kind { Touch, Tap, UntilHome } kind;
    int bottle;  // UntilHome: steps frames until this bottle is flying home
};

struct HeldTouchCase {
    std::string name;
    WaterPuzzle::LevelData level;
    std::vector<Step> steps;
    std::vector<std::pair<int, int>> pours;  // the records, source and target, oldest first
    int selectedAfter;
};

// A touch on a bottle that is not ready yet is not lost: it is taken the moment the bottle is,
// and the touches after it follow in order.
TEST_F(BoardRacesTest, TouchesWaitForABottleComingHome) {
    using S = Step;
    const WaterPuzzle::LevelData plain = MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}}, 1);
    // Walled: tap bottle 0 drains into bottle 2, which can first give its green to bottle 3.
    const WaterPuzzle::LevelData tapOverGreen =
        MakeLevel({{{{B, 2}, {R, 1}}, BottleType::Tap}, {{{R, 1}}}, {{{B, 1}, {G, 1}}}, {{{G, 1}}}}, 0, true);
    const std::vector<HeldTouchCase> cases = {
        {"a bottle flying home is lifted when it lands", plain,
         {{S::Touch, 0}, {S::Touch, 1}, {S::UntilHome, 0}, {S::Touch, 0}}, {{0, 1}}, 0},
        {"the next touch pours from it instead of lifting the bottle touched", plain,
         {{S::Touch, 0}, {S::Touch, 1}, {S::UntilHome, 0}, {S::Touch, 0}, {S::Touch, 2}}, {{0, 1}, {0, 2}}, -1},
        {"touched with another bottle lifted, it receives when it lands", plain,
         {{S::Touch, 0}, {S::Touch, 1}, {S::UntilHome, 0}, {S::Touch, 2}, {S::Touch, 0}}, {{0, 1}, {2, 0}}, -1},
        {"touched twice on the way home, it is lifted and set down again", plain,
         {{S::Touch, 0}, {S::Touch, 1}, {S::UntilHome, 0}, {S::Touch, 0}, {S::Touch, 0}}, {{0, 1}}, -1},
        {"a tap bottle flying home drains when it lands", TapBoard(),
         {{S::Touch, 0}, {S::Touch, 1}, {S::UntilHome, 0}, {S::Tap, 0}}, {{0, 1}, {0, 2}}, -1},
        {"a lifted bottle a tap fills pours on once its water is in", TapBoard(),
         {{S::Touch, 2}, {S::Tap, 0}, {S::Touch, 3}}, {{0, 2}, {2, 3}}, -1},
        {"a tap into the bottle below while it flies home drains into it when it lands", tapOverGreen,
         {{S::Touch, 2}, {S::Touch, 3}, {S::UntilHome, 2}, {S::Tap, 0}}, {{2, 3}, {0, 2}}, -1},
    };
    for (const HeldTouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CleanSlate();
        Start(c.level);
        for (const Step& step : c.steps) {
            if (step.kind == Step::Touch) board.Touch(step.bottle);
            if (step.kind == Step::Tap) board.TouchTap(step.bottle);
            if (step.kind != Step::UntilHome) continue;
            ASSERT_TRUE(StepUntilHomeward(step.bottle));
        }
        ASSERT_TRUE(board.Settle());
        std::vector<std::pair<int, int>> pours;
        for (const BottleMoveData& r : BottlesManager::MoveOpStack) {
            int s = -1, t = -1;
            for (int i = 0; i < board.Count(); ++i) {
                if (board.Bottle(i) == r.Source) s = i;
                if (board.Bottle(i) == r.Target) t = i;
            }
            pours.emplace_back(s, t);
        }
        EXPECT_EQ(pours, c.pours);
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_TRUE(BottlesManager::heldTouches.empty());
        ExpectWaterKept();
        ExpectAtRest();
        for (int i = 0; i < board.Count(); ++i) ExpectStandingRight(i);
    }
}

// Touches held when a step challenge runs out play no further than the move that used the last
// step: the failure page is up.
TEST_F(BoardRacesTest, HeldTouchesStopWithTheLevel) {
    bool stopped = false;
    Start(MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}}, 1));
    BottlesManager::hooks.levelStopped = [&stopped] { return stopped; };
    board.Touch(0);
    board.Touch(1);
    ASSERT_TRUE(StepUntilHomeward(0));
    board.Touch(0);
    board.Touch(2);
    board.Touch(3);
    // The held pour 0 -> 2 is the last step: its booking stops the level.
    BottlesManager::hooks.stepsChanged = [&stopped] { stopped = BottlesManager::MoveOpStack.size() >= 2; };
    BottlesManager::hooks.inChallenge = [] { return true; };
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(BottlesManager::MoveOpStack.size(), 2u);
    EXPECT_EQ(Selected(), -1) << "the touch after the last step lifted a bottle under the failure page";
    EXPECT_TRUE(BottlesManager::heldTouches.empty());
    ExpectWaterKept();
}

// A touch held for a bottle on its way home does not outlive the board it was made on.
TEST_F(BoardRacesTest, HeldTouchesGoWithTheBoard) {
    Start(MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}}, 1));
    board.Touch(0);
    board.Touch(1);
    ASSERT_TRUE(StepUntilHomeward(0));
    board.Touch(0);
    board.Touch(2);
    ASSERT_EQ(BottlesManager::heldTouches.size(), 2u);
    BottlesManager::AddEmptyBottle();
    EXPECT_TRUE(BottlesManager::heldTouches.empty());
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    ExpectWaterKept();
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
            ExpectWaterKept();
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
    ExpectWaterKept();
}

}  // namespace
