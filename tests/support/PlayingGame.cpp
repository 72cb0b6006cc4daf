/*
 * Test fixture that starts each test on a clean slate with the game booted and its main page open.
 * SetUp boots first and then swaps in the fake service handlers, so they record what happens from
 * play onwards. Tests start levels with PlayLevel and compare the live record with the one read
 * back from the save file.
 */
#include "tests/support/PlayingGame.h"

#include <algorithm>

#include "debug/Autoplay.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"

namespace testsupport {

void PlayingGame::SetUp() {
    CleanSlate();
    // The callback captures this, so TearDown has to unsubscribe it before the fixture is
    // destroyed.
    logHandle_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
    ASSERT_TRUE(game.Boot(WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json"));
    ASSERT_TRUE(game.StartPlaying());
    Quorlen::Tools::AppManager::platformHandler = &platform;
    Quorlen::Tools::AdsManager::adsHandler = &ads;
    Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
    // Interstitials are paced from start-up; the pages' own rules are what is tested.
    Quorlen::Tools::AdsManager::interLastShowTime = -1000;
    ads.calls.clear();
}

void PlayingGame::TearDown() {
    // TearDown also runs when an assertion ended SetUp early.
    if (logHandle_ >= 0) engine::Log::Unsubscribe(logHandle_);
    Quorlen::Tools::AppManager::platformHandler = nullptr;
    Quorlen::Tools::AdsManager::adsHandler = nullptr;
    Quorlen::Tools::AnalyticsManager::analyticsHandler = nullptr;
}

void PlayingGame::PlayLevel(int index) {
    // The record is set before the level starts, so code reading it during the start sees the new
    // index.
    Record().SetCurLevelIndex(index);
    Record().MaxCurLevelIndex = index;
    GameController::StartLevel(index);
    game.StepSeconds(1.5);
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Main));
}

RecordData& PlayingGame::Record() { return RecordManager::RecordData(); }

RecordData PlayingGame::Saved() {
    RecordManager* manager = RecordManager::Instance();
    auto saved = manager ? IOHelper::GetData(manager->filename) : std::nullopt;
    // EXPECT notes the failure without stopping, so a missing save yields a default record instead
    // of an empty optional being read.
    EXPECT_TRUE(saved.has_value()) << "no save file";
    return saved ? *saved : RecordData();
}

bool PlayingGame::Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

}  // namespace testsupport
