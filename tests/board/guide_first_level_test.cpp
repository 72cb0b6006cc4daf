// The first level's pointing hand and instruction text, and the guide's life with the main page.
#include <stdexcept>

#include "board/GuideController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "record/RecordEvents.h"
#include "tests/flow/main_page_fixture.h"

namespace {

using engine::Vec3;

class GuideFirstLevelTest : public mainpagetest::MainPageFixture {
protected:
    static GuideController* Guide() {
        GuideController* guide = GuideController::Instance();
        if (!guide) throw std::logic_error("no guide");
        return guide;
    }
    engine::GameObject* Hand() const { return Guide()->hand1; }
    Vec3 HandAt() const { return Hand()->transform()->position(); }
    bool HandShown() const { return Hand()->activeSelf(); }
    bool FirstTextShown() const { return Shown(Guide()->firstLevelGuide); }
    BottleController* Bottle(int i) const { return BottlesManager::bottleControllers.at(static_cast<size_t>(i)); }
    void Touch(int i) {
        BottlesManager::Instance()->isTapClicked = false;
        BottlesManager::CheckHitBottle(Bottle(i));
    }
    // Where the hand belongs under a bottle: the bottle's x, half its picture's height below it.
    Vec3 Under(int i) const {
        const auto* glass = Bottle(i)->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
        const float half = 1.2f * (glass ? glass->transform()->lossyScale().y : 1.0f);
        const Vec3 at = Bottle(i)->transform()->position();
        return {at.x, at.y - half, HandAt().z};
    }
    static void ExpectNear(Vec3 got, Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    int GuideListeners() const { return static_cast<int>(Events::OnFirstGuideUpdate.ListenerCount()); }
};

TEST_F(GuideFirstLevelTest, TheGuideIsTheMainPagesAndListensOnlyWhileItIsOpen) {
    ASSERT_NE(Guide(), nullptr);
    EXPECT_TRUE(Guide()->transform()->IsChildOf(Page()->transform()));
    EXPECT_EQ(GuideListeners(), 0);
    StartMain(3);
    EXPECT_EQ(GuideListeners(), 1);
    UIController::Open(UIPageId::Main);  // already open: no second listener
    EXPECT_EQ(GuideListeners(), 1);
    UIController::Close(UIPageId::Main);
    EXPECT_EQ(GuideListeners(), 0);
    StartMain(4);
    EXPECT_EQ(GuideListeners(), 1);
}

TEST_F(GuideFirstLevelTest, TheHandComesUnderTheFirstBottleAfterEightTenthsAndMovesToTheSecond) {
    GameController::StartLevel(0);
    testsupport::StepFrames(47);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(FirstTextShown());
    testsupport::StepFrames(1);  // 0.8 s
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(FirstTextShown());
    EXPECT_EQ(Guide()->firstLevelGuide->text, Loc::Get("idt_SelectBottle"));
    const Vec3 underFirst = Under(0);
    ExpectNear(HandAt(), underFirst);
    EXPECT_FLOAT_EQ(HandAt().z, -1.0f);  // the hand keeps its own depth, in front of the bottles

    Touch(0);  // the first tap: the instruction goes, the hand follows 0.2 s later
    EXPECT_FALSE(FirstTextShown());
    EXPECT_EQ(Guide()->firstLevelGuide->text, Loc::Get("idt_Pour"));
    testsupport::StepFrames(11);
    ExpectNear(HandAt(), underFirst);
    testsupport::StepFrames(1);  // 0.2 s
    EXPECT_TRUE(HandShown());
    EXPECT_NEAR(HandAt().x, Bottle(1)->transform()->position().x, 1e-4f);
    EXPECT_NEAR(HandAt().y, underFirst.y, 1e-4f);
    EXPECT_GT(HandAt().x, underFirst.x);

    Touch(2);  // the second tap pours into the empty bottle: the hand's work is done
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(FirstTextShown());
    SettleBoard();
    testsupport::StepSeconds(1);
    EXPECT_FALSE(FirstTextShown());
    EXPECT_FALSE(HandShown());
}

TEST_F(GuideFirstLevelTest, AFirstTapBeforeThePlacementSendsTheHandStraightToTheSecondBottle) {
    GameController::StartLevel(0);
    SettleBoard();  // the board is in place after 0.6 s
    ASSERT_FALSE(HandShown());
    Touch(0);
    testsupport::StepSeconds(0.25);
    ASSERT_TRUE(HandShown());
    const Vec3 second = HandAt();
    EXPECT_NEAR(second.x, Bottle(1)->transform()->position().x, 1e-4f);
    // It stands under the second bottle's foot, not wherever it was left before.
    EXPECT_NEAR(second.y, Under(1).y, 1e-4f);
    testsupport::StepSeconds(1);
    EXPECT_NEAR(HandAt().x, Bottle(1)->transform()->position().x, 1e-4f);
    EXPECT_FALSE(FirstTextShown());
}

TEST_F(GuideFirstLevelTest, ClosingThePageCancelsThePendingPlacementAndHidesTheHand) {
    GameController::StartLevel(0);
    testsupport::StepSeconds(0.5);
    UIController::Close(UIPageId::Main);
    testsupport::StepSeconds(1);
    EXPECT_FALSE(HandShown());
    // Opened again on the first level, the guide starts over.
    UIController::Open(UIPageId::Main);
    testsupport::StepFrames(48);
    EXPECT_TRUE(HandShown());
    UIController::Close(UIPageId::Main);
    EXPECT_FALSE(HandShown());
}

TEST_F(GuideFirstLevelTest, NoHandOnLaterLevels) {
    GameController::StartLevel(0);
    testsupport::StepSeconds(1);
    ASSERT_TRUE(HandShown());
    // The level ends untouched (a developer's skip) and the next one opens: the record has moved
    // on, and the page hides the hand when it opens.
    UIController::Close(UIPageId::Main);
    Record().SetCurLevelIndex(1);
    StartMain(1);
    EXPECT_FALSE(HandShown());
    testsupport::StepSeconds(2);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(FirstTextShown());
}

TEST_F(GuideFirstLevelTest, TheHandPulsesAndTheInstructionPausesAfterTheSecondTap) {
    GameController::StartLevel(0);
    auto handScale = [&] { return Hand()->transform()->localScale().x; };
    auto textScale = [&] { return Guide()->firstLevelGuide->transform()->localScale().x; };
    testsupport::StepFrames(36);  // 0.6 s: the top of the hand's pulse
    EXPECT_NEAR(handScale(), 1.4f, 0.01f);
    testsupport::StepFrames(36);
    EXPECT_NEAR(handScale(), 1.0f, 0.01f);
    EXPECT_GT(textScale(), 1.05f);  // the instruction pulses too

    Events::OnFirstGuideUpdate.Broadcast(1);
    const float frozen = textScale();
    testsupport::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(textScale(), frozen);
    EXPECT_FALSE(FirstTextShown());
}

TEST_F(GuideFirstLevelTest, TheInstructionFollowsTheBoardNotTheCoinCount) {
    GameController::StartLevel(0);
    testsupport::StepSeconds(1);
    ASSERT_TRUE(FirstTextShown());
    const Vec3 underFirst = Under(0);
    // A coin count of 0 arrives on the guide's event with nothing lifted: no first tap.
    Record().SetCoinCount(0);
    testsupport::StepSeconds(0.5);
    EXPECT_TRUE(FirstTextShown());
    EXPECT_EQ(Guide()->firstLevelGuide->text, Loc::Get("idt_SelectBottle"));
    ExpectNear(HandAt(), underFirst);

    // Left after the first tap (the player quits) and started again: it asks for the first tap.
    Touch(0);
    ASSERT_EQ(Guide()->firstLevelGuide->text, Loc::Get("idt_Pour"));
    UIController::Close(UIPageId::Main);
    StartMain(0);
    testsupport::StepSeconds(1);
    EXPECT_TRUE(FirstTextShown());
    EXPECT_EQ(Guide()->firstLevelGuide->text, Loc::Get("idt_SelectBottle"));
}

TEST_F(GuideFirstLevelTest, TheHintTextDoesNotPulseBeforeItIsShown) {
    StartMain(0);
    testsupport::StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Guide()->guideText->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(Shown(Guide()->guideText));
}

}  // namespace
