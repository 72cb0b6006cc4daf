// The two challenge modes in the running game: the seven-day board's slot states, its settlement
// (plain, doubled, item kinds) and the envelope flight that credits the claim step by step, the
// failed page's retries and the ways back to the main level; the normal challenges' ladder,
// preview and their once-only coins.
#include <array>
#include <cmath>
#include <string>

#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "challenges/ChallengeLevelExitPage.h"
#include "challenges/ChallengeLevelFailedPage.h"
#include "challenges/ChallengeLevelSettlePage.h"
#include "challenges/ChallengePage.h"
#include "challenges/ChallengePageContentField.h"
#include "challenges/FirstNormalChallengePage.h"
#include "challenges/NormalChallengeContentField.h"
#include "challenges/NormalChallengePage.h"
#include "challenges/NormalChallengeSettlePage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "pagekit/ButtonClick.h"
#include "rewards/RedEnvelopePage.h"
#include "rewards/SettlePage.h"
#include "shop/ContentField.h"
#include "shop/ShopPage.h"
#include "tests/scenario/CashoutScenario.h"

namespace {

using scenario::CashoutScenarioTest;
using Look = ChallengePageContentField::Look;
using WaterPuzzle::RestrictType;

class ChallengeScenarioTest : public CashoutScenarioTest {
protected:
    void SetUp() override {
        CashoutScenarioTest::SetUp();
        BindStandIns();
        PlayLevel(6);
    }
    const WaterPuzzle::PuzzleDatabase& Db() { return *GameController::LevelDatabase(); }
    ChallengePage* Board() { return UIController::GetPage<ChallengePage>(UIPageId::Challenge); }
    ChallengeLevelSettlePage* Settlement() {
        return UIController::GetPage<ChallengeLevelSettlePage>(UIPageId::ChallengeLevelSettle);
    }
    ChallengeLevelFailedPage* Failed() { return UIController::GetPage<ChallengeLevelFailedPage>(UIPageId::ChallengeLevelFailed); }
    bool Open(UIPageId id) { return UIController::IsOpened(id); }
    // A missing component counts as not shown, and a hidden parent hides its children, so this
    // asks what the player would see and not just the object's own switch.
    bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // The board through the main page's button, its opening run out.
    ChallengePage* OpenBoard() {
        EXPECT_TRUE(game.Tap("ChallengeButton"));
        game.StepSeconds(0.6);
        EXPECT_TRUE(Open(UIPageId::Challenge));
        return Board();
    }
    // Starts the day's challenge from the board and wins it, up to the open settlement.
    ChallengeLevelSettlePage* WinTodaysChallenge() {
        ChallengePage* board = OpenBoard();
        EXPECT_TRUE(Press(board->clickBtn));
        game.StepSeconds(1.5);
        EXPECT_EQ(GameController::levelKind(), LevelKind::Challenge);
        GameController::FinishLevel();
        game.StepSeconds(0.6);
        EXPECT_TRUE(Open(UIPageId::ChallengeLevelSettle));
        return Settlement();
    }
    void SetDays(int login, int times) {
        Record().loginDayNum = login;
        Record().GETRewardTimes = times;
    }
};

// Slot states ------------------------------------------------------------------------------------

TEST_F(ChallengeScenarioTest, SlotStatesFollowLoginDaysAndClaims) {
    // A pair of counters with the look of the seven slots and the state of the start button that
    // follow from it.
    struct Case {
        int login, times;
        std::vector<Look> looks;
        bool canStart;
    };
    const Look C = Look::Claimed, W = Look::Waiting, A = Look::Available;
    // Slots below GETRewardTimes mod 7 are claimed, those from there up to loginDayNum mod 7 are
    // available, and the rest wait. For 10 and 8 that is 8 mod 7 = 1 claimed and 10 mod 7 = 3, so
    // slots 1 and 2 are available, the same picture as 3 and 1. The button compares the full
    // counters, which is why 7 and 5 can start without a marked slot.
    const std::vector<Case> cases = {
        {3, 1, {C, A, A, W, W, W, W}, true},
        {2, 2, {C, C, W, W, W, W, W}, false},  // today's done: nothing available, button forbidden
        {7, 5, {C, C, C, C, C, W, W}, true},   // 7 mod 7 = 0: the button is active, no slot marked
        {1, 0, {A, W, W, W, W, W, W}, true},
        {10, 8, {C, A, A, W, W, W, W}, true},  // second week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loginDayNum " + std::to_string(c.login) + " GETRewardTimes " + std::to_string(c.times));
        SetDays(c.login, c.times);
        ChallengePage* board = OpenBoard();
        ASSERT_EQ(board->contentFields.size(), 7u);
        for (std::size_t k = 0; k < 7; ++k) {
            ChallengePageContentField* slot = board->contentFields[k];
            EXPECT_EQ(slot->look(), c.looks[k]) << "slot " << k;
            // The look is only a value, so the check mark, the highlight and the grey tint are
            // tested as well, to be sure the slot really draws it.
            EXPECT_EQ(Shown(slot->check), c.looks[k] == C) << "slot " << k;
            EXPECT_EQ(Shown(slot->availableImage), c.looks[k] == A) << "slot " << k;
            EXPECT_EQ(slot->greyFactor(), c.looks[k] == C ? 1.0f : 0.0f) << "slot " << k;
        }
        EXPECT_EQ(board->CanStart(), c.canStart);
        ButtonClick* looks = board->_clickBtnScript;
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->_activeState->activeSelf(), c.canStart);
        // The board has to be closed before the next round, which opens it again from the main
        // page with new counters.
        ASSERT_TRUE(Press(board->closeBtn));
        game.StepSeconds(0.5);
        EXPECT_FALSE(Open(UIPageId::Challenge));
    }
}

