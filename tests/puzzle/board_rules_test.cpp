// The board's rules as a player meets them: touches, pours, undo, taps, walls, limits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "board/BoardEvents.h"
#include "record/RecordEvents.h"
#include "flow/UIController.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;
using WaterPuzzle::BottleType;

namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;

// Shared ground for the tests below. The state they read sits largely in static members of
// BottlesManager and GameController, which outlive a single test, so SetUp calls CleanSlate before
// each one. A test then calls Start with its level and plays through board.
class BoardRulesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    void Start(const WaterPuzzle::LevelData& level) { board.Start(MakeDatabase({level}), 0); }
    // A page object registered under id, so that rules that open pages can be observed.
    UIBasePage* FakePage(UIPageId id) {
        auto* go = engine::GameObject::Create(UIPageIdName(id));
        auto* page = go->AddComponent<UIBasePage>();
        // Switched off before it is registered, so a test that later finds the page active knows
        // that a rule opened it.
        go->SetActive(false);
        UIController::RegisterPage(id, page);
        return page;
    }
    BoardHarness board;
};

TEST_F(BoardRulesTest, WorkedPourAndUndo) {
    // The second argument of MakeLevel is the number of empty bottles, which follow the filled
    // ones. Here bottles 0 to 3 hold water and bottle 4 is empty.
    Start(MakeLevel({{{{R, 1}, {B, 2}}}, {{{B, 1}}}, {{{R, 3}}}, {{{B, 1}}}}, 1));
    board.Touch(0);
    board.Touch(1);
    auto* a = board.Bottle(0);
    auto* b = board.Bottle(1);
    // Booked at once.
    EXPECT_FLOAT_EQ(a->DestTotalAmount, 1);
    // The totals change on the second touch, before any time passes: the giver goes from 3 to 1
    // and the target from 1 to 3. Later touches are judged by these totals, not by the water that
    // has flowed so far.
    EXPECT_FLOAT_EQ(b->DestTotalAmount, 3);
    ASSERT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    // A reference into the stack, good only until Undo takes the record away; all checks on it
    // come before that call.
    const auto& move = BottlesManager::MoveOpStack.back();
    EXPECT_EQ(move.Source, a);
    EXPECT_EQ(move.Target, b);
    EXPECT_EQ(move.ColorIndex, B);
    EXPECT_FLOAT_EQ(move.Amount, 2);
    EXPECT_FALSE(move.isTap);

    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Describe(0), "0:1.00");
    ASSERT_EQ(b->Layers.size(), 1u);
    EXPECT_NEAR(b->Layers[0].Amount, 3, 0.05);

    BottlesManager::Undo();
    // Checked with no Settle in between: Undo puts layers and booked totals back within the call,
    // and does not pour the water back over time.
    EXPECT_EQ(a->Layers.size(), 2u);
    EXPECT_EQ(a->Layers[1].ColorIndex, B);
    EXPECT_NEAR(a->Layers[1].Amount, 2, 0.05);
    EXPECT_NEAR(b->Layers[0].Amount, 1, 0.05);
    EXPECT_FLOAT_EQ(a->DestTotalAmount, 3);
    EXPECT_FLOAT_EQ(b->DestTotalAmount, 1);
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
}

TEST_F(BoardRulesTest, PourMovesAsMuchAsFitsAndBooksEmptyTargetsAtOnce) {
    Start(MakeLevel({{{{B, 1}, {R, 3}}}, {{{R, 2}}}, {{{B, 3}, {R, 1}}}, {{{G, 2}}}}, 1));
    board.Touch(0);
    board.Touch(1);
    EXPECT_FLOAT_EQ(BottlesManager::MoveOpStack.back().Amount, 2);
    ASSERT_TRUE(board.Settle());
    // The timed flow carries exactly the booked units.
    ASSERT_EQ(board.Bottle(0)->Layers.size(), 2u);
    EXPECT_NEAR(board.Bottle(0)->Layers[1].Amount, 1, 1e-4);
    EXPECT_NEAR(board.Bottle(1)->Layers[0].Amount, 4, 1e-4);
    EXPECT_FLOAT_EQ(board.Bottle(1)->DestTotalAmount, 4);

    // Onto an empty bottle: a new layer of that colour exists before any water flows.
    board.Touch(2);
    board.Touch(4);
    ASSERT_EQ(board.Bottle(4)->Layers.size(), 1u);
    EXPECT_EQ(board.Bottle(4)->Layers[0].ColorIndex, R);
    EXPECT_FLOAT_EQ(board.Bottle(4)->Layers[0].Amount, 0);
    EXPECT_TRUE(board.Settle());
}

