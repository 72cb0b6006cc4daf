// Money and progress survive any moment: the whole game played headless through the economy and
// both challenge modes, with every save it commits and every frame's record (what the quit path
// would write) checked against the one before, and real quits at moments across the flows
// followed by a restart from what they left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "debug/Autoplay.h"
#include "debug/EconomyPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/GameDefine.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/CommitChecks.h"
#include "tests/support/GameHarness.h"

namespace {

const char* kContent = WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json";
// Twenty minutes of play: far more than these flows need (the autoplayer waits out a covered
// screen on the seventh day for some eight minutes of game time).
constexpr int kFrameCap = 60 * 60 * 20;

std::string OpenPages() {
    std::string pages;
    for (int id = 1; id < kUIPageIdCount; ++id)
        if (UIController::IsOpened(static_cast<UIPageId>(id))) pages += std::string(" ") + UIPageIdName(static_cast<UIPageId>(id));
    return pages;
}

int LevelCoins() {
    const GameDefine* tuning = GameController::GameDefineAsset();
    return tuning ? tuning->normalCoinGain : GameDefine{}.normalCoinGain;
}

class MoneyCommitTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testsupport::CleanSlate(); }
    void TearDown() override { RecordManager::SetSaveListener(nullptr); }

    using Prepare = std::function<void(RecordData&)>;

    // The game booted on the data folder (its save, if any), the record prepared and saved, and a
    // player on it who plays `levels` main levels, every challenge on the way, and spends.
    Autoplay* Boot(int levels, const Prepare& prepare) {
        if (!game_.Boot(kContent)) return nullptr;
        if (prepare) {
            prepare(RecordManager::RecordData());
            RecordManager::Save();
        }
        auto* go = engine::GameObject::Create("Autoplay");
        engine::GameObject::DontDestroyOnLoad(go);
        auto* autoplay = go->AddComponent<Autoplay>();
        autoplay->levelsWanted = levels;
        autoplay->playChallenges = true;
        autoplay->economy = go->AddComponent<EconomyPlayer>();
        return autoplay;
    }

    // Steps `frames` frames (or until the player is done), checking every frame's record against
    // the frame before. Returns the frames stepped.
    int Play(Autoplay* autoplay, int frames) {
        const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
        RecordData before = RecordManager::RecordData();
        int stepped = 0;
        while (stepped < frames && autoplay->outcome() == Autoplay::Outcome::Running) {
            game_.Step(1);
            ++stepped;
            const RecordData& now = RecordManager::RecordData();
            if (db) {
                const std::string broken = testsupport::CheckFollows(before, now, *db, LevelCoins());
                if (!broken.empty()) {
                    ADD_FAILURE() << "a quit at frame " << stepped << " (pages" << OpenPages() << ") would save:\n" << broken;
                    return stepped;
                }
            }
            before = now;
        }
        return stepped;
    }

    // Quits through the quit path, then starts the game again on the same data folder.
    void QuitAndRestart() {
        engine::Engine::Get().Shutdown();
        const std::string scratch = testsupport::CleanSlate();
        engine::Paths::SetPersistentDataPath(dir_);
        engine::Settings::Reload();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        ASSERT_TRUE(game_.Boot(kContent));
    }

    void CheckSaves(const std::vector<RecordData>& saves) {
        const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
        ASSERT_NE(db, nullptr);
        for (std::size_t i = 1; i < saves.size(); ++i) {
            const std::string broken = testsupport::CheckFollows(saves[i - 1], saves[i], *db, LevelCoins());
            EXPECT_TRUE(broken.empty()) << "a kill after save " << i << " of " << saves.size() << " would leave:\n" << broken;
        }
    }

    std::string dir_;
    testsupport::GameHarness game_;
};

void SevenDaysWaiting(RecordData& record) { record.loginDayNum = 7; }

// Level 15 (index 14): both first normal challenges unlocked and untaken, the seventh day waiting.
void BeforeTheSeventhDay(RecordData& record) {
    record.SetCurLevelIndex(14);
    record.MaxCurLevelIndex = 14;
    record.loginDayNum = 7;
    record.GETRewardTimes = 6;
}

