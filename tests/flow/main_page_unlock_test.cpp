// The main page's buttons per main level index, and the adverts it asks for when it opens.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "tests/flow/main_page_fixture.h"

namespace mainpagetest {
namespace {

// Starts main levels at chosen indices and checks which buttons are unlocked, which texts they
// show and which adverts the opening of the page asks for. A table of Unlocks rows drives one
// parameterised test over indices 0 to 10; the other tests cover advert timing, the skip limit,
// the red point, the saved figures and the one-off normal challenge. Adverts are counted from the
// calls logged by the fake handler, so tests that time a single opening clear that log first.
// Frames are stepped by hand, so the waits are simulated.
struct Unlocks {
    int level;
    bool extraBottle, banner, challenge, speed, skip, normalChallenge, inLevelAdvert;
};

// GoogleTest finds this through the type's namespace and uses it to describe the parameter in its
// output; without it the raw bytes would be printed.
void PrintTo(const Unlocks& u, std::ostream* os) { *os << "level index " << u.level; }

class MainPageUnlockTest : public MainPageFixture, public ::testing::WithParamInterface<Unlocks> {};

TEST_P(MainPageUnlockTest, ButtonsAndAdvertsFollowTheLevelIndex) {
    const Unlocks want = GetParam();
    MainPage* page = StartMain(want.level);
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->btnExtraBottle->interactable(), want.extraBottle);
    EXPECT_EQ(ads.Count("ShowBanner Level_Start Bottom"), want.banner ? 1 : 0);

    EXPECT_EQ(page->btnChallenge->interactable(), want.challenge);
    // The state text and the lock text take turns: one shows exactly when the other does not. The
    // same holds for the speed and normal challenge buttons below.
    EXPECT_EQ(Shown(page->textChallengeState), want.challenge);
    EXPECT_EQ(Shown(page->textChallengeLockState), !want.challenge);
    EXPECT_EQ(want.challenge ? page->textChallengeState->text : page->textChallengeLockState->text,
              Loc::Get(want.challenge ? "idt_ChallengeLevel" : "idt_UnLockLevel"));

    EXPECT_EQ(page->btnSpeedUp->interactable(), want.speed);
    EXPECT_EQ(Shown(MainPage::timeText), want.speed);
    EXPECT_EQ(Shown(page->textSpeedUpLockState), !want.speed);
    EXPECT_EQ(page->speedUpImage->color, want.speed ? engine::Color::White() : engine::Color(0.72f, 0.72f, 0.72f, 1));

    EXPECT_EQ(Shown(page->btnSkipLevel), want.skip);

    EXPECT_EQ(page->btnNormalChallenge->interactable(), want.normalChallenge);
    EXPECT_EQ(Shown(page->textNormalChallengeState), want.normalChallenge);
    EXPECT_EQ(Shown(page->textNormalChallengeLockState), !want.normalChallenge);
    EXPECT_EQ(want.normalChallenge ? page->textNormalChallengeState->text : page->textNormalChallengeLockState->text,
              Loc::Get(want.normalChallenge ? "idt_NormalChallenge" : "idt_NCUnLockLevel"));

    // Reset and the entries are there on every main level; the exit of a challenge is not.
    EXPECT_TRUE(Shown(page->btnReset));
    EXPECT_TRUE(Shown(page->btnChallenge));
    EXPECT_TRUE(Shown(page->btnNormalChallenge));
    EXPECT_FALSE(Shown(page->btnExitChallenge));
    EXPECT_TRUE(Shown(page->levelTitle));

    // The interstitial is due one second after opening; a further full second covers it, whatever
    // part the settling board used up.
    testsupport::StepSeconds(1.0);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), want.inLevelAdvert ? 1 : 0);
}

