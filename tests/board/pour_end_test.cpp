// The board tells the rooms above it once per pour that the pour has run all its steps, and
// whether the board is solved then; a refused touch or a pour cut short by a rebuild tells nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/BottlesManager.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;
using WaterPuzzle::BottleType;

namespace {

constexpr int R = 0, B = 1, G = 2;

struct Touch {
    int bottle;
    int target;  // -1: the tap of bottle
};

struct PourEndCase {
    std::string name;
    WaterPuzzle::LevelData level;
    std::vector<Touch> touches;  // each played to rest before the next
    std::vector<bool> told;      // what each pourEnded call said, in order
};
void PrintTo(const PourEndCase& c, std::ostream* os) { *os << c.name; }

class PourEndTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Listen() {
        BottlesManager::hooks.pourEnded = [this](bool solved) { told.push_back(solved); };
    }
    BoardHarness board;
    std::vector<bool> told;
};

class PourEndCases : public PourEndTest, public ::testing::WithParamInterface<PourEndCase> {};

TEST_P(PourEndCases, EachPourTellsOnceWhetherTheBoardIsSolved) {
    const PourEndCase& c = GetParam();
    board.Start(MakeDatabase({c.level}), 0);
    Listen();
    for (const Touch& t : c.touches) {
        if (t.target < 0) {
            board.TouchTap(t.bottle);
        } else {
            board.Touch(t.bottle);
            board.Touch(t.target);
        }
        ASSERT_TRUE(board.Settle());
    }
    EXPECT_EQ(told, c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Pours, PourEndCases,
    ::testing::Values(
        // Blue onto blue, then red onto red: the second pour solves the board.
        PourEndCase{"TwoPoursSolve", MakeLevel({{{{R, 2}, {B, 2}}}, {{{B, 2}}}, {{{R, 2}}}}, 0), {{0, 1}, {2, 0}},
                    {false, true}},
        // A pour that leaves the board unsolved, and a refused one (green onto blue) that tells nothing.
        PourEndCase{"RefusedTouchTellsNothing",
                    MakeLevel({{{{R, 2}, {B, 2}}}, {{{B, 2}}}, {{{G, 2}, {R, 2}}}, {{{G, 2}}}}, 0),
                    {{0, 1}, {3, 1}},
                    {false}},
        // The tap drains the red at the bottom of the walled bottle into the red below it, then
        // the blue left in it goes onto the blue: solved.
        PourEndCase{"TapPourThenPourSolve",
                    MakeLevel({{{{R, 2}, {B, 2}}, BottleType::Tap}, {{{B, 2}}}, {{{R, 2}}}}, 1, true),
                    {{0, -1}, {0, 1}},
                    {false, true}}),
    [](const ::testing::TestParamInfo<PourEndCase>& p) { return p.param.name; });

TEST_F(PourEndTest, APourCutShortByARebuildTellsNothing) {
    board.Start(MakeDatabase({MakeLevel({{{{R, 2}, {B, 2}}}, {{{B, 2}}}, {{{R, 2}}}}, 0)}), 0);
    Listen();
    board.Touch(0);
    board.Touch(1);
    testsupport::StepFrames(20);  // the bottle is on its way
    ASSERT_FALSE(BottlesManager::IsAtRest());
    BottlesManager::StopPours();
    ASSERT_TRUE(board.Settle());
    testsupport::StepFrames(120);  // past where the end steps would have run
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(board.Describe(1), "1:4.00");  // the water still arrived
}

}  // namespace
