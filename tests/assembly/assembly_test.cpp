// Boots exactly what the executable boots and asks every run-wide part the game creates at
// start-up whether it is alive and doing its job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/assembly/PageRegistry.h"
#include "board/BottlesManager.h"
#include "board/GuideController.h"
#include "board/ParticleController.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "flow/BgController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/services/AudioController.h"
#include "flow/services/CameraController.h"
#include "flow/services/TimeController.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "record/IOHelper.h"
#include "record/OfflineTimeManager.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace {

class AssemblyTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = testsupport::CleanSlate(); }
    void Boot() { ASSERT_TRUE(game.Boot()); }

    // The record as the save file holds it now.
    RecordData SavedRecord() const {
        const auto file = std::filesystem::path(dataDir) / "Save" / "GameData.sav";
        std::string error;
        std::optional<RecordData> record = IOHelper::GetData(file.string(), &error);
        EXPECT_TRUE(record.has_value()) << error;
        return record ? *record : RecordData{};
    }

    std::string dataDir;
    testsupport::GameHarness game;
};

// Found without creating: Instance() would make a missing singleton on the spot. The guide sits
// on an object that is shown only while it guides.
template <typename T>
bool Alive() {
    return engine::FindObjectOfType<T>(true) != nullptr;
}

TEST_F(AssemblyTest, EveryRunWideManagerAndServiceIsAliveAfterStartUp) {
    Boot();
    EXPECT_TRUE(Alive<GameController>());
    EXPECT_TRUE(Alive<UIController>());
    EXPECT_TRUE(Alive<RecordManager>());
    EXPECT_TRUE(Alive<BottlesManager>());
    EXPECT_TRUE(Alive<ParticleController>());
    EXPECT_TRUE(Alive<GuideController>());
    EXPECT_TRUE(Alive<AudioController>());
    EXPECT_TRUE(Alive<BgController>());
    EXPECT_TRUE(Alive<CameraController>());
    EXPECT_TRUE(Alive<TimeController>());
    EXPECT_TRUE(Alive<Quorlen::OfflineTimeManager>());
    EXPECT_NE(Quorlen::Tools::AppManager::platformHandler, nullptr);
    EXPECT_NE(Quorlen::Tools::AdsManager::adsHandler, nullptr);
    EXPECT_NE(Quorlen::Tools::AnalyticsManager::analyticsHandler, nullptr);
    EXPECT_NE(CameraController::MainCamera(), nullptr);
    EXPECT_FLOAT_EQ(TimeController::DeltaTime, 1.0f / 60.0f);
}

TEST_F(AssemblyTest, MusicPlaysFromStartUpUnlessSoundIsOff) {
    Boot();
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());

    testsupport::CleanSlate();
    engine::Settings::SetInt("sound", 0);
    Boot();
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
}

TEST_F(AssemblyTest, GoingToTheBackgroundSavesTheRecordWithItsLeavingTime) {
    Boot();
    RecordManager::RecordData().SetCoinCount(321);  // changed, not saved by anyone yet
    EXPECT_NE(SavedRecord().CoinCount(), 321);

    engine::Engine::Get().SetApplicationPaused(true);
    RecordData saved = SavedRecord();
    EXPECT_LT(saved.offLineTime, 0) << "local binary date-time has its top bit set";
    EXPECT_EQ(saved.CoinCount(), 321);

    // Coming back changes nothing.
    RecordManager::RecordData().SetCoinCount(5);
    engine::Engine::Get().SetApplicationPaused(false);
    EXPECT_EQ(SavedRecord().CoinCount(), 321);
}

TEST_F(AssemblyTest, QuittingSavesWhatChangedSinceTheLastSave) {
    Boot();
    RecordManager::RecordData().SetCashPool(3.88);
    engine::Engine::Get().Shutdown();
    RecordData saved = SavedRecord();
    EXPECT_DOUBLE_EQ(saved.CashPool(), 3.88);
    EXPECT_LT(saved.offLineTime, 0);
}

TEST_F(AssemblyTest, EveryPageIdHasItsPageOrIsListedAsNotBuiltYet) {
    Boot();
    const auto& rows = GamePageRegistry();
    // Every id but the splash (which the page manager does not make) has exactly one row.
    for (int id = 1; id < kUIPageIdCount; ++id)
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const PageRow& r) { return static_cast<int>(r.id) == id; }), 1)
            << UIPageIdName(static_cast<UIPageId>(id));
    for (const PageRow& row : rows) {
        EXPECT_EQ(UIController::GetPage(row.id) != nullptr, row.built())
            << row.name() << (row.built() ? " is built but has no page" : " is not built yet but has a page");
    }
    std::string error;
    EXPECT_TRUE(CheckGamePages(error)) << error;
}

}  // namespace