// extra bottle, banner, challenge, speed, skip, normal challenge, interstitial after opening
INSTANTIATE_TEST_SUITE_P(LevelIndex, MainPageUnlockTest,
                         ::testing::Values(Unlocks{0, false, false, false, false, false, false, false},
                                           Unlocks{1, false, false, false, false, false, false, false},
                                           Unlocks{2, true, true, false, false, false, false, false},
                                           Unlocks{3, true, true, false, false, false, false, false},
                                           Unlocks{4, true, true, true, false, false, false, false},
                                           Unlocks{5, true, true, true, false, false, false, false},
                                           Unlocks{6, true, true, true, true, false, false, false},
                                           Unlocks{7, true, true, true, true, true, false, false},
                                           Unlocks{8, true, true, true, true, true, false, false},
                                           Unlocks{9, true, true, true, true, true, true, true},
                                           Unlocks{10, true, true, true, true, true, true, true}));

using MainPageOpenTest = MainPageFixture;

// A locked entry says the level that opens it, in the same words for all three: the first level
// (counted from 1) on which it is open.
TEST_F(MainPageOpenTest, EveryLockedEntryNamesTheLevelThatOpensIt) {
    MainPage* page = StartMain(0);
    struct Entry {
        engine::Text* lock;
        int openAbove;
    };
    for (const Entry e : {Entry{page->textChallengeLockState, MainPage::kChallengeAboveLevel},
                          Entry{page->textNormalChallengeLockState, MainPage::kNormalChallengeAboveLevel},
                          Entry{page->textSpeedUpLockState, MainPage::kSpeedAboveLevel}}) {
        ASSERT_TRUE(Shown(e.lock));
        EXPECT_EQ(e.lock->text, "Unlocks at level " + std::to_string(e.openAbove + 2));
    }
}

TEST_F(MainPageOpenTest, TheInLevelInterstitialComesOneSecondAfterOpening) {
    StartMain(9);
    // StartMain has already opened the page and logged its adverts; after the clearing, only the
    // reopening counts.
    ads.calls.clear();
    UIController::Open(UIPageId::Main);
    EXPECT_EQ(ads.Count("ShowBanner Level_Start Bottom"), 1);  // the banner at once
    testsupport::StepSeconds(0.9);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
    testsupport::StepSeconds(0.1);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
    testsupport::StepSeconds(3);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
}

TEST_F(MainPageOpenTest, ReopeningWithinTheSecondDropsThePendingInterstitialAndStartsAgain) {
    StartMain(9);
    ads.calls.clear();
    UIController::Open(UIPageId::Main);
    testsupport::StepSeconds(0.5);
    UIController::Open(UIPageId::Main);
    // The second opening at 0.5 s moves the due time from 1.0 s to 1.5 s: none at 1.1 s, one at
    // 1.5 s.
    testsupport::StepSeconds(0.6);  // 1.1 s after the first opening
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
    testsupport::StepSeconds(0.4);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
}

TEST_F(MainPageOpenTest, NoInLevelInterstitialWhileTheChallengePageIsOpen) {
    GameController::Pages().isChallengePageOpen = true;
    StartMain(10);
    testsupport::StepSeconds(2);
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 0);
    EXPECT_EQ(ads.Count("ShowBanner Level_Start Bottom"), 1);
}

TEST_F(MainPageOpenTest, TheInLevelInterstitialRunsOnGameTime) {
    Record().SpeedUpScale = 2;
    StartMain(9);
    ads.calls.clear();
    UIController::Open(UIPageId::Main);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    // 31 x 1/60 x 2 is about 1.03 s; 30 frames would land on the one-second mark itself, where
    // rounding could decide.
    testsupport::StepFrames(31);  // a little over half a second of real time = one second of game time
    EXPECT_EQ(ads.Count("ShowInterstitial In_Level"), 1);
}

TEST_F(MainPageOpenTest, TheSkipButtonIsGoneAfterFiveSkipsOfTheDay) {
    // Four skips used leave a fifth, so the button stays; index 7 is the first level in the table
    // that offers it at all.
    Record().skipLevelCount = 4;
    EXPECT_TRUE(Shown(StartMain(7)->btnSkipLevel));
    Record().skipLevelCount = 5;
    UIController::Open(UIPageId::Main);
    EXPECT_FALSE(Shown(Page()->btnSkipLevel));
}

