// The open and close motion most pages share: it runs in real time, so a paused game (time
// scale 0) still opens and closes its pages.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "pagekit/PageMotion.h"
#include "tests/support/CleanSlate.h"

namespace {

class PageMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::GameObject* root = engine::ui::CreateObject("Canvas", nullptr);
        page = engine::ui::CreateObject("Page", root)->AddComponent<engine::CanvasGroup>();
        engine::Time::setTimeScale(0);
        motion.Attach(page);
    }
    void TearDown() override {
        motion.Kill();
        engine::Time::setTimeScale(1);
        testsupport::CleanSlate();
    }
    // Real seconds: the game's clock stands still at time scale 0.
    static void Step(double seconds) { testsupport::StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    float scale() const { return page->transform()->localScale().x; }

    engine::CanvasGroup* page = nullptr;
    PageMotion motion;
};

TEST_F(PageMotionTest, AttachingHidesThePageAndKeepsItsOwnFadeGroup) {
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(page->alpha, 0);
    // The page's group is the one that fades; none is added beside it.
    EXPECT_EQ(page->gameObject()->GetComponent<engine::CanvasGroup>(), page);

    engine::GameObject* plain = engine::ui::CreateObject("Plain", nullptr);
    PageMotion added;
    added.Attach(plain->AddComponent<engine::Image>());
    ASSERT_NE(plain->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(plain->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST_F(PageMotionTest, OpeningFadesAndGrowsOverTheirOwnTimesInRealTime) {
    motion.Open(0.5f, 0.25f);
    Step(0.1);
    EXPECT_GT(scale(), 0);
    EXPECT_LT(scale(), 1);
    EXPECT_GT(page->alpha, 0);
    Step(0.25);
    EXPECT_FLOAT_EQ(scale(), 1);  // grown before the fade is done
    EXPECT_LT(page->alpha, 1);
    Step(0.3);
    EXPECT_FLOAT_EQ(page->alpha, 1);
}

TEST_F(PageMotionTest, ShrinkingRunsItsEndOnceAndAnOpeningDropsIt) {
    motion.Open(0.1f, 0.1f);
    Step(0.2);
    int closed = 0;
    motion.Shrink(0.2f, [&] { ++closed; });
    EXPECT_TRUE(motion.shrinking());
    Step(0.3);
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(motion.shrinking());
    Step(0.3);
    EXPECT_EQ(closed, 1);

    // Opened again while the shrink runs: the page grows back and the old end never comes.
    motion.Open(0.1f, 0.1f);
    Step(0.2);
    motion.Shrink(0.2f, [&] { ++closed; });
    Step(0.05);
    motion.Open(0.1f, 0.1f);
    EXPECT_FALSE(motion.shrinking());
    Step(0.4);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(PageMotionTest, AShrinkDuringTheGrowWins) {
    motion.Open(0.3f, 0.3f);
    Step(0.1);
    bool closed = false;
    motion.Shrink(0.1f, [&] { closed = true; });
    Step(0.4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(scale(), 0);
}

TEST_F(PageMotionTest, AFadingShrinkFadesOverTheSameTimeAndHidingStopsEverything) {
    motion.Open(0.1f, 0.1f);
    Step(0.2);
    EXPECT_FALSE(motion.moving());
    int closed = 0;
    motion.Shrink(0.2f, [&] { ++closed; }, true);
    EXPECT_TRUE(motion.moving());
    Step(0.1);
    EXPECT_GT(page->alpha, 0);
    EXPECT_LT(page->alpha, 1);
    EXPECT_NEAR(page->alpha, scale(), 0.05f);  // the fade and the shrink run together
    Step(0.15);
    EXPECT_EQ(page->alpha, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(motion.moving());

    // Hidden in the middle of an opening: nothing moves any more and the page is gone at once.
    motion.Open(0.5f, 0.5f);
    Step(0.1);
    motion.Hide();
    EXPECT_FALSE(motion.moving());
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(page->alpha, 0);
    Step(0.3);
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(page->alpha, 0);
}

TEST_F(PageMotionTest, AFadeForASequenceMovesThePagesGroup) {
    engine::TweenPtr fade = motion.Fade(1.0f, 0.2f)->SetUpdate(true);
    Step(0.3);
    EXPECT_FLOAT_EQ(page->alpha, 1);
    EXPECT_EQ(scale(), 0);  // a fade alone leaves the scale to the page
}

}  // namespace
