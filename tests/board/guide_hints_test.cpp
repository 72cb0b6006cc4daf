// The hints after a refused pour (twice per kind over the player's history, first five main levels
// only) and the tap bottles' instruction of the first normal challenge.
#include <stdexcept>

#include "board/GuideController.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "tests/flow/main_page_fixture.h"

namespace {

class GuideHintsTest : public mainpagetest::MainPageFixture {
protected:
    // Both fixtures are built so that a given pour can be refused for one reason only. Level 2
    // puts three filled bottles at indexes 0 to 2 and an empty one at index 3, which the tests
    // address by number. Two copies of the tap level are registered so that challenge 1 exists as
    // well as challenge 0.
    void BuildDatabase(WaterPuzzle::PuzzleDatabase& d) override {
        // A full mixed bottle (top colour 1), a bottle with colour 1 and one with colour 0.
        d.LevelData[2] = testsupport::MakeLevel({{{{0, 2}, {1, 2}}}, {{{1, 1}}}, {{{0, 1}}}}, 1);
        WaterPuzzle::LevelData taps = testsupport::MakeLevel(
            {{{{0, 2}, {1, 2}}, WaterPuzzle::BottleType::Tap}, {{{1, 2}, {0, 2}}}}, 2, true);
        taps.playType = PlayType::Tap;
        d.NormalChallengeLevelData = {taps, taps};
    }
    // Throws when there is no guide, so callers can dereference the result without a check and a
    // bad set-up ends the test with a message.
    static GuideController* Guide() {
        GuideController* guide = GuideController::Instance();
        if (!guide) throw std::logic_error("no guide");
        return guide;
    }
    bool HintShown() const { return Shown(Guide()->guideText); }
    void Touch(int i) {
        // The flag is shared state on the manager, so it is put back to false before each touch. A
        // test that needs it true has to call CheckHitBottle itself.
        BottlesManager::Instance()->isTapClicked = false;
        BottlesManager::CheckHitBottle(BottlesManager::bottleControllers.at(static_cast<size_t>(i)));
    }
    // Selects `from`, taps `onto` and lets the refusal's shake end.
    void TryPour(int from, int onto) {
        Touch(from);
        Touch(onto);
        SettleBoard();
    }
};

// One row of the rule table: the level, the two refusal flags, both counters as they stand before
// the call, and the text key expected afterwards.
struct HintCase {
    int level;
    bool full, wrong;
    int bottleFull, colorWrong;
    const char* term;  // nullptr: no hint
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintCase. The second row prints as "level 2 full counts 1/0".
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.full ? " full" : "") << (c.wrong ? " wrong" : "") << " counts " << c.bottleFull
        << "/" << c.colorWrong;
}

class GuideHintRuleTest : public GuideHintsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(GuideHintRuleTest, AHintIsDueWhileItsKindHasBeenShownLessThanTwiceInTheFirstFiveLevels) {
    const HintCase c = GetParam();
    StartMain(c.level);
    // Counters and flags are set after the level has started, so that nothing done by the start
    // can overwrite them.
    Record().bottleFull = c.bottleFull;
    Record().colorWrong = c.colorWrong;
    GameController::setIsBottleFull(c.full);
    GameController::setIsColorWrong(c.wrong);
    // The hand is switched on beforehand so that both outcomes can be seen: it stays with a hint
    // and goes without one.
    Guide()->hand1->SetActive(true);
    Guide()->BottleGuideDisplay();

    EXPECT_EQ(HintShown(), c.term != nullptr);
    const bool counted = c.term != nullptr;
    // Only the counter of the hint's own kind moves. For the row {4, false, true, 5, 1},
    // bottleFull stays 5 and colorWrong goes from 1 to 2.
    EXPECT_EQ(Record().bottleFull, c.bottleFull + (counted && c.full ? 1 : 0));
    EXPECT_EQ(Record().colorWrong, c.colorWrong + (counted && !c.full ? 1 : 0));
    if (c.term) {
        EXPECT_EQ(Guide()->guideText->text, Loc::Get(c.term));
        EXPECT_TRUE(Guide()->hand1->activeSelf());
    } else {
        EXPECT_FALSE(Guide()->hand1->activeSelf());  // no hint: the hand goes too
    }
}

