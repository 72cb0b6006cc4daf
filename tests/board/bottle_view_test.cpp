// The small movements and effects of one bottle as the player sees them.
#include <gtest/gtest.h>

#include "board/SpoutController.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "puzzle/BottleController.h"
#include "puzzle/BottlesManager.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;

namespace {

constexpr int R = 0, B = 1;

class BottleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        board.Start(MakeDatabase({MakeLevel({{{{R, 2}}}, {{{B, 2}}}}, 1)}), 0);
    }
    float Rise(int i) { return board.Bottle(i)->transform()->position().y - board.Bottle(i)->originPos.y; }
    BoardHarness board;
};

TEST_F(BottleViewTest, QuickSelectAndDeselectComposeToTheRestingPlace) {
    struct Case {
        int toggles;
        int framesBetween;
        float rise;
    };
    for (Case c : {Case{1, 30, 0.25f}, Case{2, 2, 0.0f}, Case{6, 2, 0.0f}, Case{5, 4, 0.25f}, Case{6, 1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.toggles << " touches " << c.framesBetween << " frames apart");
        for (int i = 0; i < c.toggles; ++i) {
            board.Touch(0);
            testsupport::StepFrames(c.framesBetween);
        }
        testsupport::StepFrames(30);
        EXPECT_NEAR(Rise(0), c.rise, 1e-4f);
        if (BottlesManager::sourceBottle) board.Touch(0);
        testsupport::StepFrames(30);
        EXPECT_NEAR(Rise(0), 0.0f, 1e-4f);
    }
}

TEST_F(BottleViewTest, PulseOfTheExtraBottleDoesNotFollowItIntoLaterBoards) {
    BottlesManager::AddEmptyBottle();
    testsupport::StepFrames(20);
    ASSERT_GT(board.Bottle(3)->transform()->localScale().x, 1.01f);
    // The next level holds one bottle more, so the pulsed bottle comes back from the pool.
    static const auto next = MakeLevel({{{{R, 2}}}, {{{B, 2}}}, {{{R, 2}}}, {{{B, 2}}}}, 0);
    GameController::setLevelData(&next);
    BottlesManager::ExtraEmptyBottleGetted = false;  // as every level start does
    BottlesManager::InitBottles();
    ASSERT_TRUE(board.Settle());
    ASSERT_EQ(board.Count(), 4);
    for (int i = 0; i < board.Count(); ++i) EXPECT_FLOAT_EQ(board.Bottle(i)->transform()->localScale().x, 1.0f) << i;
}

TEST_F(BottleViewTest, TapStreamEndsJustAboveTheReceiversFloor) {
    using WaterPuzzle::BottleType;
    board.Start(MakeDatabase({MakeLevel({{{{R, 1}, {B, 1}}, BottleType::Tap}, {{{B, 2}}}, {{{R, 1}}}}, 1, true)}), 0);
    board.TouchTap(0);
    testsupport::StepFrames(5);
    SpoutController* stream = nullptr;
    for (auto* s : BottlesManager::Instance()->gameObject()->GetComponentsInChildren<SpoutController>())
        if (s->rendererEnabled) stream = s;
    ASSERT_NE(stream, nullptr);
    BottleController* target = board.Bottle(2);
    const float streamEnd = stream->transform()->position().y - stream->transform()->localScale().y;
    EXPECT_NEAR(streamEnd, target->curBottomPivot->position().y + 0.1f, 1e-3f);
}

}  // namespace
