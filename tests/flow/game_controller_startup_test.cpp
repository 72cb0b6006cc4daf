// The game controller's start-up: its creation hook (unlocks, the level count fix, the pools),
// its first frame, its every-frame work (the back key, the refresh timer) and the new-day rule.
#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "board/BottlesManager.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "record/DateTime.h"
#include "tests/flow/game_controller_fixture.h"

namespace {

using gctest::GameSceneTest;

// Follows the controller through start-up in two separate steps: Boot creates it and runs its
// hook, and StepFrames then runs its first and later frames. The function handed to Boot prepares
// the record before the hook reads it, so changes made after Boot come too late for the unlock and
// count rules. Results are read from the live record, and from the saved one where the hook must
// also store them. The new-day rule is called directly with a given time, which keeps it
// independent of the real clock.
class GameControllerStartupTest : public GameSceneTest {};

TEST_F(GameControllerStartupTest, AFreshRecordGetsTheFirstBackgroundSkinAndCapSelectedAndSaved) {
    Boot();
    const RecordData saved = Saved();
    // Runs the same checks on the live and the stored record. The cast is needed because a braced
    // list in a loop must hold one type, and Record() can be changed while the saved copy cannot.
    for (const RecordData* r : {static_cast<const RecordData*>(&Record()), &saved}) {
        EXPECT_EQ(r->UnlockBgNames(), std::vector<std::string>{"Sky"});
        EXPECT_EQ(r->UnlockedBottleNames(), std::vector<std::string>{"Classic"});
        EXPECT_EQ(r->UnlockedCapNames(), std::vector<std::string>{"Cork"});
        EXPECT_EQ(r->SelectedBgName(), "Sky");
        EXPECT_EQ(r->SelectedBottleName(), "Classic");
        EXPECT_EQ(r->SelectCapName(), "Cork");
    }
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // The rest waits for the first frame.
    EXPECT_FALSE(Logged("Game Start... ..."));
}

TEST_F(GameControllerStartupTest, ARecordThatOwnsACapKeepsItsChoices) {
    Boot(12, [](RecordData& r) {
        r.UnlockCap("Crown");
        r.SetSelectCapName("Crown");
        r.UnlockBg("Peach");
        r.SetSelectedBgName("Peach");
    });
    // Crown stands alone: the default cap is not added to a record that already owns one.
    EXPECT_EQ(Record().UnlockedCapNames(), std::vector<std::string>{"Crown"});
    EXPECT_EQ(Record().SelectCapName(), "Crown");
    EXPECT_EQ(Record().SelectedBgName(), "Peach");
}

TEST_F(GameControllerStartupTest, AZeroLevelCountTakesTheSavedLevelIndex) {
    // The level count stays at zero here, which is the case the hook repairs from the saved index.
    Boot(60, [](RecordData& r) { r.SetCurLevelIndex(37); });
    EXPECT_EQ(Record().MaxCurLevelIndex, 37);
    EXPECT_EQ(Saved().MaxCurLevelIndex, 37);
    EXPECT_TRUE(Logged("give MaxCurLevelIndex37"));
}

TEST_F(GameControllerStartupTest, ANonZeroLevelCountIsLeftAlone) {
    Boot(60, [](RecordData& r) {
        r.SetCurLevelIndex(37);
        // A count above the index is normal, since replays raise the count while the index goes
        // back, so the hook must not pull 52 down to 37.
        r.MaxCurLevelIndex = 52;
    });
    EXPECT_EQ(Record().MaxCurLevelIndex, 52);
    EXPECT_FALSE(Logged("give MaxCurLevelIndex52"));
}

TEST_F(GameControllerStartupTest, TheHookBuildsTheBoardPoolsOnceAndKeepsPoolsAScenePutInPlace) {
    Boot();
    ASSERT_NE(BottlesManager::BottlePool, nullptr);
    ASSERT_NE(BottlesManager::SpoutPool, nullptr);
    ASSERT_NE(BottlesManager::PipePool, nullptr);
    // This equals the number of bottles at which the main page refuses an extra one, so a full
    // board can be served from the pool.
    EXPECT_EQ(BottlesManager::BottlePool->CountAll(), 14);
    EXPECT_NE(BottlesManager::Instance()->tapWall, nullptr);

    // A scene that built the board first (the rules runner's) keeps its pools.
    testsupport::CleanSlate();
    auto content = gctest::MakeContent(4);
    BoardScene::Build(content);
    engine::ObjectPool* pool = BottlesManager::BottlePool;
    // The first access creates the controller and so runs its hook, this time with a board already
    // built.
    GameController::Instance();
    EXPECT_EQ(BottlesManager::BottlePool, pool);
    // Still 14 and not 28: the hook did not fill the existing pool a second time.
    EXPECT_EQ(BottlesManager::BottlePool->CountAll(), 14);
}

TEST_F(GameControllerStartupTest, TheFirstFrameOpensTheStartPageReportsTheLookAndFillsTheTierFlags) {
    Boot(12, [](RecordData& r) {
        r.UnlockCap("Cork");
        r.UnlockBg("Mint");
        r.SetSelectedBgName("Mint");
        r.UnlockBottle("Potion");
        r.SetSelectedBottleName("Potion");
    });
    EXPECT_EQ(Opens(UIPageId::Start), 0);
    // Empty before the first frame, which shows that the three flags below are filled by that
    // frame and not by the hook.
    EXPECT_TRUE(Record().GetRMB.empty());
    testsupport::StepFrames(1);
    EXPECT_EQ(Opens(UIPageId::Start), 1);
    EXPECT_TRUE(Logged("Game Start... ..."));
    EXPECT_TRUE(analytics.Has("OnThemeChanged 1"));
    EXPECT_TRUE(analytics.Has("OnBottleChanged 2"));
    EXPECT_EQ(Record().GetRMB, (std::vector<bool>{false, false, false}));
    // More frames must not open the start page again; the first-frame work runs once.
    testsupport::StepFrames(5);
    EXPECT_EQ(Opens(UIPageId::Start), 1);
}

TEST_F(GameControllerStartupTest, AnUnknownSelectionIsReportedAsMinusOneAndExistingTierFlagsStay) {
    Boot(12, [](RecordData& r) {
        r.UnlockCap("Cork");
        // Owned and selected in the record but not part of the game's content, as with a look that
        // has been withdrawn.
        r.UnlockBg("Retired");
        r.SetSelectedBgName("Retired");
        r.GetRMB = {true};
    });
    testsupport::StepFrames(1);
    EXPECT_TRUE(analytics.Has("OnThemeChanged -1"));
    // One flag stays one flag although there are three tiers. The first frame fills an empty list
    // alone; ResetCashRules is what pads a short one.
    EXPECT_EQ(Record().GetRMB, std::vector<bool>{true});
}

TEST_F(GameControllerStartupTest, TheBackKeyLeavesTheGameOnTheFrameItGoesDown) {
    Boot();
    // Frames without a key press must not leave the game, so the count is checked at zero first.
    testsupport::StepFrames(3);
    EXPECT_EQ(platform.Count("ExitGame"), 0);
    engine::Input::QueueKeyDown(engine::Key::Escape);
    testsupport::StepFrames(1);
    EXPECT_EQ(platform.Count("ExitGame"), 1);
    // Held down, it does not ask again.
    testsupport::StepFrames(3);
    EXPECT_EQ(platform.Count("ExitGame"), 1);
}

TEST_F(GameControllerStartupTest, CanRefreshComesBackEveryHalfSecondOfGameTime) {
    GameController* gc = Boot();
    testsupport::StepFrames(1);
    gc->canRefresh = false;
    // 0.4 s stays short of the half second, and the next 0.2 s brings the total to 0.6 s and over
    // it.
    testsupport::StepSeconds(0.4);
    EXPECT_FALSE(gc->canRefresh);
    testsupport::StepSeconds(0.2);
    EXPECT_TRUE(gc->canRefresh);
    // Shows that the timer started again after firing and did not just keep growing.
    EXPECT_LT(gc->updateTimer, 0.5f);
    // At double speed it comes twice as often.
    gc->canRefresh = false;
    engine::Time::setTimeScale(2);
    // Starts the count from zero, since the steps above left part of an interval in the timer.
    gc->updateTimer = 0;
    // Sixteen frames at 60 per second last 0.27 s and would not be enough at normal speed; doubled
    // they pass the half second.
    testsupport::StepFrames(16);  // 0.53 s of game time
    EXPECT_TRUE(gc->canRefresh);
}

// The first time is stored as lastLoginDay and the second is handed to TimeCheck as the present.
struct NewDayCase {
    const char* created;
    const char* now;
    bool newDay;
};

class GameControllerNewDayTest : public GameSceneTest, public ::testing::WithParamInterface<NewDayCase> {};

TEST_P(GameControllerNewDayTest, ComparesOnlyTheDayOfTheMonth) {
    Boot();
    std::string error;
    auto created = DateTime::ParseIso8601(GetParam().created, error);
    auto now = DateTime::ParseIso8601(GetParam().now, error);
    // Both values are dereferenced below, so a date that fails to parse has to stop the test here.
    ASSERT_TRUE(created && now) << error;
    Record().lastLoginDay = *created;
    // Both values start above zero, so that raising the one to 4 and clearing the other to 0 can
    // each be seen.
    Record().loginDayNum = 3;
    Record().skipLevelCount = 2;
    GameController::TimeCheck(*now);
    EXPECT_EQ(Record().loginDayNum, GetParam().newDay ? 4 : 3);
    EXPECT_EQ(Record().skipLevelCount, GetParam().newDay ? 0 : 2);
    // lastLoginDay never moves, so the rule fires again at the next start-up.
    EXPECT_EQ(Record().lastLoginDay, *created);
}

// Day numbers alone decide: 26 against 26 a month later is no new day, while 26 against 27 or 25
// is one, whichever way the clock moved.
INSTANTIATE_TEST_SUITE_P(Days, GameControllerNewDayTest,
                         ::testing::Values(NewDayCase{"2021-07-26T10:00:00", "2021-07-26T23:59:00", false},
                                           NewDayCase{"2021-07-26T10:00:00", "2021-07-27T00:01:00", true},
                                           NewDayCase{"2021-07-26T10:00:00", "2021-08-26T09:00:00", false},
                                           NewDayCase{"2021-07-26T10:00:00", "2021-07-25T10:00:00", true}));

}  // namespace
