// The main page during a challenge level: the challenge view, the countdown of a time-limited
// level and the step count of a step-limited one.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/flow/main_page_fixture.h"

namespace mainpagetest {
namespace {

using WaterPuzzle::RestrictType;

// Plays challenge levels on the main page and checks which widgets show, how the countdown runs
// and how the step count falls. The suite adds four challenge levels to the database, one per
// restriction, in the order of the Challenge enum, so an enumerator doubles as the level index. A
// test starts one with StartChallenge, touches or pours bottles, steps simulated time, then reads
// the texts and counts the pages opened. The countdown waits for the first touch, so time stepped
// before TouchFirstBottle costs nothing.
class MainPageChallengeTest : public MainPageFixture {
protected:
    enum Challenge { kTime, kSteps, kBottles, kNone };

    void BuildDatabase(WaterPuzzle::PuzzleDatabase& d) override {
        for (RestrictType r : {RestrictType::Time, RestrictType::Steps, RestrictType::Bottles, RestrictType::None}) {
            WaterPuzzle::LevelData level = MixedLevel();
            level.restrictType = r;
            level.time = 3;
            level.steps = 2;
            d.ChallengeLevelData.push_back(level);
        }
    }

    // A challenge level started from main level 5, as the challenge page does.
    MainPage* StartChallenge(Challenge which) {
        // StartMain lets its own board settle; the challenge's board needs the second call. No
        // bottle is touched meanwhile, so a time limit is still whole when the page is returned.
        StartMain(5);
        GameController::StartChallengeLevel(which);
        SettleBoard();
        return Page();
    }
    void TouchFirstBottle() {
        BottlesManager::Instance()->isTapClicked = false;
        BottlesManager::CheckHitBottle(BottlesManager::bottleControllers.at(0));
    }
};

TEST_F(MainPageChallengeTest, TheChallengeViewSwapsTheEntriesForTheExit) {
    Record().SpeedUpScale = 2;
    // Leftovers of an earlier try, set to non-zero so that the zeros expected below prove the
    // start of the challenge cleared them.
    GameController::setRetrySteps(4);
    GameController::setRetryTime(9);
    MainPage* page = StartChallenge(kNone);
    EXPECT_FALSE(Shown(page->btnChallenge));
    EXPECT_FALSE(Shown(page->btnSpeedUp));
    EXPECT_FALSE(Shown(page->btnNormalChallenge));
    EXPECT_FALSE(Shown(page->btnSkipLevel));
    EXPECT_FALSE(Shown(page->btnReset));
    EXPECT_FALSE(Shown(page->levelTitle));
    EXPECT_TRUE(Shown(page->btnExitChallenge));
    EXPECT_TRUE(Shown(page->btnExtraBottle));
    EXPECT_FALSE(Shown(page->textChallengeSteps));
    EXPECT_FALSE(Shown(MainPage::textChallengeStepsCount));
    EXPECT_FALSE(Shown(page->textChallengeTimeClock));
    // A challenge is played at normal speed and from a clean retry slate.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Record().SpeedUpScale, 2);
    EXPECT_EQ(GameController::retrySteps(), 0);
    EXPECT_FLOAT_EQ(GameController::retryTime(), 0.0f);
    testsupport::StepSeconds(2);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);

    ASSERT_TRUE(page->btnExitChallenge->Press());
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelExit), 1);
}

TEST_F(MainPageChallengeTest, ABottlesChallengeHidesTheExtraBottle) {
    MainPage* page = StartChallenge(kBottles);
    EXPECT_FALSE(Shown(page->btnExtraBottle));
    EXPECT_FALSE(Shown(page->textChallengeSteps));
    // Shown reads the button's own active flag, not its parents', so it can tell that closing the
    // page switched the button back on.
    UIController::Close(UIPageId::Main);
    EXPECT_TRUE(Shown(page->btnExtraBottle));
}