TEST_F(MainPageOpenTest, TheRedPointMarksAWaitingSignInReward) {
    Record().loginDayNum = 3;
    Record().GETRewardTimes = 2;
    MainPage* page = StartMain(4);
    EXPECT_TRUE(Shown(page->RedPoint));
    Record().GETRewardTimes = 3;
    UIController::Open(UIPageId::Main);
    EXPECT_FALSE(Shown(page->RedPoint));
    // Locked, the button offers nothing, whatever the count.
    Record().GETRewardTimes = 0;
    // Index 3 is the last one with the challenge button locked; with 3 days against 0 rewards, an
    // unlocked button would show the point.
    StartMain(3);
    EXPECT_FALSE(Shown(page->RedPoint));
}

TEST_F(MainPageOpenTest, TheRedPointPulsesEndlessly) {
    Record().loginDayNum = 2;
    MainPage* page = StartMain(5);
    ASSERT_TRUE(Shown(page->RedPoint));
    // The pulse has run since the page was made; watch two full swings of it.
    for (int swing = 0; swing < 2; ++swing) {
        // Both start outside the pulse's range of 1.0 to 1.2, so the first frame replaces them.
        // Each window of 120 frames must reach both ends again, which a pulse that stopped after
        // one swing would fail.
        float low = 10, high = 0;
        for (int frame = 0; frame < 120; ++frame) {
            testsupport::StepFrames(1);
            const float s = page->RedPoint->transform()->localScale().x;
            low = std::min(low, s);
            high = std::max(high, s);
        }
        EXPECT_NEAR(low, 1.0f, 0.01f);
        EXPECT_NEAR(high, 1.2f, 0.01f);
    }
}

TEST_F(MainPageOpenTest, OpeningShowsTheRecordsFiguresAndSaves) {
    Record().MaxCurLevelIndex = 41;
    Record().SetCoinCount(1234);
    Record().SetCashPool(7.5);
    MainPage* page = StartMain(3);
    EXPECT_EQ(page->textLevel->text, "Level 42");
    EXPECT_EQ(page->textCoin->text, "1234");
    EXPECT_EQ(page->textCashPool->text, "7.5" + Loc::Get("idt_RMB"));
    // Saved reads the record back through IOHelper rather than from memory, and gives a default
    // record when nothing is stored, so these figures show that the page's opening saved them.
    EXPECT_EQ(Saved().CoinCount(), 1234);
    EXPECT_EQ(Saved().MaxCurLevelIndex, 41);
}

TEST_F(MainPageOpenTest, TheNormalChallengeOpensOnceWhenItsLevelIsReached) {
    StartMain(9);  // the tenth level unlocks normal challenge 0
    EXPECT_EQ(Opens(UIPageId::FirstNormalChallenge), 1);
    EXPECT_EQ(GameController::CurNormalChallengeLevelIndex(), 0);
    EXPECT_EQ(MainPage::newNormalChallengeEnteredIndex, 9);
    UIController::Open(UIPageId::Main);  // reopening on the same level, after a reset say
    EXPECT_EQ(Opens(UIPageId::FirstNormalChallenge), 1);
    StartMain(10);
    EXPECT_EQ(Opens(UIPageId::FirstNormalChallenge), 1);
}

TEST_F(MainPageOpenTest, TheMoreGamesButtonIsHiddenOnThePagesFirstFrame) {
    MainPage* page = StartMain(2);
    EXPECT_FALSE(Shown(page->btnMoreGame));
}

TEST_F(MainPageOpenTest, TheDevelopersNextLevelButtonIsHiddenFromPlayers) {
    MainPage* page = StartMain(2);
    EXPECT_FALSE(Shown(page->testNextLevelBtn));
}

TEST_F(MainPageOpenTest, TheTapLevelNeverOffersTheExtraBottle) {
    // The board was built with this same shared database, so the change reaches the game. Index 5
    // is past the level where the button unlocks, so only the tap type can hide it.
    db->LevelData[5].playType = PlayType::Tap;
    EXPECT_FALSE(Shown(StartMain(5)->btnExtraBottle));
    EXPECT_TRUE(Shown(StartMain(6)->btnExtraBottle));
}

}  // namespace
}  // namespace mainpagetest
