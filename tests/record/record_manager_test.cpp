// The record manager: first run, loading, damaged files, failed writes and crashes mid-save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/record/RecordTestSupport.h"
#include "tests/support/CleanSlate.h"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

class RecordManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        problems.clear();
        dir = testsupport::CleanSlate();
        saveDir = dir + "/Save";
        file = saveDir + "/GameData.sav";
        engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Warning) problems.push_back(m);
        });
    }
    void WriteSave(RecordData& r) {
        fs::create_directories(saveDir);
        std::string error;
        ASSERT_TRUE(IOHelper::SetData(file, r, &error)) << error;
    }
    bool Mentioned(const std::string& part) const {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
    std::string dir, saveDir, file;
    std::vector<std::string> problems;
};

TEST_F(RecordManagerTest, FirstRunUnlocksTheFirstBackgroundAndSkinAndSaves) {
    GameController::setLevelDatabase(recordtest::SmallDatabase());
    RecordData& r = RecordManager::RecordData();
    ASSERT_NE(RecordManager::Instance(), nullptr);
    EXPECT_EQ(RecordManager::Instance()->filename, file);
    EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"bg0"});
    EXPECT_EQ(r.SelectedBgName(), std::optional<std::string>("bg0"));
    EXPECT_EQ(r.UnlockedBottleNames(), std::vector<std::string>{"skin0"});
    EXPECT_EQ(r.SelectedBottleName(), std::optional<std::string>("skin0"));
    EXPECT_TRUE(r.UnlockedCapNames().empty()) << "the cap is the game controller's";
    std::string error;
    auto saved = IOHelper::GetData(file, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->UnlockBgNames(), std::vector<std::string>{"bg0"});
    EXPECT_TRUE(problems.empty());
}

TEST_F(RecordManagerTest, WithoutADatabaseTheRecordStaysFreshAndNothingIsWritten) {
    RecordData& r = RecordManager::RecordData();
    EXPECT_TRUE(r.UnlockBgNames().empty());
    EXPECT_EQ(r.UndoTimes(), 5);
    EXPECT_TRUE(fs::is_directory(saveDir));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Mentioned("first-run unlocks skipped"));
    RecordManager::Save();
    EXPECT_TRUE(fs::exists(file)) << "the first Save creates the file";
}

TEST_F(RecordManagerTest, AnExistingSaveBecomesTheRecordOfTheRun) {
    RecordData old;
    old.UnlockBg("bg1");
    old.SetSelectedBgName("bg1");
    old.SetCoinCount(777);
    old.MaxCurLevelIndex = 41;
    WriteSave(old);
    GameController::setLevelDatabase(recordtest::SmallDatabase());
    const std::string before = ReadFile(file);
    RecordData& r = RecordManager::RecordData();
    EXPECT_EQ(r.CoinCount(), 777);
    EXPECT_EQ(r.MaxCurLevelIndex, 41);
    EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"bg1"}) << "no first-run unlock for an owner of a background";
    EXPECT_EQ(ReadFile(file), before) << "loading alone does not write";
    r.SetCoinCount(778);
    RecordManager::Save();
    std::string error;
    EXPECT_EQ(IOHelper::GetData(file, &error)->CoinCount(), 778);
}

TEST_F(RecordManagerTest, ADamagedSaveIsKeptAsideAndTheGameGoesOnWithANewRecord) {
    RecordData played;
    played.SetCoinCount(500);
    const std::string json = IOHelper::SerializeObject(played);
    const std::string good = IOHelper::RijndaelEncrypt(json, IOHelper::KEY);
    std::string otherKey = IOHelper::KEY;
    otherKey[5] = otherKey[5] == 'q' ? 'r' : 'q';
    const std::pair<const char*, std::string> damages[] = {
        {"not Base64", "this is not a save file"},
        {"a different key", IOHelper::RijndaelEncrypt(json, otherKey)},
        {"truncated", good.substr(0, good.size() / 2 / 4 * 4)},
        {"malformed JSON", IOHelper::RijndaelEncrypt(json.substr(0, json.size() - 1), IOHelper::KEY)},
    };
    for (const auto& [what, bytes] : damages) {
        SetUp();
        fs::create_directories(saveDir);
        std::ofstream(file, std::ios::binary) << bytes;
        GameController::setLevelDatabase(recordtest::SmallDatabase());
        RecordData& r = RecordManager::RecordData();
        EXPECT_EQ(r.CoinCount(), 0) << what;
        EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"bg0"}) << what << ": first-run unlocks apply";
        EXPECT_TRUE(Mentioned("cannot be loaded")) << what;
        EXPECT_TRUE(Mentioned("GameData.sav.bad")) << what;
        EXPECT_EQ(ReadFile(file + ".bad"), bytes) << what << ": the broken file is kept for support";
        std::string error;
        EXPECT_TRUE(IOHelper::GetData(file, &error)) << what << ": replaced by the unlock save: " << error;
    }
}

TEST_F(RecordManagerTest, AFailedWriteIsLoggedAndTheRecordInMemoryStays) {
    // A file where the save folder should be: neither the folder nor the save can be made.
    std::ofstream(saveDir) << "x";
    RecordData& r = RecordManager::RecordData();
    r.SetCoinCount(55);
    problems.clear();
    RecordManager::Save();
    EXPECT_TRUE(Mentioned("RecordManager Save"));
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 55);
}

TEST_F(RecordManagerTest, ListenersMayReadTheRecordWhileItLoads) {
    RecordData old;
    old.SetCoinCount(12);
    WriteSave(old);
    int seen = -1;
    Messenger<int>::AddListener("OnCoinUpdate", ListenerKey::Named(this, "peek"),
                                [&](int) { seen = RecordManager::RecordData().UndoTimes(); });
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 12);
    EXPECT_EQ(seen, 5);
}

// Killing the process at any moment of a save leaves a file that loads: the old one or the new.
TEST_F(RecordManagerTest, KillingTheProcessMidSaveNeverLosesThePreviousSave) {
    RecordData first;
    first.SetCoinCount(1);
    WriteSave(first);
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordData r;
            for (int i = 0;; ++i) {
                r.SetCoinCount(i % 90000 + 2);
                r.UnlockBottle("skin" + std::to_string(i % 50));
                IOHelper::SetData(file, r);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 4));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string error;
        auto loaded = IOHelper::GetData(file, &error);
        ASSERT_TRUE(loaded) << "round " << round << ": " << error;
        EXPECT_GE(loaded->CoinCount(), 1);
    }
}