TEST_F(BoardRulesTest, DriftedAmountsRoundHalfToEvenAndSmallRestsAreDropped) {
    Start(MakeLevel({{{{B, 1}, {R, 3}}}, {{{B, 3}, {R, 1}}}}, 2));
    // Only the layer is changed, as drift would do it. The pour is sized from this layer, and 2.97
    // rounds to 3.
    board.Bottle(0)->Layers[1].Amount = 2.97f;
    board.Touch(0);
    board.Touch(2);
    EXPECT_FLOAT_EQ(BottlesManager::MoveOpStack.back().Amount, 3);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Bottle(0)->Layers.size(), 1u);  // the 2.97 - ~3 rest went with the layer

    // 2.5 rounds to 2, not 3.
    board.Bottle(1)->Layers[1].Amount = 2.5f;
    board.Bottle(1)->DestTotalAmount = 3.0f + 2.5f - 1.0f;
    board.Touch(1);
    board.Touch(3);
    EXPECT_FLOAT_EQ(BottlesManager::MoveOpStack.back().Amount, 2);
}

TEST_F(BoardRulesTest, SelectionTouches) {
    // Bottle 0 is finished, bottle 1 mixed, bottle 2 locked, and bottle 3 is the empty one added
    // by the count of 1.
    Start(MakeLevel({{{{R, 4}}}, {{{B, 2}, {G, 2}}}, {{{G, 2}, {B, 2}}, BottleType::Lock}}, 1));
    // A full bottle of one colour ignores touches; an empty one takes them.
    board.Touch(0);
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
    board.Touch(3);
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(3));
    // Touching the selected bottle lowers it.
    board.Touch(3);
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
    // A locked bottle keeps an existing selection and is never selected itself.
    board.Touch(1);
    board.Touch(2);
    EXPECT_EQ(BottlesManager::sourceBottle, board.Bottle(1));
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
}

// What a refused pour must report: full and wrong are the values expected from IsBottleFull and
// IsColorWrong, and one of the two is true in each case.
struct RefusalCase {
    const char* name;
    int target;
    bool full, wrong;
};

class RefusalTest : public BoardRulesTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShakesTheTargetDropsTheSelectionAndRecordsNothing) {
    const auto& c = GetParam();
    // Each target fails for one reason only. Bottle 1 has room, 3 units of 4, but shows blue
    // against the red of bottle 0. Bottle 4 shows red but holds 2 + 2 = 4 units. Changing these
    // amounts could let the wrong reason win.
    Start(MakeLevel({{{{B, 1}, {R, 3}}}, {{{R, 1}, {B, 2}}}, {{{G, 2}, {Y, 2}}}, {{{G, 2}, {Y, 2}}}, {{{B, 2}, {R, 2}}}}, 0));
    board.Touch(0);
    board.Touch(c.target);
    EXPECT_EQ(GameController::IsBottleFull(), c.full);
    EXPECT_EQ(GameController::IsColorWrong(), c.wrong);
    EXPECT_TRUE(board.Bottle(c.target)->isVibration);
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
    // While it shakes the bottle ignores touches; the shake ends by itself.
    board.Touch(c.target);
    EXPECT_EQ(BottlesManager::sourceBottle, nullptr);
    ASSERT_TRUE(board.Settle());
    EXPECT_FALSE(board.Bottle(c.target)->isVibration);
}

// The last argument gives each case its readable test name. GoogleTest accepts only letters,
// digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest,
                         ::testing::Values(RefusalCase{"WrongColour", 1, false, true},
                                           RefusalCase{"FullTarget", 4, true, false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& tpi) { return std::string(tpi.param.name); });

TEST_F(BoardRulesTest, DividingWallStopsPoursBetweenRows) {
    // Eight bottles: 0..3 upper row, 4..7 lower row.
    Start(MakeLevel({{{{R, 2}, {B, 1}}}, {{{B, 1}}}, {{{G, 4}}}, {{{Y, 4}}}, {{{R, 2}}}, {{{B, 2}}}}, 2, true));
    // Bottles 1 and 5 both show blue and both have room, so the wall is the only thing that can
    // stop this pour.
    board.Touch(1);
    board.Touch(5);
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
    EXPECT_TRUE(board.Bottle(5)->isVibration);
    ASSERT_TRUE(board.Settle());
    // The refused pour has dropped the selection, so bottle 1 must be lifted again. Were it still
    // selected, this touch would lower it and the next would merely lift bottle 0.
    board.Touch(1);
    board.Touch(0);
    EXPECT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Describe(0), "0:2.00 1:2.00");
}