// The rows sit on the limits: a count of 1 still gives a hint and 2 does not, level 4 still gives
// one and level 5 does not. The row with 5 and 1 shows that a used-up count of one kind does not
// block the other.
INSTANTIATE_TEST_SUITE_P(Cases, GuideHintRuleTest,
                         ::testing::Values(HintCase{2, true, false, 0, 0, "idt_tip1"},
                                           HintCase{2, true, false, 1, 0, "idt_tip1"},
                                           HintCase{2, true, false, 2, 0, nullptr},
                                           HintCase{0, false, true, 0, 0, "idt_tip2"},
                                           HintCase{4, false, true, 5, 1, "idt_tip2"},
                                           HintCase{4, false, true, 0, 2, nullptr},
                                           HintCase{5, true, false, 0, 0, nullptr},
                                           HintCase{5, false, true, 0, 0, nullptr},
                                           HintCase{3, false, false, 0, 0, nullptr}));

TEST_F(GuideHintsTest, RefusedPoursOnTheBoardShowEachHintTwiceOverThePlayersHistory) {
    StartMain(2);
    // Colour 1 meets colour 1 on top, so lack of room is the only ground for refusal.
    TryPour(1, 0);  // onto the full bottle
    ASSERT_TRUE(GameController::IsBottleFull());
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Guide()->guideText->text, Loc::Get("idt_tip1"));
    EXPECT_EQ(Record().bottleFull, 1);

    TryPour(2, 1);  // colour 0 onto colour 1
    ASSERT_TRUE(GameController::IsColorWrong());
    EXPECT_EQ(Guide()->guideText->text, Loc::Get("idt_tip2"));
    EXPECT_EQ(Record().colorWrong, 1);

    // The second showing of each kind brings both counters to the limit of 2.
    TryPour(1, 0);
    TryPour(2, 1);
    EXPECT_EQ(Record().bottleFull, 2);
    EXPECT_EQ(Record().colorWrong, 2);
    RecordManager::Save();

    // Third round: the pours are refused as before, but neither may show a hint or raise a count.
    TryPour(1, 0);
    EXPECT_FALSE(HintShown());
    TryPour(2, 1);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Saved().bottleFull, 2);
    EXPECT_EQ(Saved().colorWrong, 2);
}

TEST_F(GuideHintsTest, TheHintPulsesOnceShown) {
    StartMain(2);
    TryPour(1, 0);
    ASSERT_TRUE(HintShown());
    // The scale is sampled at one moment, so a change to the pulse's period or size can fail this
    // check even though the text still pulses.
    testsupport::StepSeconds(1.0);
    EXPECT_GT(Guide()->guideText->transform()->localScale().x, 1.1f);
}

TEST_F(GuideHintsTest, APourThatWorksHidesTheHint) {
    StartMain(2);
    TryPour(1, 0);
    ASSERT_TRUE(HintShown());
    TryPour(1, 3);  // into the empty bottle
    EXPECT_FALSE(HintShown());
}

TEST_F(GuideHintsTest, TheTapInstructionShowsInTheFirstNormalChallengeWhileItsRewardIsUntaken) {
    StartMain(9);
    GameController::setCurNormalChallengeLevelIndex(0);
    GameController::StartNormalChallengeLevel(0);
    SettleBoard();
    engine::Text* taps = Guide()->normalChallengeGudie;
    ASSERT_TRUE(Shown(taps));
    EXPECT_EQ(taps->text, Loc::Get("idt_TapGuide"));
    testsupport::StepSeconds(1.0);
    EXPECT_GT(taps->transform()->localScale().x, 1.1f);

    // Any touch of a tap takes it away, whether or not the tap pours.
    BottlesManager::Instance()->isTapClicked = true;
    // Called directly, because Touch would first clear the flag set above.
    BottlesManager::CheckHitBottle(BottlesManager::bottleControllers.at(0));
    EXPECT_FALSE(Shown(taps));
    // Read after the text is hidden: an unchanged scale half a second later shows that the pulse
    // has stopped, not just gone out of sight.
    const float frozen = taps->transform()->localScale().x;
    testsupport::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(taps->transform()->localScale().x, frozen);
}

TEST_F(GuideHintsTest, NoTapInstructionOnceTheRewardIsTakenOrOnLaterNormalChallenges) {
    StartMain(9);
    Record().GetReward(0);
    GameController::setCurNormalChallengeLevelIndex(0);
    GameController::StartNormalChallengeLevel(0);
    EXPECT_FALSE(Shown(Guide()->normalChallengeGudie));

    UIController::Close(UIPageId::Main);
    Record().NormalChallengeRewardGet().clear();
    GameController::setCurNormalChallengeLevelIndex(1);
    GameController::StartNormalChallengeLevel(1);
    EXPECT_FALSE(Shown(Guide()->normalChallengeGudie));

    // Nor outside a normal challenge.
    GameController::setLevelKind(LevelKind::Main);
    GameController::setCurNormalChallengeLevelIndex(0);
    Guide()->BottleTapGuideDisplay();
    EXPECT_FALSE(Shown(Guide()->normalChallengeGudie));
}

}  // namespace