TEST_F(ChallengeScenarioTest, TheSecondWeekShowsTheLaterRewardsAndPaysItsEntry) {
    SetDays(9, 8);
    ChallengePage* board = OpenBoard();
    for (std::size_t k = 0; k < 6; ++k) {
        // Slot k of the second week shows entry k + 7, so the first slot shows entry 7.
        const ChallengeRewardData& entry = Db().challengeRewardDatas[k + 7];
        EXPECT_EQ(board->contentFields[k]->rewardText->text, "X" + std::to_string(entry.RewardIndex)) << k;
        EXPECT_EQ(Shown(board->contentFields[k]->bottleImage), entry.RewardType == RewardType::Bottle) << k;
    }
    ASSERT_TRUE(Press(board->closeBtn));
    game.StepSeconds(0.5);
    ChallengeLevelSettlePage* settle = WinTodaysChallenge();
    EXPECT_EQ(Record().GETRewardTimes, 9);
    // The entry paid is the number of wins before this one, 8, while the counter already stands at
    // 9 when the settlement is open.
    const ChallengeRewardData& paid = Db().challengeRewardDatas[8];
    EXPECT_EQ(settle->_rewardData.RewardType, paid.RewardType);
    EXPECT_EQ(settle->_rewardData.RewardIndex, paid.RewardIndex);
    // Entry 8 mod 7 = 1 of the envelopes: 2 RMB.
    EXPECT_EQ(settle->cashText->text, "2" + Term("idt_RMB"));
}

