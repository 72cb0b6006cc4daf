// The small movements and effects of one bottle as the player sees them.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "board/SpoutController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "flow/GameController.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::BoardHarness;
using testsupport::MakeDatabase;
using testsupport::MakeLevel;

namespace {

// Drives a small board through touches and timed steps, then reads transforms, particle counts and
// active flags to see what one bottle shows. SetUp lays out red, blue and an empty bottle as 0, 1
// and 2; tests that need another layout start a new board on the same harness. Animations advance
// only through the Step calls, so each wait is part of what is tested.
constexpr int R = 0, B = 1;

class BottleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        board.Start(MakeDatabase({MakeLevel({{{{R, 2}}}, {{{B, 2}}}}, 1)}), 0);
    }
    // Height above the bottle's resting place, so the result does not depend on where the layout
    // puts it.
    float Rise(int i) { return board.Bottle(i)->transform()->position().y - board.Bottle(i)->originPos.y; }
    BoardHarness board;
};

TEST_F(BottleViewTest, QuickSelectAndDeselectComposeToTheRestingPlace) {
    struct Case {
        int toggles;
        int framesBetween;
        float rise;
    };
    // An odd number of touches ends selected, 0.25 up, and an even number ends at rest. The short
    // gaps let a touch arrive while the last movement may still run, so a move that started from
    // the current height instead of the resting place would drift.
    for (Case c : {Case{1, 30, 0.25f}, Case{2, 2, 0.0f}, Case{6, 2, 0.0f}, Case{5, 4, 0.25f}, Case{6, 1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.toggles << " touches " << c.framesBetween << " frames apart");
        for (int i = 0; i < c.toggles; ++i) {
            board.Touch(0);
            testsupport::StepFrames(c.framesBetween);
        }
        testsupport::StepFrames(30);
        EXPECT_NEAR(Rise(0), c.rise, 1e-4f);
        // The odd cases leave the bottle selected; this puts it down so that the next case starts
        // from rest.
        if (BottlesManager::sourceBottle) board.Touch(0);
        testsupport::StepFrames(30);
        EXPECT_NEAR(Rise(0), 0.0f, 1e-4f);
    }
}

// A selection answers the press at once: the lifted bottle swells for a moment and settles back to
// its own size, however quickly the player taps it again, and a pulsing extra bottle keeps pulsing
// around its own size.
TEST_F(BottleViewTest, SelectingGivesAQuickPressThatEndsAtTheBottlesSize) {
    struct Case {
        int toggles;
        int framesBetween;
    };
    for (Case c : {Case{1, 30}, Case{2, 2}, Case{5, 1}, Case{7, 3}}) {
        SCOPED_TRACE(testing::Message() << c.toggles << " touches " << c.framesBetween << " frames apart");
        float largest = 0;
        for (int i = 0; i < c.toggles; ++i) {
            board.Touch(0);
            for (int f = 0; f < c.framesBetween; ++f) {
                testsupport::StepFrames(1);
                largest = std::max(largest, board.Bottle(0)->transform()->localScale().x);
            }
        }
        testsupport::StepFrames(30);
        EXPECT_GT(largest, 1.02f) << "no press to see";
        EXPECT_NEAR(board.Bottle(0)->transform()->localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(board.Bottle(0)->transform()->localScale().y, 1.0f, 1e-4f);
        if (BottlesManager::sourceBottle) board.Touch(0);
        testsupport::StepFrames(30);
    }
    BottlesManager::AddEmptyBottle();
    ASSERT_TRUE(board.Settle());
    for (int i = 0; i < 4; ++i) {
        board.Touch(3);
        testsupport::StepFrames(7);
    }
    for (int f = 0; f < 200; ++f) {
        testsupport::StepFrames(1);
        const float s = board.Bottle(3)->transform()->localScale().x;
        ASSERT_GE(s, 0.999f);
        ASSERT_LE(s, 1.071f) << "the press piled onto the pulse";
    }
}

TEST_F(BottleViewTest, PulseOfTheExtraBottleDoesNotFollowItIntoLaterBoards) {
    BottlesManager::AddEmptyBottle();
    testsupport::StepFrames(20);
    // Shows that the pulse is really under way; otherwise the scale of 1 checked at the end would
    // prove nothing. The extra bottle is number 3, after the three from SetUp.
    ASSERT_GT(board.Bottle(3)->transform()->localScale().x, 1.01f);
    // The next level holds one bottle more, so the pulsed bottle comes back from the pool.
    static const auto next = MakeLevel({{{{R, 2}}}, {{{B, 2}}}, {{{R, 2}}}, {{{B, 2}}}}, 0);
    // The level is handed over by address, and being static it stays valid after this test
    // returns.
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
    // The stream hangs from its origin and its vertical scale is its length, so origin minus scale
    // is its lower end.
    const float streamEnd = stream->transform()->position().y - stream->transform()->localScale().y;
    EXPECT_NEAR(streamEnd, target->curBottomPivot->position().y + 0.1f, 1e-3f);
}

// Live particles of the named effect objects in the scene.
int LiveParticles(const char* effect) {
    int n = 0;
    for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
        if (p->gameObject()->activeInHierarchy()) {
            // An effect may have particle systems on its children, so the name is compared at the
            // top of the hierarchy and the counts of all its systems are added up.
            engine::Transform* root = p->transform();
            while (root->parent()) root = root->parent();
            if (root->gameObject()->name() == effect) n += p->particleCount();
        }
    return n;
}

TEST_F(BottleViewTest, FilledBottleSparklesAndTheDoneBoardThrowsConfetti) {
    // Two red onto two red fill the only bottle with water, so a single pour sets off both the
    // bottle's effect and the board's.
    board.Start(MakeDatabase({MakeLevel({{{{R, 2}}}, {{{R, 2}}}}, 0)}), 0);
    board.Touch(0);
    board.Touch(1);
    // Flight, 2 units of flow, the way back and the cap's 0.4 s.
    testsupport::StepSeconds(0.5 + 1.0 + 0.5 + 0.4 + 0.1);
    // The cap's closing and the board's rest both take 0.4 s after the pour: the effects start together.
    EXPECT_GT(LiveParticles("CompleteParticle"), 10);
    EXPECT_GT(LiveParticles("SettleParticle"), 50);
    testsupport::StepSeconds(3.0);
    EXPECT_EQ(LiveParticles("CompleteParticle") + LiveParticles("SettleParticle"), 0) << "effects end after 3 s";
}

TEST_F(BottleViewTest, BubblesRiseUnderTheSurfaceOnly) {
    BottleController* b = board.Bottle(0);  // 2 units of red
    ASSERT_NE(b->bubble, nullptr);
    EXPECT_TRUE(b->bubble->gameObject()->activeSelf()) << "switched on at the first frame";
    const float surface = b->transform()->position().y + b->waterLevel;
    auto* mask = b->bubbleMask->gameObject()->GetComponent<engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    const float maskTop = b->bubbleMask->position().y + 0.04f * b->bubbleMask->localScale().y;
    EXPECT_NEAR(maskTop, surface, 0.05f);
    const float before = b->bubble->GetChild(0)->localPosition().y;
    testsupport::StepFrames(6);
    EXPECT_NE(b->bubble->GetChild(0)->localPosition().y, before) << "bubbles move";
    // After 5 to 9 s they go off for a while, and come back.
    testsupport::StepSeconds(9.1);
    // The wait passes the longest run of 9 s, so the bubbles are off whichever length was drawn.
    // If they stopped after 5 s, they must still be off about 4 s later, so a shorter break would
    // make this check fail at times.
    EXPECT_FALSE(b->bubble->gameObject()->activeSelf());
}

TEST_F(BottleViewTest, ABottlePouredEmptyDrawsNoWater) {
    board.Touch(0);
    board.Touch(2);
    ASSERT_TRUE(board.Settle());
    BottleController* emptied = board.Bottle(0);
    ASSERT_TRUE(emptied->Layers.empty());
    // Below the foot of the glass (1.2 units under its centre at scale 1), the water shader has
    // nothing to fill: no sliver of the colour poured out stays in the bottom's curve.
    const float foot = -1.2f * emptied->transform()->lossyScale().y;
    for (float h : emptied->layerHeights) EXPECT_LT(h, foot);
    // The bottle that took the water shows it.
    EXPECT_GT(board.Bottle(2)->layerHeights[0], foot);
}

// Bubbles are an ambient effect: every bottle's move on the same frames, one in three at 60
// frames a second, so that a board at rest has frames that draw nothing new.
TEST_F(BottleViewTest, BubblesOfEveryBottleMoveTogetherOnTheAmbientClock) {
    BottleController* a = board.Bottle(0);
    BottleController* b = board.Bottle(1);
    ASSERT_NE(a->bubble, nullptr);
    ASSERT_NE(b->bubble, nullptr);
    ASSERT_TRUE(a->bubble->gameObject()->activeSelf() && b->bubble->gameObject()->activeSelf());
    int moves = 0;
    for (int i = 0; i < 60; ++i) {
        const engine::Vec3 pa = a->bubble->GetChild(0)->localPosition(), pb = b->bubble->GetChild(0)->localPosition();
        testsupport::StepFrames(1);
        const bool movedA = !(a->bubble->GetChild(0)->localPosition() == pa), movedB = !(b->bubble->GetChild(0)->localPosition() == pb);
        EXPECT_EQ(movedA, movedB) << "frame " << i;
        moves += movedA;
    }
    EXPECT_NEAR(moves, 20, 1);
}

}  // namespace
