// The main page's buttons: reset, undo and its video rule, the extra bottle and its dead-end
// pulse, skip, the speed toggle and the entries to other pages.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/services/GameDefine.h"
#include "flow/services/Loc.h"
#include "flow/pages/MainPageButtonAnimator.h"
#include "board/BoardEvents.h"
#include "tests/flow/main_page_fixture.h"

namespace mainpagetest {
namespace {

using MainPageButtonsTest = MainPageFixture;

// Reset -------------------------------------------------------------------------------------------

TEST_F(MainPageButtonsTest, ResetRestartsTheBoardAndReportsItWithoutAnAdvertOnTheFirstLevels) {
    MainPage* page = StartMain(0);
    Pour(0, 2);
    // Makes sure there is a move to clear; otherwise the empty stack after the reset would prove
    // nothing.
    ASSERT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    ASSERT_TRUE(page->btnReset->Press());
    SettleBoard();
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
    EXPECT_TRUE(BottlesManager::bottleControllers.at(2)->IsEmpty());
    // The first number is the level counted from 1 and the second the item: 1 for the reset and,
    // in the undo test, 2.
    EXPECT_EQ(analytics.Count("OnLevelUseItem 1 1"), 1);
    EXPECT_GE(ClipCount("Click"), 1);
    // The advert would follow the press by a second, so its absence counts only after waiting
    // longer than that.
    testsupport::StepSeconds(2);
    EXPECT_EQ(ads.Count("ShowInterstitial Revive"), 0);
}

TEST_F(MainPageButtonsTest, ResetFromTheThirdLevelOnShowsTheReviveInterstitialASecondLater) {
    MainPage* page = StartMain(2);
    ASSERT_TRUE(page->btnReset->Press());
    // Stops just short of the delay; the further 0.1 s completes the second and brings the advert.
    testsupport::StepSeconds(0.9);
    EXPECT_EQ(ads.Count("ShowInterstitial Revive"), 0);
    testsupport::StepSeconds(0.1);
    EXPECT_EQ(ads.Count("ShowInterstitial Revive"), 1);
    EXPECT_EQ(analytics.Count("OnLevelUseItem 3 1"), 1);
}

TEST_F(MainPageButtonsTest, ResetAndUndoWaitWhileABottleIsPouring) {
    MainPage* page = StartMain(2);
    Pour(0, 2);
    // Set by hand to stand for a pour that is under way. Both buttons still accept the press, and
    // it is their handlers that must do nothing.
    BottleController::ActiveBottleCount = 1;
    ASSERT_TRUE(page->btnReset->Press());
    ASSERT_TRUE(page->btnUndo->Press());
    // The count is static, so it is put back at once and does not hold up later work on the board.
    BottleController::ActiveBottleCount = 0;
    EXPECT_EQ(BottlesManager::MoveOpStack.size(), 1u);
    EXPECT_EQ(Record().UndoTimes(), 5);
    EXPECT_TRUE(analytics.Of("OnLevelUseItem").empty());
    EXPECT_TRUE(analytics.Of("OnLevelFinish").empty());
}

// Undo --------------------------------------------------------------------------------------------

TEST_F(MainPageButtonsTest, UndoTakesBackTheLastPourAndSpendsAUse) {
    MainPage* page = StartMain(0);
    Pour(0, 2);
    ASSERT_TRUE(page->btnUndo->Press());
    SettleBoard();
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
    EXPECT_TRUE(BottlesManager::bottleControllers.at(2)->IsEmpty());
    // A fresh record has five uses, and one undo leaves four.
    EXPECT_EQ(Record().UndoTimes(), 4);
    EXPECT_EQ(Saved().UndoTimes(), 4);
    EXPECT_EQ(page->textUndoTimes->text, "4");
    EXPECT_EQ(analytics.Count("OnLevelUseItem 1 2"), 1);
    EXPECT_TRUE(ads.videos.empty());
}

TEST_F(MainPageButtonsTest, UndoWithUsesLeftAndNoMoveDoesNothingButClick) {
    MainPage* page = StartMain(0);
    // Opening the page may already have played the clip, so the test compares with the count just
    // before the press.
    const long clicks = ClipCount("Click");
    ASSERT_TRUE(page->btnUndo->Press());
    EXPECT_EQ(ClipCount("Click"), clicks + 1);
    EXPECT_EQ(Record().UndoTimes(), 5);
    EXPECT_TRUE(ads.videos.empty());
    EXPECT_TRUE(analytics.Of("OnLevelUseItem").empty());
    EXPECT_TRUE(analytics.Of("OnLevelFinish").empty());
}

TEST_F(MainPageButtonsTest, UndoWithoutUsesOffersTheVideoEvenBeforeAnyMove) {
    // Set before the page opens, because opening is what decides how the button looks.
    Record().SetUndoTimes(0);
    MainPage* page = StartMain(0);
    EXPECT_TRUE(page->btnUndo->interactable());
    EXPECT_TRUE(Shown(page->adUndoTips));
    ASSERT_TRUE(page->btnUndo->Press());
    ASSERT_EQ(ads.Count("ShowRewardVideo undo"), 1);
    EXPECT_EQ(Record().UndoTimes(), 0);  // nothing before the video has been watched
    // Plays the requested video to its end; the reward is given at this point and not at the
    // press.
    ads.WatchLast();
    EXPECT_EQ(Record().UndoTimes(), 5);
    EXPECT_EQ(page->textUndoTimes->text, "5");
    EXPECT_FALSE(Shown(page->adUndoTips));
    EXPECT_EQ(Record().totalADNum, 1);
    EXPECT_EQ(Saved().UndoTimes(), 5);
    EXPECT_EQ(Saved().totalADNum, 1);
    // The watched video is reported to the server once, as one more video.
    ASSERT_EQ(platform.updates.size(), 1u);
    EXPECT_TRUE(platform.updates[0].addAdCount);
    // The video refills the uses and nothing else. Taking back a move needs another press.
    EXPECT_TRUE(BottlesManager::MoveOpStack.empty());
}

TEST_F(MainPageButtonsTest, UndoWithoutUsesAndNoVideoIsUnavailableUntilTheRefreshFindsOne) {
    Record().SetUndoTimes(0);
    // No video can be had while the page opens, so the button has neither a use nor an offer
    // behind it.
    ads.ready = false;
    MainPage* page = StartMain(0);
    EXPECT_FALSE(page->btnUndo->interactable());
    EXPECT_FALSE(Shown(page->adUndoTips));
    ads.ready = true;
    // Starts the 5 s interval here, which makes 4.9 s fall just before the next look and another
    // 0.1 s reach it.
    page->updateTimer = 0;
    testsupport::StepSeconds(4.9);
    EXPECT_FALSE(page->btnUndo->interactable());  // the buttons are looked at every 5 s
    testsupport::StepSeconds(0.1);
    EXPECT_TRUE(page->btnUndo->interactable());
    EXPECT_TRUE(Shown(page->adUndoTips));
}

// Extra bottle ----------------------------------------------------------------------------------

TEST_F(MainPageButtonsTest, TheExtraBottleComesFromStockFirst) {
    Record().SetBottleAmount(2);
    MainPage* page = StartMain(2);
    EXPECT_EQ(page->textExtraBottle->text, "2");
    ASSERT_TRUE(page->btnExtraBottle->Press());
    // The level starts with four bottles, so one from stock makes five.
    EXPECT_EQ(BottlesManager::bottleControllers.size(), 5u);
    EXPECT_EQ(Record().BottleAmount(), 1);
    EXPECT_EQ(Saved().BottleAmount(), 1);
    EXPECT_EQ(page->textExtraBottle->text, "1");
    ASSERT_TRUE(page->btnExtraBottle->Press());
    EXPECT_EQ(page->textExtraBottle->text, "");  // an empty stock shows no number
    // Using up the last bottle does not open the offer; that takes a press on an empty stock, as
    // in the next test.
    EXPECT_EQ(Opens(UIPageId::ExtraBottle), 0);
}

TEST_F(MainPageButtonsTest, AnEmptyStockOpensTheExtraBottleOffer) {
    MainPage* page = StartMain(2);
    ASSERT_TRUE(page->btnExtraBottle->Press());
    EXPECT_EQ(Opens(UIPageId::ExtraBottle), 1);
    // Opening the offer adds no bottle by itself.
    EXPECT_EQ(BottlesManager::bottleControllers.size(), 4u);
}

TEST_F(MainPageButtonsTest, AFullBoardTakesNoExtraBottle) {
    Record().SetBottleAmount(5);
    MainPage* page = StartMain(2);
    // Goes past the button and the stock: 4 + 10 makes the full 14 while the five in stock stay
    // untouched.
    for (int i = 0; i < 10; ++i) BottlesManager::AddEmptyBottle();
    ASSERT_EQ(BottlesManager::bottleControllers.size(), 14u);
    ASSERT_TRUE(page->btnExtraBottle->Press());
    EXPECT_EQ(BottlesManager::bottleControllers.size(), 14u);
    // The button takes the press, but a bottle that finds no room must not be paid for, and the
    // offer must not open either.
    EXPECT_EQ(Record().BottleAmount(), 5);
    EXPECT_EQ(Opens(UIPageId::ExtraBottle), 0);
}

TEST_F(MainPageButtonsTest, TheExtraBottleIsNotOfferedOnTheFirstTwoLevels) {
    Record().SetBottleAmount(3);
    MainPage* page = StartMain(1);
    // The press itself is refused here, unlike on a full board, where it is accepted and has no
    // effect.
    EXPECT_FALSE(page->btnExtraBottle->Press());
    EXPECT_EQ(Record().BottleAmount(), 3);
}

TEST_F(MainPageButtonsTest, ADeadEndPulsesTheExtraBottleButtonUntilItIsPressed) {
    MainPage* page = StartMain(2);
    auto scale = [&] { return page->btnExtraBottle->transform()->localScale().x; };
    Events::OnNoSteps.Broadcast(true);
    EXPECT_FALSE(page->btnExtraBottleAnimator->enabled());
    testsupport::StepSeconds(0.8);
    EXPECT_NEAR(scale(), 1.15f, 0.01f);
    testsupport::StepSeconds(0.8);
    EXPECT_NEAR(scale(), 1.0f, 0.01f);
    testsupport::StepSeconds(0.4);
    EXPECT_GT(scale(), 1.02f);
    ASSERT_TRUE(page->btnExtraBottle->Press());
    EXPECT_TRUE(page->btnExtraBottleAnimator->enabled());
    testsupport::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(MainPageButtonsTest, ADeadEndLeavesAnUnavailableExtraBottleButtonAlone) {
    MainPage* page = StartMain(0);
    Events::OnNoSteps.Broadcast(true);
    testsupport::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(page->btnExtraBottle->transform()->localScale().x, 1.0f);
}

TEST_F(MainPageButtonsTest, ClosingThePageEndsThePulseAndShowsTheButtonAgain) {
    db->LevelData[3].playType = PlayType::Tap;
    MainPage* page = StartMain(2);
    Events::OnNoSteps.Broadcast(true);
    testsupport::StepSeconds(0.4);
    UIController::Close(UIPageId::Main);
    EXPECT_FLOAT_EQ(page->btnExtraBottle->transform()->localScale().x, 1.0f);
    StartMain(3);
    EXPECT_FALSE(Shown(page->btnExtraBottle));
    UIController::Close(UIPageId::Main);
    EXPECT_TRUE(Shown(page->btnExtraBottle));
}

// Skip level --------------------------------------------------------------------------------------

TEST_F(MainPageButtonsTest, SkippingAfterTheVideoAdvancesWithoutCoins) {
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    Record().SetCoinCount(300);
    Record().SetCashPool(2.5);
    // Lower than the record's 2.5, and the difference of 0.50 is the cash named in the finish
    // report below.
    GameController::CurPoolCash = 2.0;
    MainPage* page = StartMain(7);
    ASSERT_TRUE(page->btnSkipLevel->Press());
    ASSERT_EQ(ads.Count("ShowRewardVideo skipLevel"), 1);
    // The press has only asked for the video, so the level must not have moved yet.
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    ads.WatchLast();
    EXPECT_EQ(Record().CurLevelIndex(), 8);
    EXPECT_EQ(Record().MaxCurLevelIndex, 8);
    EXPECT_EQ(GameController::CurLevelIndex(), 8);
    EXPECT_EQ(Record().CoinCount(), 300);
    EXPECT_EQ(Record().totalADNum, 1);
    EXPECT_EQ(Record().skipLevelCount, 1);
    EXPECT_EQ(Saved().skipLevelCount, 1);
    ASSERT_FALSE(platform.updates.empty());
    // The first upload already carries 8, so the advance comes before the report to the server.
    EXPECT_EQ(platform.updates[0].maxLevel, 8);
    EXPECT_FLOAT_EQ(platform.updates[0].totalCash, 2.5f);
    EXPECT_TRUE(platform.updates[0].addAdCount);
    // Reported as a finished level with the usual coins, though none are paid.
    ASSERT_NE(GameController::GameDefineAsset(), nullptr);
    // The level is given as shown, index 7 + 1 = 8, and the coins come from the game's own
    // settings, so a change of that amount does not break the test.
    const std::string finish =
        "OnLevelFinish 8 " + std::to_string(GameController::GameDefineAsset()->normalCoinGain) + " 0.50";
    EXPECT_EQ(analytics.Count(finish), 1);
}

TEST_F(MainPageButtonsTest, TheFifthSkipOfTheDayHidesTheSkipButton) {
    Record().SetCurLevelIndex(7);
    // Four skips are already used, so this one reaches the limit of five.
    Record().skipLevelCount = 4;
    MainPage* page = StartMain(7);
    ASSERT_TRUE(page->btnSkipLevel->Press());
    ads.WatchLast();
    EXPECT_EQ(Record().skipLevelCount, 5);
    EXPECT_FALSE(Shown(page->btnSkipLevel));
    SettleBoard();
    // Opening the page again must not bring the button back. The limit hangs on skipLevelCount in
    // the record, which the new-day rule clears.
    UIController::Open(UIPageId::Main);
    EXPECT_FALSE(Shown(page->btnSkipLevel));
}

TEST_F(MainPageButtonsTest, AnUnwatchedSkipVideoChangesNothing) {
    Record().SetCurLevelIndex(7);
    MainPage* page = StartMain(7);
    ASSERT_TRUE(page->btnSkipLevel->Press());
    // Gives a delayed skip the time to show itself before the checks.
    testsupport::StepSeconds(1);
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    EXPECT_EQ(Record().skipLevelCount, 0);
    EXPECT_TRUE(platform.updates.empty());
}

// Speed -----------------------------------------------------------------------------------------

TEST_F(MainPageButtonsTest, TheSpeedButtonTogglesBetweenSpeed1AndSpeed2) {
    MainPage* page = StartMain(6);
    EXPECT_EQ(page->textSpeedUp->text, Loc::Get("Speed1"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(page->btnSpeedUp->Press());
    EXPECT_EQ(Record().SpeedUpScale, 2);
    EXPECT_EQ(page->textSpeedUp->text, Loc::Get("Speed2"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    // The choice is stored with the press, so it survives a restart.
    EXPECT_EQ(Saved().SpeedUpScale, 2);
    ASSERT_TRUE(page->btnSpeedUp->Press());
    EXPECT_EQ(Record().SpeedUpScale, 1);
    EXPECT_EQ(page->textSpeedUp->text, Loc::Get("Speed1"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Were both texts the same, the text checks above would pass without telling the two speeds
    // apart.
    EXPECT_NE(Loc::Get("Speed1"), Loc::Get("Speed2"));
}

TEST_F(MainPageButtonsTest, OpeningAppliesTheSavedSpeed) {
    // Set before the page opens, which has to bring both the text and the time scale in line with
    // the record.
    Record().SpeedUpScale = 2;
    MainPage* page = StartMain(6);
    EXPECT_EQ(page->textSpeedUp->text, Loc::Get("Speed2"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(MainPageButtonsTest, ASpeedOfZeroBecomesOneAndIsSaved) {
    // A scale of zero would stop game time, so opening the page puts 1 in its place in the record
    // as well as in the running game.
    Record().SpeedUpScale = 0;
    StartMain(6);
    EXPECT_EQ(Record().SpeedUpScale, 1);
    EXPECT_EQ(Saved().SpeedUpScale, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MainPageButtonsTest, AnOddSpeedTogglesToDouble) {
    Record().SpeedUpScale = 3;
    MainPage* page = StartMain(6);
    ASSERT_TRUE(page->btnSpeedUp->Press());
    // A press leads to 2 from 1 and from 3 alike, and back to 1 from 2, so an odd saved value
    // finds its way into the normal pair.
    EXPECT_EQ(Record().SpeedUpScale, 2);
}

// Entries -----------------------------------------------------------------------------------------

struct Entry {
    const char* name;
    // A pointer to the member and not to a button: the cases are listed before a page exists, and
    // the test applies it to the page it has just started.
    engine::Button* MainPage::*button;
    UIPageId opens;
    const char* sound;
};

class MainPageEntryTest : public MainPageFixture, public ::testing::WithParamInterface<Entry> {};

TEST_P(MainPageEntryTest, OpensItsPageWithItsSound) {
    const Entry e = GetParam();
    // Index 10 is far enough into the game that the five entry buttons can be pressed, which the
    // assertion below relies on.
    MainPage* page = StartMain(10);
    const long sounds = ClipCount(e.sound);
    ASSERT_TRUE((page->*e.button)->Press());
    EXPECT_EQ(Opens(e.opens), 1);
    EXPECT_EQ(ClipCount(e.sound), sounds + 1);
    // The other page opens over the main page, and the level underneath is not closed.
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
}

// The last argument names the cases after their button, so a failure reads as Shop or Wallet and
// not as a number. Such names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, MainPageEntryTest,
                         ::testing::Values(Entry{"Shop", &MainPage::btnShop, UIPageId::Shop, "Open"},
                                           Entry{"Settings", &MainPage::btnSetting, UIPageId::Info, "Click"},
                                           Entry{"Wallet", &MainPage::btnRedEnvelope, UIPageId::Wallet, "Click"},
                                           Entry{"Challenge", &MainPage::btnChallenge, UIPageId::Challenge, "Click"},
                                           Entry{"NormalChallenge", &MainPage::btnNormalChallenge,
                                                 UIPageId::NormalChallenge, "Click"}),
                         [](const ::testing::TestParamInfo<Entry>& p) { return std::string(p.param.name); });

TEST_F(MainPageButtonsTest, TheChallengeButtonMarksTheChallengePageOpen) {
    MainPage* page = StartMain(4);
    ASSERT_TRUE(page->btnChallenge->Press());
    EXPECT_TRUE(GameController::Pages().isChallengePageOpen);
}

TEST_F(MainPageButtonsTest, TheTestControlCountsAVideoAndFinishesTheLevel) {
    MainPage* page = StartMain(3);
    // Calls the handler directly, without a button or a video: the count rises by one and the
    // level ends as if it had been won.
    page->OnTestClick();
    EXPECT_EQ(Record().totalADNum, 1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(GameController::FinishedLevelCount(), 1);
}

}  // namespace
}  // namespace mainpagetest