TEST_F(ChallengeScenarioTest, AForbiddenStartButtonStartsNothing) {
    SetDays(3, 3);
    ChallengePage* board = OpenBoard();
    EXPECT_FALSE(Press(board->clickBtn));
    board->OnClick();  // pressed from code as well
    game.Step(2);
    EXPECT_NE(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_TRUE(Open(UIPageId::Challenge));
}

// Settlement -------------------------------------------------------------------------------------

TEST_F(ChallengeScenarioTest, ABottleRewardIsPaidOnceOrDoubledByAVideo) {
    // Entry 2 is {Bottle, 2}.
    ASSERT_EQ(Db().challengeRewardDatas[2].RewardType, RewardType::Bottle);
    ASSERT_EQ(Db().challengeRewardDatas[2].RewardIndex, 2);
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "doubled" : "plain");
        SetDays(3, 2);
        Record().SetBottleAmount(0);
        const int videos = Record().totalADNum;
        const int level = Record().MaxCurLevelIndex;
        ChallengeLevelSettlePage* settle = WinTodaysChallenge();
        EXPECT_EQ(settle->rewardText->text, Term("idt_BottleReward"));
        EXPECT_EQ(settle->rewardAmountText->text, "X2");
        EXPECT_TRUE(Shown(settle->rewardBtn));
        EXPECT_TRUE(Shown(settle->normalBtn));
        EXPECT_FALSE(Shown(settle->normalMiddleBtn));
        if (doubled) {
            ASSERT_TRUE(Press(settle->rewardBtn));
            ASSERT_EQ(ads.Count("ShowRewardVideo rewardChallenge"), 1);
            // The win paid one share and saved it; the video pays the second.
            EXPECT_EQ(Record().BottleAmount(), 2);
            EXPECT_EQ(Saved().BottleAmount(), 2);
            ads.rewards.back()();
            ads.rewards.back()();  // a second reward of the same video pays nothing more
        } else {
            ASSERT_TRUE(Press(settle->normalBtn));
        }
        game.StepSeconds(0.5);
        EXPECT_EQ(Record().BottleAmount(), doubled ? 4 : 2);
        EXPECT_EQ(Saved().BottleAmount(), doubled ? 4 : 2);
        EXPECT_EQ(Record().totalADNum, videos + (doubled ? 1 : 0));
        EXPECT_FALSE(Open(UIPageId::ChallengeLevelSettle));
        // Back on the main level the player left, with the board page on top.
        EXPECT_TRUE(Open(UIPageId::Challenge));
        EXPECT_TRUE(Open(UIPageId::Main));
        EXPECT_EQ(Record().MaxCurLevelIndex, level);
        EXPECT_NE(GameController::levelKind(), LevelKind::Challenge);
        game.StepSeconds(6);  // the flight
        EXPECT_FALSE(Board()->aMask->activeSelf());
        ASSERT_TRUE(Press(Board()->closeBtn));
        game.StepSeconds(0.5);
        ads.rewards.clear();
        ads.calls.clear();
    }
}

TEST_F(ChallengeScenarioTest, ASkinRewardIsUnlockedSelectedAndPutOnTheBottles) {
    // Entry 6 is the seventh day's skin.
    ASSERT_EQ(Db().challengeRewardDatas[6].RewardType, RewardType::BottleSkin);
    // For a skin, RewardIndex is a position in the Skins list; for bottles it is an amount. The
    // name found here is what the record stores.
    const std::string skin = Db().Skins[static_cast<std::size_t>(Db().challengeRewardDatas[6].RewardIndex)].Name;
    // Without this the unlock check further down would pass even if the claim did nothing.
    ASSERT_FALSE(Record().IsBottleUnlocked(skin));
    SetDays(7, 6);
    ChallengeLevelSettlePage* settle = WinTodaysChallenge();
    EXPECT_FALSE(Shown(settle->rewardBtn));  // no doubling of an item
    EXPECT_FALSE(Shown(settle->normalBtn));
    EXPECT_TRUE(Shown(settle->normalMiddleBtn));
    EXPECT_TRUE(Shown(settle->skinImage));
    EXPECT_FALSE(Shown(settle->rewardText));
    EXPECT_EQ(settle->cashText->text, "8" + Term("idt_RMB"));
    ASSERT_TRUE(Press(settle->normalMiddleBtn));
    game.StepSeconds(1.5);
    EXPECT_TRUE(Record().IsBottleUnlocked(skin));
    EXPECT_EQ(Record().SelectedBottleName().value_or(""), skin);
    EXPECT_EQ(Saved().SelectedBottleName().value_or(""), skin);
    // An empty board would let the loop below pass without checking a single bottle.
    ASSERT_FALSE(BottlesManager::bottleControllers.empty());
    for (BottleController* b : BottlesManager::bottleControllers) EXPECT_EQ(b->skinName, skin);

    // The shop opens on the skins' tab with the won skin's tile in use.
    auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop);
    ASSERT_NE(shop, nullptr);
    // The tab is checked before the shop opens, so it is the claim that has to choose it and not
    // the shop's own opening.
    EXPECT_EQ(ShopPage::nowChosen, ItemType::Bottle);
    UIController::Open(UIPageId::Shop);
    game.StepSeconds(1.0);
    // Tiles stand in the order of the Skins list, so the reward's index also finds the tile.
    const auto tile = static_cast<std::size_t>(Db().challengeRewardDatas[6].RewardIndex);
    ASSERT_LT(tile, shop->contentFields.size());
    ASSERT_NE(shop->contentFields[tile], nullptr);
    EXPECT_EQ(shop->contentFields[tile]->CurrentLook(), ContentField::Look::Select);
}

