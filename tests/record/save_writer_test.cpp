// Saves written off the main thread: order, the newest wins, reads wait for them, pause and quit
// leave them on the disk, and failures still reach the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "record/SaveWriter.h"
#include "tests/support/CleanSlate.h"

namespace {

// The coin count in the file as it is on the disk this instant: read without waiting for the
// writer, as another process (or the next start after a kill) would see it. -1: no valid save.
int CoinsOnDisk(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::stringstream text;
    text << in.rdbuf();
    auto json = IOHelper::DecodeSaveText(text.str());
    if (!json) return -1;
    auto record = IOHelper::DeserializeObject(*json);
    return record ? record->CoinCount() : -1;
}

// Saves from its own pause or quit handler, after the record manager's handler has run.
class SavesWhenLeaving : public engine::Component {
public:
    int coins = 0;
    void OnApplicationPause(bool paused) override {
        if (paused) SaveCoins();
    }
    void OnApplicationQuit() override { SaveCoins(); }

private:
    void SaveCoins() {
        RecordManager::RecordData().SetCoinCount(coins);
        RecordManager::Save();
    }
};

}  // namespace

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = testsupport::CleanSlate() + "/Save/GameData.sav";
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override { engine::SetFileReplacedHook(nullptr); }
    std::string file;
    std::vector<std::string> errors;
};

TEST_F(SaveWriterTest, SavesLandInOrderAndTheNewestWins) {
    ASSERT_TRUE(SaveWriter::Background());
    RecordData& r = RecordManager::RecordData();
    for (int coins = 1; coins <= 300; ++coins) {
        r.SetCoinCount(coins);
        RecordManager::Save();
    }
    RecordManager::WaitForPendingSaves();
    EXPECT_EQ(CoinsOnDisk(file), 300);
    // Two files written in turn keep their own order too.
    const std::string other = std::filesystem::path(file).parent_path() / "Other.sav";
    for (int coins = 1; coins <= 50; ++coins) {
        SaveWriter::Write(other, "{\"CoinCount\":" + std::to_string(coins) + "}");
        r.SetCoinCount(1000 + coins);
        RecordManager::Save();
    }
    RecordManager::WaitForPendingSaves();
    EXPECT_EQ(CoinsOnDisk(file), 1050);
    EXPECT_EQ(CoinsOnDisk(other), 50);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveWriterTest, AReadOrLoadRightAfterASaveSeesIt) {
    RecordData& r = RecordManager::RecordData();
    r.SetCoinCount(901);
    RecordManager::Save();
    std::string error;
    auto read = IOHelper::GetData(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->CoinCount(), 901);

    r.SetCoinCount(902);
    RecordManager::Save();
    r.SetCoinCount(0);  // not saved: the load must bring back what was
    RecordManager::Instance()->Load();
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 902);
}

TEST_F(SaveWriterTest, GoingToTheBackgroundOrQuittingLeavesEverySaveOnTheDisk) {
    RecordManager::RecordData();  // the manager's handlers run before the saver's
    auto* saver = engine::GameObject::Create("saver")->AddComponent<SavesWhenLeaving>();
    for (int coins = 1; coins <= 20; ++coins) {
        RecordManager::RecordData().SetCoinCount(coins);
        RecordManager::Save();
    }
    saver->coins = 4242;
    engine::Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(CoinsOnDisk(file), 4242) << "the process may be killed right after going to the background";
    engine::Engine::Get().SetApplicationPaused(false);

    saver->coins = 5151;
    engine::Engine::Get().Shutdown();
    EXPECT_EQ(CoinsOnDisk(file), 5151);
    EXPECT_TRUE(errors.empty());
}

// Written at once (the browser build's only way): the failure is logged before Save returns and
// the browser's storage hook runs on the saving thread.
TEST_F(SaveWriterTest, AFailedWriteIsLoggedInBothModes) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "at once");
        SaveWriter::SetBackground(background);
        EXPECT_EQ(SaveWriter::Background(), background);
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
        RecordManager::RecordData().SetCoinCount(7);
        // A folder in the save's place: the rename over it fails.
        std::filesystem::create_directories(file + "/inside");
        errors.clear();
        RecordManager::Save();
        if (background) RecordManager::WaitForPendingSaves();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("RecordManager Save: cannot replace " + file), std::string::npos) << errors[0];
        EXPECT_EQ(RecordManager::RecordData().CoinCount(), 7);
        std::filesystem::remove_all(file);
    }
    SaveWriter::SetBackground(false);
    std::vector<std::thread::id> hookThreads;
    engine::SetFileReplacedHook([&](const std::string&) { hookThreads.push_back(std::this_thread::get_id()); });
    RecordManager::Save();
    EXPECT_EQ(hookThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(CoinsOnDisk(file), 7);
}
