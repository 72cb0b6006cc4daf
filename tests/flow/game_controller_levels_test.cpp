// The game controller's level flow: starting the three kinds of level, the page that follows a
// won level with what the win commits, the advance of the main sequence with its index rules at
// the end of the list, and the return to the same main level after challenge levels.
#include <gtest/gtest.h>

#include <set>

#include "board/BottlesManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "record/RecordEvents.h"
#include "tests/flow/game_controller_fixture.h"

namespace {

using gctest::GameSceneTest;

class GameControllerLevelsTest : public GameSceneTest {
protected:
    // The counts "OnLevelUpdate" carried, in order.
    void ListenLevelUpdates() {
        std::vector<int>* seen = &levelUpdates;
        levelListener_ = Events::OnLevelUpdate.Listen([seen](int n) { seen->push_back(n); });
    }
    std::vector<int> levelUpdates;
    EventConnection levelListener_;
};

TEST_F(GameControllerLevelsTest, StartLevelPutsTheLevelOnTheBoardAndOpensTheMainPage) {
    Boot();
    // Differs from the level started, which tells the two numbers apart in the report: 6 + 1 gives
    // the 7 expected below, while index 4 would give 5.
    Record().MaxCurLevelIndex = 6;
    // Set beforehand, so the false expected below can come only from starting the level.
    BottlesManager::ExtraEmptyBottleGetted = true;
    GameController::StartLevel(4);
    EXPECT_EQ(GameController::CurLevelIndex(), 4);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(4));
    EXPECT_FALSE(BottlesManager::ExtraEmptyBottleGetted);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_TRUE(analytics.Has("OnLevelStart 7"));  // the level number shown, not the index
    EXPECT_TRUE(Logged("LevelData Level_4"));
}

TEST_F(GameControllerLevelsTest, AFreshRecordsFirstLevelEndsWithTheRedEnvelopeAndLaterOnesWithTheSettlePage) {
    Boot();
    Record().SetCashPool(1.5);
    WinMainLevel(0);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_DOUBLE_EQ(GameController::CurPoolCash, 1.5);
    // The level's report, then the fixed envelope's, which counts as a video.
    ASSERT_GE(platform.updates.size(), 2u);
    const auto& finish = platform.updates[platform.updates.size() - 2];
    EXPECT_EQ(finish.maxLevel, 1);
    EXPECT_FLOAT_EQ(finish.totalCash, 1.5f);
    EXPECT_FALSE(finish.addAdCount);
    EXPECT_FLOAT_EQ(platform.updates.back().totalCash, 5.38f);
    EXPECT_TRUE(platform.updates.back().addAdCount);
    EXPECT_TRUE(Logged("abcdeFalse"));
    // The win is committed before any page shows it: coins, the envelope, its video, the advance.
    const RecordData saved = Saved();
    EXPECT_DOUBLE_EQ(saved.CashPool(), 1.5 + 3.88);
    EXPECT_EQ(saved.totalADNum, 1);
    EXPECT_EQ(saved.CoinCount(), ::GameDefine{}.normalCoinGain);
    EXPECT_EQ(saved.CurLevelIndex(), 1);
    EXPECT_EQ(saved.MaxCurLevelIndex, 1);
    UIController::Close(UIPageId::RedEnvelope);

    WinMainLevel(1);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_EQ(platform.updates.back().maxLevel, 2);
}

TEST_F(GameControllerLevelsTest, ALevelFinishesOnceAndNotWhileTheMainPageIsClosed) {
    Boot();
    WinMainLevel(3);
    const auto updates = platform.updates.size();
    GameController::FinishLevel();
    EXPECT_EQ(platform.updates.size(), updates);
    EXPECT_EQ(GameController::FinishedLevelCount(), 1);
    // The counters moved once, with the win, and are saved so.
    EXPECT_EQ(Record().CurLevelIndex(), 4);
    EXPECT_EQ(Record().MaxCurLevelIndex, 4);
    EXPECT_EQ(Saved().MaxCurLevelIndex, 4);
    // The settle page's NextLevel starts that level without advancing again.
    GameController::NextLevel(true);
    EXPECT_EQ(Record().MaxCurLevelIndex, 4);
    EXPECT_EQ(GameController::CurLevelIndex(), 4);
}