TEST_F(ChallengeScenarioTest, ATwoRmbEnvelopeIsPaidWithTheWinAndShownInTwentyFrameSteps) {
    SetDays(2, 1);  // day 2 pays 2 RMB
    Record().SetCashPool(1.0);
    ChallengeLevelSettlePage* settle = WinTodaysChallenge();
    EXPECT_EQ(settle->cashText->text, "2" + Term("idt_RMB"));
    // Paid and saved with the win, before the claim and the flight.
    EXPECT_NEAR(Saved().CashPool(), 3.0, 1e-9);
    ASSERT_TRUE(Press(settle->normalBtn));
    game.StepSeconds(0.35);
    ASSERT_TRUE(Open(UIPageId::Challenge));
    ChallengePage* board = Board();
    EXPECT_TRUE(board->aMask->activeSelf());  // the flight blocks the page
    EXPECT_EQ(board->cashPoolText->text, Rewards::CashText(1.0));  // it counts up from the pool before
    auto shown = [board] { return std::stod(board->cashPoolText->text); };
    std::vector<double> steps;
    double last = shown();
    for (int frame = 0; frame < 600 && steps.size() < 30; ++frame) {
        game.Step(1);
        const double now = shown();
        if (now != last) steps.push_back(now - last);
        else if (!steps.empty()) break;  // the roll runs frame after frame until done
        last = now;
    }
    ASSERT_EQ(steps.size(), 20u);
    for (double s : steps) EXPECT_NEAR(s, 0.10, 1e-6);
    EXPECT_NEAR(Record().CashPool(), 3.0, 1e-9);
    game.StepSeconds(4);
    EXPECT_NEAR(Record().CashPool(), 3.0, 1e-9);
    EXPECT_FALSE(board->aMask->activeSelf());
    EXPECT_EQ(board->cashPoolText->text, Rewards::CashText(3.0));
}

TEST_F(ChallengeScenarioTest, ClosingTheSettlementWithoutAClaimKeepsWhatTheWinPaid) {
    SetDays(2, 1);
    Record().SetCashPool(1.0);
    Record().SetBottleAmount(0);
    const int undo = Record().UndoTimes();
    const int bottles = Record().BottleAmount();
    const ChallengeRewardData reward = Db().challengeRewardDatas[1];
    ChallengeLevelSettlePage* settle = WinTodaysChallenge();
    ASSERT_TRUE(Press(settle->returnBtn));
    game.StepSeconds(6);
    EXPECT_TRUE(Open(UIPageId::Challenge));
    EXPECT_NEAR(Record().CashPool(), 3.0, 1e-9);
    EXPECT_EQ(Record().UndoTimes(), undo + (reward.RewardType == RewardType::UndoTime ? reward.RewardIndex : 0));
    EXPECT_EQ(Record().BottleAmount(), bottles + (reward.RewardType == RewardType::Bottle ? reward.RewardIndex : 0));
    EXPECT_EQ(Record().GETRewardTimes, 2);
    EXPECT_EQ(Board()->cashPoolText->text, Rewards::CashText(3.0));
}

TEST_F(ChallengeScenarioTest, NoVideoReadyForbidsTheDoubleClaim) {
    SetDays(3, 2);
    // Switched off before the win, so the settlement already opens without a video at hand.
    ads.videoReady = false;
    ChallengeLevelSettlePage* settle = WinTodaysChallenge();
    EXPECT_TRUE(settle->_rewardBtnScript->_forbidState->activeSelf());
    // The result of the press is left unchecked on purpose, as the rule is that no video is
    // requested and the page stays open.
    Press(settle->rewardBtn);
    EXPECT_EQ(ads.Count("ShowRewardVideo rewardChallenge"), 0);
    EXPECT_TRUE(Open(UIPageId::ChallengeLevelSettle));
}

// In the level: failing, retrying, leaving ------------------------------------------------------

