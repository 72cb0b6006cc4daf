// The save on leaving the game and the time-away queries.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "record/IOHelper.h"
#include "record/OfflineTimeManager.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"

using Quorlen::OfflineTimeManager;
using Quorlen::TimeType;

// Checks that pausing or shutting down the engine stamps the record with the time and writes the
// save, and that the time-away queries count from that stamp. The two queries have different
// sources: the whole-number one reads offLineTime in the record, the fractional one reads the
// "LastTime" setting. The tests therefore plant a past moment in the matching place before they
// ask.
class OfflineTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = testsupport::CleanSlate() + "/Save/GameData.sav";
        manager = OfflineTimeManager::Instance();
    }
    // Gives the moment in the binary form that offLineTime and "LastTime" hold. That form marks
    // local time in the top bit, so the result is negative.
    static std::int64_t SecondsAgo(double seconds) {
        auto t = DateTime::FromUtcTicks(DateTime::Now().utcTicks() -
                                        static_cast<std::int64_t>(seconds * DateTime::kTicksPerSecond));
        return t->ToBinary();
    }
    std::string file;
    OfflineTimeManager* manager = nullptr;
};

TEST_F(OfflineTimeTest, SingletonIsNamedWithItsNamespace) {
    EXPECT_EQ(manager->gameObject()->name(), "Quorlen.OfflineTimeManager (Singleton)");
}

TEST_F(OfflineTimeTest, GoingToTheBackgroundNotesTheTimeAndSaves) {
    RecordManager::RecordData().SetCoinCount(31);
    ASSERT_FALSE(std::filesystem::exists(file));
    // Taken before the pause, so a stamp left over from earlier would fail the comparison below.
    const std::int64_t before = DateTime::Now().utcTicks();
    engine::Engine::Get().SetApplicationPaused(true);
    const std::int64_t noted = RecordManager::RecordData().offLineTime;
    EXPECT_LT(noted, 0);
    auto when = DateTime::FromBinary(noted);
    ASSERT_TRUE(when);
    EXPECT_GE(when->utcTicks(), before);

    std::string error;
    auto saved = IOHelper::GetData(file, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->offLineTime, noted);
    EXPECT_EQ(saved->CoinCount(), 31) << "catches the changes made since the last save";

    // Coming back changes nothing.
    RecordManager::RecordData().SetCoinCount(32);
    // The 32 coins stay in memory only: resuming neither renews the stamp nor writes the file,
    // which still holds 31.
    engine::Engine::Get().SetApplicationPaused(false);
    EXPECT_EQ(RecordManager::RecordData().offLineTime, noted);
    EXPECT_EQ(IOHelper::GetData(file, &error)->CoinCount(), 31);
}

TEST_F(OfflineTimeTest, QuittingSaves) {
    RecordManager::RecordData().SetCoinCount(8);
    engine::Engine::Get().Shutdown();
    std::string error;
    auto saved = IOHelper::GetData(file, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->CoinCount(), 8);
    EXPECT_LT(saved->offLineTime, 0);
}

TEST_F(OfflineTimeTest, TimeAwayFromTheRecord) {
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Minute), 0) << "never left";
    // The extra 0.2 s keeps the results steady while the test runs. Units are cut, not rounded:
    // 90.2 s gives 90 seconds, 1 minute and 0 hours, and 0.8 s remain before the second count
    // would change.
    RecordManager::RecordData().offLineTime = SecondsAgo(90.2);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Minute), 1);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Second), 90);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Hour), 0);
    EXPECT_EQ(manager->GetOfflineTimeToInt(static_cast<TimeType>(9)), 1) << "anything else counts minutes";
    RecordManager::RecordData().offLineTime = SecondsAgo(3 * 3600 + 100);
    EXPECT_EQ(manager->GetOfflineTimeToInt(TimeType::Hour), 3);
}

TEST_F(OfflineTimeTest, TimeAwayFromTheStoredSetting) {
    EXPECT_NEAR(manager->GetOfflineTimeToDouble(TimeType::Second), 0.0, 1e-9);
    engine::Settings::SetString("LastTime", std::to_string(SecondsAgo(7200)));
    // The tolerances leave room for time passing during the test: 0.01 hour is 36 s, 0.5 minute is
    // 30 s.
    EXPECT_NEAR(manager->GetOfflineTimeToDouble(TimeType::Hour), 2.0, 0.01);
    EXPECT_NEAR(manager->GetOfflineTimeToDouble(TimeType::Minute), 120.0, 0.5);
    // Text that is not a number counts as no time away.
    engine::Settings::SetString("LastTime", "yesterday");
    EXPECT_EQ(manager->GetOfflineTimeToDouble(TimeType::Second), 0.0);
}