TEST_F(GameControllerLevelsTest, AWonMainLevelSetsTheGameSpeedBackToNormal) {
    Boot();
    Record().SpeedUpScale = 2;
    Record().SetCurLevelIndex(3);
    GameController::StartLevel(3);
    // Set by hand after the start, so the scale is certainly 2 at the moment of the win and the 1
    // below is the work of FinishLevel.
    engine::Time::setTimeScale(2);
    GameController::FinishLevel();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameControllerLevelsTest, NextLevelAdvancesBothCountersSavesAndStartsTheLevel) {
    Boot();
    ListenLevelUpdates();
    Record().SetCurLevelIndex(4);
    Record().MaxCurLevelIndex = 4;
    // Drops what the setup sent through the listener, leaving the messages of NextLevel alone in
    // the list.
    levelUpdates.clear();
    GameController::getInsertRedEnvelope = true;
    GameController::NextLevel(true);
    EXPECT_EQ(Record().CurLevelIndex(), 5);
    EXPECT_EQ(Record().MaxCurLevelIndex, 5);
    EXPECT_EQ(GameController::CurLevelIndex(), 5);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(5));
    EXPECT_FALSE(GameController::getInsertRedEnvelope);
    // The first set still carries the count before the advance, the second the new one.
    EXPECT_EQ(levelUpdates, (std::vector<int>{4, 5}));
    EXPECT_TRUE(Logged("CalcuNextLevel index 5"));
    EXPECT_TRUE(Logged("CalcuNextLevel CurLevelIndex 5"));
    EXPECT_TRUE(Logged("CalcuNextLevel MaxCurLevelIndex 5"));
    // Reads the stored record and not the live one, which proves that NextLevel saves by itself.
    const RecordData saved = Saved();
    EXPECT_EQ(saved.CurLevelIndex(), 5);
    EXPECT_EQ(saved.MaxCurLevelIndex, 5);
}

TEST_F(GameControllerLevelsTest, AtTheEndOfSixHundredLevelsTheLastIsSkippedAndEveryLaterAdvanceDrawsFrom400To499) {
    Boot(600);
    // A fixed seed makes the draws below repeat from run to run, so the spread check cannot fail
    // by chance.
    engine::Random::Seed(7);
    // The list holds indices 0 to 599. From 597 one ordinary step to 598 is left; the step after
    // that would reach 599, the last, and draws instead.
    Record().SetCurLevelIndex(597);
    Record().MaxCurLevelIndex = 597;

    GameController::NextLevel(true);
    EXPECT_EQ(Record().CurLevelIndex(), 598);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(598));

    std::set<int> drawn;
    // The first pass already draws, although level 599 exists. The index then moves about between
    // 400 and 499 while the count keeps rising by one, from 599 on the first pass to 638 on the
    // fortieth.
    for (int advance = 1; advance <= 40; ++advance) {
        GameController::NextLevel(true);
        const int index = Record().CurLevelIndex();
        EXPECT_GE(index, 400);
        EXPECT_LE(index, 499);
        EXPECT_EQ(Record().MaxCurLevelIndex, 598 + advance);
        EXPECT_EQ(GameController::CurLevelIndex(), index);
        EXPECT_EQ(GameController::LevelData(), db->GetLevel(index));
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.count(599), 0u);
    EXPECT_GT(drawn.size(), 10u);  // drawn again each time, not once
    // A list of 600 covers the whole range of the draw, so the warning about a short list must
    // stay silent here.
    for (const auto& w : warnings) EXPECT_EQ(w.find("CalcuNextLevel"), std::string::npos) << w;
}

TEST_F(GameControllerLevelsTest, AShortListReplaysFromItsOwnLevels) {
    // Content below 500 levels breaks the rule of the list; the game must not lose its way.
    Boot(12);
    // Indices run from 0 to 11, so the end is reached almost at once and most of the ten advances
    // are replays.
    Record().SetCurLevelIndex(10);
    Record().MaxCurLevelIndex = 10;
    for (int i = 0; i < 10; ++i) {
        GameController::NextLevel(true);
        EXPECT_NE(GameController::LevelData(), nullptr);
        EXPECT_LT(Record().CurLevelIndex(), 12);
    }
    // Replays count like new levels: 10 + 10 advances = 20, well past the 12 levels there are.
    EXPECT_EQ(Record().MaxCurLevelIndex, 20);
    // Searching backwards from position 0 matches at the start of the text alone, so the rest of
    // the warning may change without breaking this test.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.rfind("CalcuNextLevel: the main list holds only 12", 0) == 0; }));
}

TEST_F(GameControllerLevelsTest, AMissingMainLevelIsSkippedToTheNextOne) {
    Boot(600);
    // A record of a longer list than the content's.
    Record().SetCurLevelIndex(700);
    Record().MaxCurLevelIndex = 700;
    // The lookup finds nothing at 700, so the start warns and advances as NextLevel would: the
    // count goes to 701 and the index is drawn from 400 to 499, where a level exists.
    GameController::StartLevel(700);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "level 700 is null"), warnings.end());
    EXPECT_EQ(Record().MaxCurLevelIndex, 701);
    EXPECT_GE(Record().CurLevelIndex(), 400);
    EXPECT_LE(Record().CurLevelIndex(), 499);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(Record().CurLevelIndex()));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
}