TEST_F(ChallengeScenarioTest, ATimedLevelFailsOnceWhenTheClockReachesZero) {
    SetDays(1, 0);  // challenge level 0 is timed
    const WaterPuzzle::LevelData* level = Db().GetChallengeLevel(0);
    ASSERT_EQ(level->restrictType, RestrictType::Time);
    ChallengePage* board = OpenBoard();
    ASSERT_TRUE(Press(board->clickBtn));
    game.StepSeconds(1.5);
    // The clock waits for the first touch.
    game.StepSeconds(level->time + 2.0);
    EXPECT_FALSE(Open(UIPageId::ChallengeLevelFailed));
    GameController::setBottleClicked(true);
    game.StepSeconds(level->time - 1.0);
    EXPECT_FALSE(Open(UIPageId::ChallengeLevelFailed));
    int opened = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const bool before = Open(UIPageId::ChallengeLevelFailed);
        game.Step(1);
        if (!before && Open(UIPageId::ChallengeLevelFailed)) ++opened;
    }
    EXPECT_EQ(opened, 1);
    ChallengeLevelFailedPage* failed = Failed();
    EXPECT_TRUE(Shown(failed->signInRetryBtn));
    EXPECT_FALSE(Shown(failed->challengeRetryBtn));

    // The free retry starts the same challenge on a fresh board with a full clock.
    game.StepSeconds(1.0);
    ASSERT_TRUE(Press(failed->signInRetryBtn));
    game.StepSeconds(1.5);
    EXPECT_FALSE(Open(UIPageId::ChallengeLevelFailed));
    EXPECT_EQ(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_EQ(GameController::LevelData(), level);
    EXPECT_FALSE(GameController::BottleClicked());
    EXPECT_EQ(Record().GETRewardTimes, 0);
}

TEST_F(ChallengeScenarioTest, AVideoRetryOfAStepLevelAddsItsStepsOnTheSameBoard) {
    // Normal challenge 2 is step-limited.
    const WaterPuzzle::LevelData* level = Db().GetNormalChallengeLevel(2);
    ASSERT_EQ(level->restrictType, RestrictType::Steps);
    GameController::setCurNormalChallengeLevelIndex(2);
    GameController::StartNormalChallengeLevel(2);
    game.StepSeconds(1.5);
    const std::vector<BottleController*> bottles = BottlesManager::bottleControllers;
    UIController::Open(UIPageId::ChallengeLevelFailed);
    game.StepSeconds(1.2);
    ChallengeLevelFailedPage* failed = Failed();
    EXPECT_FALSE(Shown(failed->signInRetryBtn));
    ASSERT_TRUE(Shown(failed->challengeRetryBtn));
    const int videos = Record().totalADNum;
    ASSERT_TRUE(Press(failed->challengeRetryBtn));
    ASSERT_EQ(ads.Count("ShowRewardVideo rewardChallengeRetry"), 1);
    EXPECT_EQ(GameController::retrySteps(), 0);
    ads.rewards.back()();
    game.StepSeconds(0.6);
    EXPECT_FALSE(Open(UIPageId::ChallengeLevelFailed));
    EXPECT_EQ(GameController::retrySteps(), level->steps);
    EXPECT_EQ(BottlesManager::bottleControllers, bottles);  // the same board
    EXPECT_EQ(GameController::levelKind(), LevelKind::NormalChallenge);
    EXPECT_EQ(Record().totalADNum, videos + 1);
    EXPECT_EQ(Saved().totalADNum, videos + 1);
    EXPECT_EQ(game.TextOf("ChallengeStepsCount"), std::to_string(2 * level->steps));
}

