// The small movements and effects of one bottle as the player sees them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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

}  // namespace
