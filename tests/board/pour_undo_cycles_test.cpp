// Pouring and taking the pour back, again and again: the water must come back exactly as it was,
// or a board drifts until a colour no longer fits its bottles and the level cannot be won.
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

constexpr int R = 0, B = 1;

struct Move {
    int bottle;  // an ordinary pour is (bottle, target); a tap pour touches the tap of bottle
    int target;  // -1: a tap pour
};

struct CycleCase {
    std::string name;
    WaterPuzzle::LevelData level;
    Move cycled;  // poured and undone again and again
    float amount;
    std::vector<Move> solution;
};

// A pour of k units that the level's solution starts with: bottle 0 gives k blue onto 4 - k blue.
WaterPuzzle::LevelData PourLevel(int k) {
    const float kf = static_cast<float>(k);
    return MakeLevel({{{{R, 4 - kf}, {B, kf}}}, {{{B, 4 - kf}}}, {{{R, kf}}}}, 2);
}

// The same through a tap on a walled board: bottle 0 drains k red into the 4 - k red below it.
WaterPuzzle::LevelData TapLevel(int k) {
    const float kf = static_cast<float>(k);
    return MakeLevel({{{{R, kf}, {B, 4 - kf}}, BottleType::Tap}, {{{B, kf}}}, {{{R, 4 - kf}}}}, 1, true);
}

class PourUndoCyclesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Play(const Move& m) {
        if (m.target < 0) {
            board.TouchTap(m.bottle);
        } else {
            board.Touch(m.bottle);
            board.Touch(m.target);
        }
        ASSERT_TRUE(board.Settle());
    }
    std::vector<std::string> Layers() const {
        std::vector<std::string> out;
        for (int i = 0; i < board.Count(); ++i) out.push_back(board.Describe(i));
        return out;
    }
    BoardHarness board;
};

TEST_F(PourUndoCyclesTest, EveryPourSizeComesBackExactlyAndTheLevelStaysWinnable) {
    std::vector<CycleCase> cases;
    for (int k = 1; k <= 3; ++k) {
        cases.push_back({"pour of " + std::to_string(k), PourLevel(k), {0, 1}, static_cast<float>(k), {{0, 1}, {2, 0}}});
        cases.push_back({"tap pour of " + std::to_string(k), TapLevel(k), {0, -1}, static_cast<float>(k), {{0, -1}, {0, 1}}});
    }
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CleanSlate();
        board.Start(MakeDatabase({c.level}), 0);
        const std::vector<float> totals = BottlesManager::ColourTotals();
        const std::vector<std::string> layers = Layers();
        for (int cycle = 0; cycle < 20; ++cycle) {
            SCOPED_TRACE("cycle " + std::to_string(cycle));
            Play(c.cycled);
            ASSERT_EQ(BottlesManager::MoveOpStack.size(), 1u);
            EXPECT_FLOAT_EQ(BottlesManager::MoveOpStack.back().Amount, c.amount);
            BottlesManager::Undo();
            ASSERT_TRUE(board.Settle());
            ASSERT_EQ(Layers(), layers);
        }
        std::vector<float> now = BottlesManager::ColourTotals();
        ASSERT_EQ(now.size(), totals.size());
        for (size_t colour = 0; colour < totals.size(); ++colour)
            EXPECT_NEAR(now[colour], totals[colour], 1e-4f) << "colour " << colour;
        for (int i = 0; i < board.Count(); ++i)
            for (const auto& layer : board.Bottle(i)->Layers)
                EXPECT_NEAR(layer.Amount, std::round(layer.Amount), 1e-4f) << "bottle " << i;

        for (const Move& m : c.solution) Play(m);
        EXPECT_TRUE(BottlesManager::IsDone());
        EXPECT_TRUE(BottlesManager::Finished);
        for (int i = 0; i < board.Count(); ++i) EXPECT_LE(board.Bottle(i)->DestTotalAmount, 4.0f + 1e-4f);
    }
}

}  // namespace