TEST_F(ChallengeScenarioTest, GivingUpOrLeavingReturnsToTheSameMainLevel) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "give up" : "leave");
        SetDays(2, 1);
        const int index = Record().CurLevelIndex();
        const int shown = Record().MaxCurLevelIndex;
        const WaterPuzzle::LevelData* mainLevel = Db().GetLevel(index);
        ChallengePage* board = OpenBoard();
        ASSERT_TRUE(Press(board->clickBtn));
        game.StepSeconds(1.5);
        ASSERT_EQ(GameController::levelKind(), LevelKind::Challenge);
        if (way == 0) {
            UIController::Open(UIPageId::ChallengeLevelFailed);
            game.StepSeconds(1.2);
            ASSERT_TRUE(Press(Failed()->clickBtn));
        } else {
            ASSERT_TRUE(game.Tap("ExitChallengeButton"));
            game.StepSeconds(0.6);
            auto* exit = UIController::GetPage<ChallengeLevelExitPage>(UIPageId::ChallengeLevelExit);
            ASSERT_TRUE(Open(UIPageId::ChallengeLevelExit));
            ASSERT_TRUE(Press(exit->clickBtn));
        }
        game.StepSeconds(1.5);
        EXPECT_NE(GameController::levelKind(), LevelKind::Challenge);
        EXPECT_TRUE(Open(UIPageId::Main));
        EXPECT_EQ(Record().CurLevelIndex(), index);
        EXPECT_EQ(Record().MaxCurLevelIndex, shown);
        EXPECT_EQ(GameController::LevelData(), mainLevel);
        EXPECT_EQ(Record().GETRewardTimes, 1);
        if (way == 1) {
            EXPECT_TRUE(Open(UIPageId::Challenge));  // leaving goes back to the board
            ASSERT_TRUE(Press(Board()->closeBtn));
            game.StepSeconds(0.5);
        }
    }
}