TEST_F(MainPageChallengeTest, TheClockShowsTheFullTimeUntilTheFirstTouch) {
    MainPage* page = StartChallenge(kTime);
    ASSERT_TRUE(Shown(page->textChallengeTimeClock));
    EXPECT_EQ(page->textChallengeTimeClock->text, "00:00:03");
    testsupport::StepSeconds(5);
    EXPECT_EQ(page->textChallengeTimeClock->text, "00:00:03");
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 0);

    TouchFirstBottle();
    ASSERT_TRUE(GameController::BottleClicked());
    // 3 s less 1.5 s leaves 1.5 s, and the clock cuts down to whole seconds, hence 01. Another 1.6
    // s makes 3.1 s in all, just past the limit.
    testsupport::StepSeconds(1.5);
    EXPECT_EQ(page->textChallengeTimeClock->text, "00:00:01");
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 0);
    testsupport::StepSeconds(1.6);
    EXPECT_EQ(page->textChallengeTimeClock->text, "00:00:00");
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
    testsupport::StepSeconds(3);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
}

TEST_F(MainPageChallengeTest, AClockThatLandsExactlyOnZeroOpensTheFailureOnce) {
    MainPage* page = StartChallenge(kTime);
    GameController::setBottleClicked(true);
    page->ChallengeTimeClock = 1.0f / 60.0f;  // one frame's worth: the next frame leaves exactly 0
    testsupport::StepFrames(1);
    ASSERT_FLOAT_EQ(page->ChallengeTimeClock, 0.0f);
    // A check for time strictly below zero would miss this frame; the ten frames after it show
    // that staying at zero opens nothing more.
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
    testsupport::StepFrames(10);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
}

TEST_F(MainPageChallengeTest, TimeGivenBackByARetryRunsOutAgain) {
    MainPage* page = StartChallenge(kTime);
    TouchFirstBottle();
    testsupport::StepSeconds(3.2);
    ASSERT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
    GameController::setRetryTime(2);  // the failure page's retry adds time
    // One frame into the 2 s leaves about 1.98 s, shown as 01. One more second is still inside the
    // new limit; the second after that ends it and opens the failure page again.
    testsupport::StepFrames(1);
    EXPECT_EQ(page->textChallengeTimeClock->text, "00:00:01");
    testsupport::StepSeconds(1);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 1);
    testsupport::StepSeconds(1);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 2);
}

TEST_F(MainPageChallengeTest, TheClockStopsWithThePageAndIsHiddenOnClosing) {
    MainPage* page = StartChallenge(kTime);
    TouchFirstBottle();
    UIController::Close(UIPageId::Main);
    EXPECT_FALSE(Shown(page->textChallengeTimeClock));
    // Longer than the whole 3 s limit, so a clock still running behind the closed page would have
    // opened the failure page.
    testsupport::StepSeconds(5);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelFailed), 0);
}

TEST_F(MainPageChallengeTest, TheStepCountShowsTheStepsLeft) {
    MainPage* page = StartChallenge(kSteps);
    ASSERT_TRUE(Shown(page->textChallengeSteps));
    ASSERT_TRUE(Shown(MainPage::textChallengeStepsCount));
    EXPECT_EQ(MainPage::textChallengeStepsCount->text, "2");
    Pour(0, 2);
    EXPECT_EQ(MainPage::textChallengeStepsCount->text, "1");
    // A retry gives steps back.
    GameController::setRetrySteps(3);
    // No pour follows to redraw the count, so the test asks for it: 2 steps of the level, less 1
    // poured, plus 3 given back, makes 4.
    MainPage::UpdateChallengeSteps();
    EXPECT_EQ(MainPage::textChallengeStepsCount->text, "4");
    EXPECT_FALSE(Shown(page->textChallengeTimeClock));
}

TEST_F(MainPageChallengeTest, ABackToMainLevelsPageShowsNoChallengeTexts) {
    StartChallenge(kSteps);
    GameController::setLevelKind(LevelKind::Main);
    MainPage* page = StartMain(6);
    EXPECT_FALSE(Shown(page->textChallengeSteps));
    EXPECT_FALSE(Shown(MainPage::textChallengeStepsCount));
    EXPECT_TRUE(Shown(page->levelTitle));
    EXPECT_TRUE(Shown(page->btnReset));
    EXPECT_FALSE(Shown(page->btnExitChallenge));
}

}  // namespace
}  // namespace mainpagetest