TEST_F(GameControllerLevelsTest, WithNoMainLevelAtAllNothingStartsAndTheCountersStay) {
    Boot(0);
    // On an empty list no step forward can reach a level. The start has to give up with an error
    // and leave these values as they are, or the player's progress would drift.
    Record().SetCurLevelIndex(3);
    Record().MaxCurLevelIndex = 3;
    GameController::StartLevel(3);
    EXPECT_EQ(GameController::LevelData(), nullptr);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(Record().CurLevelIndex(), 3);
    EXPECT_EQ(Record().MaxCurLevelIndex, 3);
    EXPECT_FALSE(errors.empty());
}

TEST_F(GameControllerLevelsTest, AChallengeLevelAndItsSettlePageReturnToTheSameCounters) {
    Boot();
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    GameController::StartLevel(7);
    GameController::setBottleClicked(true);

    GameController::StartChallengeLevel(1);
    EXPECT_EQ(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_FALSE(GameController::BottleClicked());
    EXPECT_TRUE(Logged("bottleClicked False"));
    EXPECT_EQ(GameController::CurLevelIndex(), 7);  // the main index is not touched
    EXPECT_EQ(GameController::LevelData(), db->GetChallengeLevel(1));
    EXPECT_TRUE(analytics.Has("OnLevelStart 2"));

    GameController::FinishLevel();
    EXPECT_NE(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_EQ(Record().GETRewardTimes, 1);
    EXPECT_EQ(Opens(UIPageId::ChallengeLevelSettle), 1);
    // Progress never steps back, not even for a moment a save could catch.
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    EXPECT_EQ(Record().MaxCurLevelIndex, 7);
    EXPECT_EQ(Saved().GETRewardTimes, 1);
    EXPECT_EQ(Saved().MaxCurLevelIndex, 7);

    GameController::NextLevel(true);  // what the challenge settle page does
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    EXPECT_EQ(Record().MaxCurLevelIndex, 7);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(7));
}

TEST_F(GameControllerLevelsTest, TheFirstNormalChallengeWithItsRewardUntakenOpensTheRedEnvelopeAndKeepsTheFlag) {
    Boot();
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    GameController::setCurNormalChallengeLevelIndex(0);
    GameController::StartNormalChallengeLevel(0);
    EXPECT_EQ(GameController::levelKind(), LevelKind::NormalChallenge);
    GameController::FinishLevel();
    EXPECT_EQ(GameController::levelKind(), LevelKind::NormalChallenge);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    EXPECT_EQ(Opens(UIPageId::NormalChallengeLevelSettle), 0);
    EXPECT_EQ(Record().NormalChallengeIndex, 1);
    EXPECT_EQ(Record().CurLevelIndex(), 7);
    EXPECT_EQ(Record().MaxCurLevelIndex, 7);
    // Its reward is paid with the win: the flag and the envelope (a video) saved together.
    const RecordData saved = Saved();
    EXPECT_TRUE(RecordData(saved).IsRewardGot(0));
    EXPECT_DOUBLE_EQ(saved.CashPool(), 3.88);
    EXPECT_EQ(saved.totalADNum, 1);
}

TEST_F(GameControllerLevelsTest, OtherNormalChallengesOpenTheirSettlePage) {
    Boot();
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    Record().GetReward(0);
    GameController::StartNormalChallengeLevel(0);
    GameController::FinishLevel();
    EXPECT_NE(GameController::levelKind(), LevelKind::NormalChallenge);
    EXPECT_EQ(Opens(UIPageId::NormalChallengeLevelSettle), 1);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::RedEnvelope));

    GameController::setCurNormalChallengeLevelIndex(1);
    Record().NormalChallengeRewardGet().clear();
    GameController::StartNormalChallengeLevel(1);
    GameController::FinishLevel();
    EXPECT_EQ(Opens(UIPageId::NormalChallengeLevelSettle), 2);
}

TEST_F(GameControllerLevelsTest, AChallengeIndexBeyondItsListAdvancesTheMainSequenceInstead) {
    Boot();
    Record().SetCurLevelIndex(7);
    Record().MaxCurLevelIndex = 7;
    GameController::StartChallengeLevel(99);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "level 99 is null"), warnings.end());
    EXPECT_NE(GameController::levelKind(), LevelKind::Challenge);
    EXPECT_EQ(Record().CurLevelIndex(), 8);
    EXPECT_EQ(Record().MaxCurLevelIndex, 8);
    EXPECT_EQ(GameController::LevelData(), db->GetLevel(8));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));

    GameController::StartNormalChallengeLevel(5);
    EXPECT_NE(GameController::levelKind(), LevelKind::NormalChallenge);
    EXPECT_EQ(Record().CurLevelIndex(), 9);
}

}  // namespace