TEST_F(ChallengeScenarioTest, StayingOnTheExitPageGoesOnWithTheLevel) {
    SetDays(2, 1);
    ChallengePage* board = OpenBoard();
    ASSERT_TRUE(Press(board->clickBtn));
    game.StepSeconds(1.5);
    const WaterPuzzle::LevelData* level = GameController::LevelData();
    ASSERT_TRUE(game.Tap("ExitChallengeButton"));
    game.StepSeconds(0.8);
    ASSERT_TRUE(Press(UIController::GetPage<ChallengeLevelExitPage>(UIPageId::ChallengeLevelExit)->cancelBtn));
    game.StepSeconds(0.6);
    EXPECT_FALSE(Open(UIPageId::ChallengeLevelExit));
    EXPECT_EQ(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_EQ(GameController::LevelData(), level);
}

// Normal challenges ------------------------------------------------------------------------------

TEST(NormalChallengeRewardTest, CoinsByIndex) {
    // The reward grows by 500 up to index 3 and stays at 2000 from there on. Index 0 is left out;
    // the first challenge pays an envelope, tested below.
    const std::vector<std::pair<int, int>> table = {{1, 1000}, {2, 1500}, {3, 2000}, {4, 2000}, {8, 2000}};
    for (auto [index, coins] : table) EXPECT_EQ(NormalChallengeSettlePage::RewardFor(index), coins) << index;
}

class NormalChallengeScenarioTest : public ChallengeScenarioTest {
protected:
    NormalChallengeSettlePage* Result() {
        return UIController::GetPage<NormalChallengeSettlePage>(UIPageId::NormalChallengeLevelSettle);
    }
    FirstNormalChallengePage* Preview() { return UIController::GetPage<FirstNormalChallengePage>(UIPageId::FirstNormalChallenge); }
    // Wins normal challenge i from its preview page (by video past the first), up to the result.
    void WinFromPreview(int i) {
        GameController::setCurNormalChallengeLevelIndex(i);
        UIController::Open(UIPageId::FirstNormalChallenge);
        game.StepSeconds(0.6);
        if (i == 0) {
            ASSERT_TRUE(Press(Preview()->firstLevelConfirmBtn));
        } else {
            ASSERT_FALSE(Shown(Preview()->firstLevelConfirmBtn));
            ASSERT_TRUE(Press(Preview()->confirmBtn));
            ASSERT_FALSE(ads.rewards.empty());
            ads.rewards.back()();
        }
        game.StepSeconds(1.5);
        ASSERT_EQ(GameController::levelKind(), LevelKind::NormalChallenge);
        GameController::FinishLevel();
        game.StepSeconds(0.6);
    }
};

TEST_F(NormalChallengeScenarioTest, AChallengeRewardIsPaidOnce) {
    PlayLevel(20);
    const int index = Record().CurLevelIndex();
    const int shown = Record().MaxCurLevelIndex;
    Record().SetCoinCount(100);
    WinFromPreview(1);
    ASSERT_TRUE(Open(UIPageId::NormalChallengeLevelSettle));
    NormalChallengeSettlePage* result = Result();
    EXPECT_EQ(result->coinCountText->text, "1000");
    EXPECT_TRUE(result->rewardGobj->activeInHierarchy());
    EXPECT_TRUE(Record().IsRewardGot(1));
    // The flag and its coins are saved together with the win; the page shows them land.
    EXPECT_TRUE(Saved().IsRewardGot(1));
    EXPECT_EQ(Saved().CoinCount(), 1100);
    EXPECT_EQ(result->coinContentText->text, "100");
    EXPECT_FALSE(Press(result->closeBtn));  // not before 1.2 s
    game.StepSeconds(1.3);
    ASSERT_TRUE(Press(result->closeBtn));
    EXPECT_EQ(result->coinContentText->text, "1100");
    game.StepSeconds(1.5);
    EXPECT_EQ(Record().CoinCount(), 1100);
    EXPECT_EQ(Saved().CoinCount(), 1100);
    EXPECT_FALSE(Open(UIPageId::NormalChallengeLevelSettle));
    EXPECT_TRUE(Open(UIPageId::Main));
    EXPECT_EQ(Record().CurLevelIndex(), index);
    EXPECT_EQ(Record().MaxCurLevelIndex, shown);
    EXPECT_EQ(Record().NormalChallengeIndex, 1);

    // Won again: the result page hides the reward and pays nothing.
    WinFromPreview(1);
    ASSERT_TRUE(Open(UIPageId::NormalChallengeLevelSettle));
    EXPECT_FALSE(result->rewardGobj->activeInHierarchy());
    game.StepSeconds(1.3);
    ASSERT_TRUE(Press(result->closeBtn));
    result->OnFlyOver();  // an animation's call pays nothing either
    game.StepSeconds(1.5);
    EXPECT_EQ(Record().CoinCount(), 1100);
    EXPECT_EQ(Record().NormalChallengeIndex, 2);
    EXPECT_EQ(Record().totalADNum, 2);
}

TEST_F(NormalChallengeScenarioTest, TheFirstChallengeIsFreeAndPaysItsEnvelopeThroughTheSettlePage) {
    PlayLevel(12);
    const int shown = Record().MaxCurLevelIndex;
    WinFromPreview(0);
    EXPECT_EQ(ads.Count("ShowRewardVideo rewardNormalChallenge"), 0);
    game.StepSeconds(0.9);
    ASSERT_TRUE(Open(UIPageId::RedEnvelope));
    auto* envelope = UIController::GetPage<RedEnvelopePage>(UIPageId::RedEnvelope);
    game.StepSeconds(1.0);
    ASSERT_TRUE(Press(envelope->getRewardBtn));
    game.StepSeconds(1.5);
    ASSERT_TRUE(Open(UIPageId::Settle));
    game.StepSeconds(6);
    EXPECT_NEAR(Record().CashPool(), 3.88, 1e-9);
    EXPECT_TRUE(Record().IsRewardGot(0));
    ASSERT_TRUE(Press(UIController::GetPage<SettlePage>(UIPageId::Settle)->nextLevelBtn));
    game.StepSeconds(2);
    EXPECT_EQ(Record().MaxCurLevelIndex, shown);  // back on the level left
    EXPECT_NE(GameController::levelKind(), LevelKind::NormalChallenge);
}

TEST_F(NormalChallengeScenarioTest, LaterChallengesNeedAWatchedVideo) {
    PlayLevel(20);
    GameController::setCurNormalChallengeLevelIndex(2);
    UIController::Open(UIPageId::FirstNormalChallenge);
    game.StepSeconds(0.6);
    EXPECT_EQ(Preview()->previewText->text, Term("idt_Numberofsteps"));
    ASSERT_TRUE(Press(Preview()->confirmBtn));
    ASSERT_EQ(ads.rewards.size(), 1u);
    game.StepSeconds(1);
    EXPECT_NE(GameController::levelKind(), LevelKind::NormalChallenge);  // nothing before the reward
    ads.videoReady = false;
    UIController::Open(UIPageId::FirstNormalChallenge);
    EXPECT_TRUE(Preview()->_confirmScript->_forbidState->activeSelf());
    Press(Preview()->confirmBtn);  // forbidden without a video
    EXPECT_EQ(ads.rewards.size(), 1u);
}

TEST_F(NormalChallengeScenarioTest, TheLadderUnlocksByLevelNumber) {
    // Unlock level 15 for challenge 1: locked through index 13, unlocked from 14.
    ASSERT_EQ(Db().normalChallengeUnlockLevel[1], 15);
    // The index counts from zero and the unlock level from one: index 13 is level 14, below 15,
    // and index 14 is level 15, which is enough.
    for (auto [level, unlocked] : std::vector<std::pair<int, bool>>{{13, false}, {14, true}}) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        // Closed beforehand, so that the preview found open further down can only have come from
        // the row's button.
        UIController::Close(UIPageId::FirstNormalChallenge);
        ASSERT_TRUE(game.Tap("NormalChallengeButton"));
        game.StepSeconds(0.6);
        auto* ladder = UIController::GetPage<NormalChallengePage>(UIPageId::NormalChallenge);
        ASSERT_EQ(ladder->normalContentFields.size(), 9u);
        NormalChallengeContentField* row = ladder->normalContentFields[1];
        EXPECT_EQ(Shown(row->btnChallenge), unlocked);
        EXPECT_EQ(Shown(row->lockImg), !unlocked);
        // The level number is written on the row whether it is locked or not.
        EXPECT_EQ(row->levelText->text, Term("idt_gameplay_level") + "15");
        // A locked row dims its picture in the picture's own outline.
        EXPECT_EQ(Shown(row->lockedBgImg), !unlocked);
        EXPECT_EQ(row->lockedBgImg->sprite, row->previewImg->sprite);
        // Two missing sprites would also compare equal, so the picture has to exist for the check
        // above to mean something.
        EXPECT_NE(row->previewImg->sprite, nullptr);
        if (unlocked) {
            ASSERT_TRUE(Press(row->btnChallenge));
            game.StepSeconds(0.5);
            // The row passes its own index on to the preview, and the ladder closes behind it.
            EXPECT_EQ(GameController::CurNormalChallengeLevelIndex(), 1);
            EXPECT_TRUE(Open(UIPageId::FirstNormalChallenge));
            EXPECT_FALSE(Open(UIPageId::NormalChallenge));
        } else {
            ASSERT_TRUE(Press(ladder->closeBtn));
            game.StepSeconds(0.5);
        }
    }
}