TEST_F(BoardRulesTest, TapPoursTheBottomLayerIntoTheBottleBelowAndUndoPutsItBack) {
    // Board of 8: tap bottle 2 pours into bottle 6.
    Start(MakeLevel({{{{R, 2}}},
                     {{{Y, 4}}},
                     {{{B, 1}, {G, 3}}, BottleType::Tap},
                     {{{R, 2}}},
                     {{{G, 1}}},
                     {{{B, 3}}}},
                    2, true));
    // One touch is enough, as the target follows from the position: 2 + 4 = 6. The tap takes the
    // single blue unit at the bottom and leaves the 3 green above it, the opposite end from a
    // normal pour.
    board.TouchTap(2);
    ASSERT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    const auto move = BottlesManager::MoveOpStack.back();
    EXPECT_TRUE(move.isTap);
    EXPECT_EQ(move.Source, board.Bottle(2));
    EXPECT_EQ(move.Target, board.Bottle(6));
    EXPECT_EQ(move.ColorIndex, B);
    EXPECT_FLOAT_EQ(move.Amount, 1);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Describe(2), "2:3.00");
    EXPECT_EQ(board.Describe(6), "1:1.00");

    BottlesManager::Undo();
    // The blue unit has to return beneath the green. Put back on top it would read 2:3.00 1:1.00,
    // a different board.
    EXPECT_EQ(board.Describe(2), "1:1.00 2:3.00");
    EXPECT_TRUE(board.Bottle(6)->Layers.empty());
}

TEST_F(BoardRulesTest, UndoOfAPourThatCappedABottleRemovesTheCap) {
    // The pour joins 2 red with 2 red, which makes bottle 1 a full bottle of one colour and so
    // gets it capped.
    Start(MakeLevel({{{{B, 1}, {R, 2}}}, {{{R, 2}}}, {{{B, 3}}}}, 1));
    board.Touch(0);
    board.Touch(1);
    ASSERT_TRUE(board.Settle());
    auto* capped = board.Bottle(1);
    ASSERT_TRUE(capped->IsDone());
    ASSERT_NE(capped->_cap, nullptr);
    EXPECT_TRUE(capped->_cap->activeSelf());
    BottlesManager::Undo();
    EXPECT_FALSE(capped->_cap->activeSelf());
    // Hiding the cap is not enough: it also has to be back at its open position.
    EXPECT_EQ(capped->_cap->transform()->position(), capped->_capOpenPos->position());
}

TEST_F(BoardRulesTest, StepLimitOpensTheFailurePageOnTheLastStepWhileItStillPours) {
    auto level = MakeLevel({{{{B, 2}, {R, 2}}}, {{{R, 2}, {B, 2}}}}, 2);
    level.restrictType = WaterPuzzle::RestrictType::Steps;
    level.steps = 2;
    board.Start(MakeDatabase({level}), 0);
    GameController::setLevelKind(LevelKind::Challenge);
    auto* failed = FakePage(UIPageId::ChallengeLevelFailed);
    board.Touch(0);
    board.Touch(2);
    ASSERT_TRUE(board.Settle());
    EXPECT_FALSE(failed->gameObject()->activeSelf());
    board.Touch(1);
    board.Touch(3);
    EXPECT_TRUE(failed->gameObject()->activeSelf());
    EXPECT_EQ(board.Bottle(1)->State, BottleState::MoveTo);  // the last move still pours
    EXPECT_TRUE(GameController::BottleClicked());
}

TEST_F(BoardRulesTest, DeadEndIsBroadcastAfterThePourEnds) {
    int noSteps = 0;
    auto deadEnd = Events::OnNoSteps.Listen([&](bool) { ++noSteps; });
    // After pouring bottle 0's red onto bottle 1, all tops differ and no bottle is empty.
    Start(MakeLevel({{{{G, 2}, {R, 1}}}, {{{Y, 1}, {R, 2}}}, {{{G, 2}, {Y, 2}}}, {{{Y, 1}, {B, 3}}}}, 0));
    board.Touch(0);
    board.Touch(1);
    ASSERT_TRUE(board.Settle());
    board.Settle();
    EXPECT_EQ(noSteps, 1);
}