TEST_F(MoneyCommitTest, EverySaveAndEveryFrameOfTheEconomyAndBothChallengeModesKeepsTheMoneyWhole) {
    std::vector<RecordData> saves;
    Autoplay* autoplay = Boot(16, SevenDaysWaiting);
    ASSERT_NE(autoplay, nullptr);
    RecordManager::SetSaveListener([&saves](const RecordData& r) { saves.push_back(r); });
    const int frames = Play(autoplay, kFrameCap);
    ASSERT_EQ(autoplay->outcome(), Autoplay::Outcome::Won)
        << autoplay->stuckReason() << " after " << frames << " frames, " << autoplay->levelsWon() << " levels won, pages"
        << OpenPages() << ", GETRewardTimes " << RecordManager::RecordData().GETRewardTimes << " challenge "
        << static_cast<int>(GameController::levelKind()) << " level "
        << (GameController::LevelData() ? "set" : "none") << " ctl " << GameController::CurLevelIndex() << " nc " << GameController::CurNormalChallengeLevelIndex() << " rec "
        << RecordManager::RecordData().CurLevelIndex();
    RecordData& record = RecordManager::RecordData();
    // The flows were all played: seven days (the seventh's 8 RMB and skin), challenges 0 and 1,
    // withdrawals and purchases.
    EXPECT_EQ(record.GETRewardTimes, 7);
    EXPECT_TRUE(record.IsRewardGot(0));
    EXPECT_TRUE(record.IsRewardGot(1));
    EXPECT_GT(autoplay->economy->tiersWithdrawn(), 0);
    EXPECT_GT(autoplay->economy->itemsBought(), 0);
    ASSERT_GT(saves.size(), 20u);
    CheckSaves(saves);
    // Nothing the player has is waiting for a later save.
    EXPECT_DOUBLE_EQ(saves.back().CashPool(), record.CashPool());
    EXPECT_EQ(saves.back().CoinCount(), record.CoinCount());
    EXPECT_EQ(saves.back().MaxCurLevelIndex, record.MaxCurLevelIndex);
}

TEST_F(MoneyCommitTest, AQuitAtAnyMomentOfTheChallengeFlowsLeavesASaveThatPlaysOnWithNothingLost) {
    // One run to learn how long the flows take: a main level, the seventh day, challenges 0 and 1.
    Autoplay* autoplay = Boot(2, BeforeTheSeventhDay);
    ASSERT_NE(autoplay, nullptr);
    const int total = Play(autoplay, kFrameCap);
    ASSERT_EQ(autoplay->outcome(), Autoplay::Outcome::Won) << autoplay->stuckReason();
    ASSERT_EQ(RecordManager::RecordData().GETRewardTimes, 7);
    ASSERT_TRUE(RecordManager::RecordData().IsRewardGot(1));

    // Then quits spread over those frames, each from a fresh start.
    constexpr int kQuits = 16;
    for (int q = 1; q <= kQuits; ++q) {
        const int at = total * q / (kQuits + 1);
        SCOPED_TRACE("quit at frame " + std::to_string(at) + " of " + std::to_string(total));
        dir_ = testsupport::CleanSlate();
        autoplay = Boot(2, BeforeTheSeventhDay);
        ASSERT_NE(autoplay, nullptr);
        Play(autoplay, at);
        const RecordData atQuit = RecordManager::RecordData();
        const std::string pages = OpenPages();
        QuitAndRestart();
        const RecordData& loaded = RecordManager::RecordData();
        const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(testsupport::CheckFollows(atQuit, loaded, *db, LevelCoins()), "") << "pages" << pages;
        // What the quit path wrote is the record as it was: nothing waited for a later save.
        EXPECT_DOUBLE_EQ(loaded.CashPool(), atQuit.CashPool()) << "pages" << pages;
        EXPECT_EQ(loaded.CoinCount(), atQuit.CoinCount()) << "pages" << pages;
        EXPECT_EQ(loaded.MaxCurLevelIndex, atQuit.MaxCurLevelIndex) << "pages" << pages;
        EXPECT_EQ(loaded.GETRewardTimes, atQuit.GETRewardTimes) << "pages" << pages;
        EXPECT_EQ(loaded.totalADNum, atQuit.totalADNum) << "pages" << pages;
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