// Every rung of the ladder can be reached: the cards stand in a grid that scrolls up and down,
// none outside the scrolled content, and scrolled to its end the last row is in view.
TEST_F(NormalChallengeScenarioTest, EveryRungOfTheLadderCanBeScrolledIntoView) {
    PlayLevel(3);
    UIController::Open(UIPageId::NormalChallenge);
    game.StepSeconds(0.6);
    auto* ladder = UIController::GetPage<NormalChallengePage>(UIPageId::NormalChallenge);
    ASSERT_EQ(ladder->normalContentFields.size(), 9u);
    auto* view = ladder->contentFieldFather->transform()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    auto box = [](engine::Transform* t) {
        const auto c = engine::AsRect(t)->GetWorldCorners();
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    auto inside = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] >= b[0] - 1 && a[1] >= b[1] - 1 && a[2] <= b[2] + 1 && a[3] <= b[3] + 1;
    };
    for (const float end : {1.0f, 0.0f}) {
        view->setVerticalNormalizedPosition(end);
        game.Step(1);
        engine::Canvas::UpdateAllLayouts();
        const auto viewport = box(view->transform());
        for (std::size_t i = 0; i < ladder->normalContentFields.size(); ++i) {
            const auto card = box(ladder->normalContentFields[i]->transform());
            EXPECT_TRUE(inside(card, box(ladder->contentFieldFather->transform()))) << "card " << i << " outside the list";
            const bool firstRow = i < 3, lastRow = i >= 6;
            if ((end == 1.0f && firstRow) || (end == 0.0f && lastRow)) {
                EXPECT_TRUE(inside(card, viewport)) << "card " << i << " cannot be brought into view";
            }
        }
    }
}

}  // namespace