// The function answers whether a move is left, which is more than its name says: an empty bottle
// gives true with no equal tops at all, and two equal tops give false when both bottles are full.
TEST_F(BoardRulesTest, ContainsDuplicateTable) {
    Start(MakeLevel({{{{R, 4}}}, {{{R, 4}}}, {{{B, 2}}}, {{{G, 2}}}}, 1));
    auto& all = BottlesManager::bottleControllers;
    std::vector<BottleController*> twoFullReds{all[0], all[1]};
    std::vector<BottleController*> differentTops{all[0], all[2], all[3]};
    std::vector<BottleController*> withEmpty{all[0], all[4]};
    EXPECT_FALSE(BottlesManager::ContainsDuplicate(twoFullReds));
    EXPECT_FALSE(BottlesManager::ContainsDuplicate(differentTops));
    EXPECT_TRUE(BottlesManager::ContainsDuplicate(withEmpty));
    // Bottles 2 and 3 now both hold 2 green with room for 2 more. The list itself is unchanged, so
    // the new answer comes from reading the live layers.
    all[2]->Layers[0].ColorIndex = G;  // now two green tops with room
    EXPECT_TRUE(BottlesManager::ContainsDuplicate(differentTops));
}

TEST_F(BoardRulesTest, FirstLevelTouchesCountForTheGuide) {
    std::vector<int> sent;
    auto guide = Events::OnFirstGuideUpdate.Listen([&](int v) { sent.push_back(v); });
    Start(MakeLevel({{{{B, 2}, {R, 2}}}, {{{R, 2}, {B, 2}}, BottleType::Lock}}, 2));
    board.Touch(0);  // select: 0
    board.Touch(0);  // deselect: nothing
    board.Touch(1);  // lock: nothing
    board.Touch(0);  // select: 1
    board.Touch(2);  // pour: 2
    EXPECT_EQ(sent, (std::vector<int>{0, 1, 2}));
}

TEST_F(BoardRulesTest, ExtraBottlesAndRestart) {
    Start(MakeLevel({{{{B, 2}, {R, 2}}}, {{{R, 2}, {B, 2}}}}, 1));
    BottlesManager::AddEmptyBottle();
    BottlesManager::AddEmptyBottle();
    EXPECT_EQ(board.Count(), 5);
    EXPECT_TRUE(BottlesManager::ExtraEmptyBottleGetted);
    // Pours into the first extra bottle, so the restart has a recorded move and changed layers to
    // clear away.
    board.Touch(0);
    board.Touch(3);
    ASSERT_TRUE(board.Settle());
    BottlesManager::ResetBottles();
    ASSERT_TRUE(board.Settle());
    // The level brings 3 bottles and two were added, yet 4 remain: the restart keeps one extra
    // bottle, at index 3, and plays its animation again.
    EXPECT_EQ(board.Count(), 4);
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
    EXPECT_EQ(board.Describe(0), "1:2.00 0:2.00");
    EXPECT_TRUE(board.Bottle(3)->extraBottleAnim && board.Bottle(3)->extraBottleAnim->IsPlaying());
}

TEST_F(BoardRulesTest, APourTakesItsTimeAndEndsOnASolvedBoardOnce) {
    auto* main = FakePage(UIPageId::Main);
    // With no empty bottle, the single pour of 2 red onto 2 red solves the board: bottle 1 is full
    // and bottle 0 is empty.
    Start(MakeLevel({{{{R, 2}}}, {{{R, 2}}}}, 0));
    UIController::Open(UIPageId::Main);
    board.Touch(0);
    board.Touch(1);
    auto* giver = board.Bottle(0);
    // 2 x 0.5 s of flight plus 2 units x 0.5 s of flow: back at rest after 2 s, not before.
    testsupport::StepSeconds(1.9);
    EXPECT_NE(giver->State, BottleState::Idle);
    testsupport::StepSeconds(0.2);
    EXPECT_EQ(giver->State, BottleState::Idle);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    // The level is handed over 1.1 s after the giver is back.
    testsupport::StepSeconds(1.2);
    EXPECT_TRUE(BottlesManager::Finished);
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_EQ(GameController::FinishedLevelCount(), 1);
}

}  // namespace
