// The record manager: first run, loading, damaged files, failed writes and crashes mid-save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "flow/GameController.h"
#include "record/IOHelper.h"
#include "record/RecordLoadRange.h"
#include "record/RecordManager.h"
#include "tests/record/RecordTestSupport.h"
#include "tests/support/CleanSlate.h"

namespace fs = std::filesystem;

namespace {
// Runs the record manager against real files in a test folder: first start, loading, damaged or
// unreadable saves, failed writes and a process killed while saving. The manager loads on the
// first call of RecordData, so each test prepares the folder, the save and the level database
// before that call. Results are judged by the record in memory, the files left on disk and the
// warnings collected from the log. Tests that loop over cases call SetUp again, because each case
// needs a manager that has not loaded yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// Holds the paths of the current data folder and the log messages of warning level and above. Both
// are replaced by each SetUp, so a test that needs an earlier folder must copy its paths first.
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
    // Takes the record by non-const reference because writing it can change it: reading a skip
    // count of 2 raises the envelope interval.
    void WriteSave(RecordData& r) {
        fs::create_directories(saveDir);
        std::string error;
        ASSERT_TRUE(IOHelper::SetData(file, r, &error)) << error;
    }
    // The damaged saves set aside, oldest first: GameData.sav.<UTC time>.bad.
    std::vector<std::string> KeptCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(saveDir)) {
            const std::string name = entry.path().filename().string();
            // "GameData.sav.bad", a copy without a time, also passes this filter, because the dot
            // before "bad" counts for both the prefix and the ending.
            if (name.starts_with("GameData.sav.") && name.ends_with(".bad")) names.push_back(name);
        }
        // A folder is listed in no particular order. The times in the names have a fixed width, so
        // sorting by text is sorting by age, and a name without a time comes last because letters
        // sort after digits.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Looks for part of a message in what was logged since problems was last cleared. Messages
    // below warning level are never found.
    bool Mentioned(const std::string& part) const {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
    std::string dir, saveDir, file;
    std::vector<std::string> problems;
};

TEST_F(RecordManagerTest, FirstRunUnlocksTheFirstBackgroundAndSkinAndSaves) {
    // The database must be set before the next line, whose call loads the record and takes the
    // first background and skin from it.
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
    // The write may still be under way when Save returns, so the file is looked for only after
    // waiting.
    RecordManager::WaitForPendingSaves();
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
    // Read before the manager loads, to compare the file byte for byte afterwards.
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
    // Changes a single character and keeps the length. The choice between two letters makes sure
    // that the key really differs, whatever stood there.
    otherKey[5] = otherKey[5] == 'q' ? 'r' : 'q';
    // Each row fails at a different stage of loading. The truncated one is cut to a multiple of
    // four characters, so it still consists of whole Base64 groups: a text of 1004 would be halved
    // to 502 and cut to 500. The last one loses its closing brace before encryption, so it
    // decrypts properly and fails only as JSON.
    const std::pair<const char*, std::string> damages[] = {
        {"not Base64", "this is not a save file"},
        {"a different key", IOHelper::RijndaelEncrypt(json, otherKey)},
        {"truncated", good.substr(0, good.size() / 2 / 4 * 4)},
        {"malformed JSON", IOHelper::RijndaelEncrypt(json.substr(0, json.size() - 1), IOHelper::KEY)},
    };
    for (const auto& [what, bytes] : damages) {
        // Starts each damage with a new folder and an empty message list, so the single kept copy
        // and the logged name belong to this case.
        SetUp();
        fs::create_directories(saveDir);
        std::ofstream(file, std::ios::binary) << bytes;
        GameController::setLevelDatabase(recordtest::SmallDatabase());
        RecordData& r = RecordManager::RecordData();
        EXPECT_EQ(r.CoinCount(), 0) << what;
        EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"bg0"}) << what << ": first-run unlocks apply";
        EXPECT_TRUE(Mentioned("cannot be loaded")) << what;
        const std::vector<std::string> kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1u) << what;
        EXPECT_TRUE(Mentioned(kept[0])) << what;
        EXPECT_EQ(ReadFile(saveDir + "/" + kept[0]), bytes) << what << ": the broken file is kept for support";
        std::string error;
        // The first-run unlocks are saved at once, so a readable file stands in the old place
        // again.
        EXPECT_TRUE(IOHelper::GetData(file, &error)) << what << ": replaced by the unlock save: " << error;
    }
}

// Every damaged load keeps its own copy, named by time; only the newest few stay.
TEST_F(RecordManagerTest, DamagedLoadsKeepTheNewestCopiesWithoutOverwritingOne) {
    // Two loads more than the limit, so that the two oldest copies have to go.
    const int loads = RecordManager::kKeptDamagedFiles + 2;
    // Copies are needed because SetUp in the loop overwrites these members with a new folder.
    const std::string home = dir, homeSave = saveDir, homeFile = file;
    fs::create_directories(saveDir);
    std::ofstream(saveDir + "/GameData.sav.bad") << "kept by an older build";
    for (int i = 0; i < loads; ++i) {
        SetUp();  // a new run on the same data folder
        // Leads the new run back to the first folder. This has to happen before RecordData below,
        // which loads from that path.
        engine::Paths::SetPersistentDataPath(home);
        dir = home;
        saveDir = homeSave;
        file = homeFile;
        std::ofstream(file, std::ios::binary) << "damage " << i;
        RecordManager::RecordData();
        // The added 1 is the copy without a time, which the filter also counts. The number grows
        // from 2 after the first load up to the limit plus 1 and then stays there.
        EXPECT_EQ(KeptCopies().size(), static_cast<size_t>(std::min(i + 1, RecordManager::kKeptDamagedFiles) + 1))
            << "load " << i;
    }
    std::vector<std::string> kept = KeptCopies();
    auto legacy = std::find(kept.begin(), kept.end(), "GameData.sav.bad");
    ASSERT_NE(legacy, kept.end()) << "a copy not named by time is not ours to remove";
    kept.erase(legacy);
    ASSERT_EQ(kept.size(), static_cast<size_t>(RecordManager::kKeptDamagedFiles));
    for (size_t k = 0; k < kept.size(); ++k) {
        // Only the length is compared, since the time varies. A fixed width is also what lets
        // names sort by age.
        EXPECT_EQ(kept[k].size(), std::string("GameData.sav.20261225T032905.123Z.bad").size()) << kept[k];
        // With two loads more than copies, the oldest one left holds "damage 2" and the following
        // ones count up from there.
        EXPECT_EQ(ReadFile(saveDir + "/" + kept[k]), "damage " + std::to_string(loads - kept.size() + k))
            << "the newest copies, in time order: " << kept[k];
    }
    EXPECT_EQ(ReadFile(saveDir + "/GameData.sav.bad"), "kept by an older build");
}

// Copies named later than the clock's time (a clock set back, or stamps bumped past the clock by
// loads within one millisecond): the new copy still comes after them and is not the one removed.
TEST_F(RecordManagerTest, ADamagedCopyIsNamedAfterTheNewestKeptOneWhateverTheClock) {
    fs::create_directories(saveDir);
    for (int k = 0; k < RecordManager::kKeptDamagedFiles; ++k)
        std::ofstream(saveDir + "/GameData.sav.20991231T235959.99" + std::to_string(k) + "Z.bad") << "later " << k;
    std::ofstream(file, std::ios::binary) << "damage now";
    RecordManager::RecordData();
    const std::vector<std::string> kept = KeptCopies();
    ASSERT_EQ(kept.size(), static_cast<size_t>(RecordManager::kKeptDamagedFiles));
    EXPECT_EQ(kept.front(), "GameData.sav.20991231T235959.991Z.bad") << "the oldest went";
    EXPECT_EQ(kept.back(), "GameData.sav.20991231T235959.995Z.bad");
    EXPECT_EQ(ReadFile(saveDir + "/" + kept.back()), "damage now");
}

// A save that cannot be read is not known to be damaged: it may hold the player's progress. It is
// left exactly as it is and nothing is saved over it in this run, while the game plays on.
TEST_F(RecordManagerTest, AnUnreadableSaveIsLeftAsItIsAndNotOverwritten) {
    RecordData played;
    played.SetCoinCount(4321);
    played.UnlockBg("bg1");
    struct Case {
        const char* what;
        std::function<void()> make;        // puts the unreadable save in place
        std::function<std::string()> look;  // its state, to compare before and after the run
        // True if the user running the test cannot read the save. Only the permission case depends
        // on the user, because root reads the file regardless.
        bool unreadableAsRoot;
    };
    // Reads file when it is called, not when it is defined, so it follows the new path that SetUp
    // sets for each case.
    auto listing = [this] {
        std::string s;
        for (const auto& e : fs::directory_iterator(file)) s += e.path().filename().string() + "\n";
        return s;
    };
    const Case cases[] = {
        {"a folder in the save's place",
         [&] {
             fs::create_directories(file);
             std::ofstream(file + "/keep") << "x";
         },
         listing, true},
        // Reading /proc/self/mem from offset 0 fails with an I/O error, as a failing disk does.
        {"an I/O error on read", [&] { fs::create_symlink("/proc/self/mem", file); },
         [&] { return fs::read_symlink(file).string(); }, true},
        // No permission does not stop root, who then simply loads the save.
        {"no read permission",
         [&] {
             WriteSave(played);
             fs::permissions(file, fs::perms::none);
         },
         [&] {
             // Reading is allowed just long enough to fetch the bytes and then taken away again,
             // so the manager meets the same unreadable file.
             fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
             std::string bytes = ReadFile(file);
             fs::permissions(file, fs::perms::owner_read, fs::perm_options::remove);
             return bytes;
         },
         geteuid() != 0},
    };
    for (const Case& c : cases) {
        SetUp();
        fs::create_directories(saveDir);
        c.make();
        // The state is taken after the save is put in place and before the manager runs. The look
        // at the end must give the same text.
        const std::string before = c.look();
        GameController::setLevelDatabase(recordtest::SmallDatabase());
        RecordData& r = RecordManager::RecordData();
        if (c.unreadableAsRoot) {
            EXPECT_EQ(r.CoinCount(), 0) << c.what << ": the game plays on with a new record";
            EXPECT_TRUE(Mentioned("cannot be read")) << c.what;
            EXPECT_FALSE(RecordManager::Instance()->saveRefusal().empty()) << c.what;
            r.SetCoinCount(5);
            // The second call checks that the refusal lasts for the run and does not end with the
            // first attempt.
            RecordManager::Save();
            RecordManager::Save();
            EXPECT_TRUE(Mentioned("nothing is written this run")) << c.what;
        } else {
            EXPECT_EQ(r.CoinCount(), 4321) << c.what << ": read as root";
        }
        EXPECT_EQ(c.look(), before) << c.what << ": the save is untouched";
        EXPECT_TRUE(KeptCopies().empty()) << c.what << ": not set aside as damaged";
        // A refused save must not leave a temporary file behind either.
        for (const auto& entry : fs::directory_iterator(saveDir))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << c.what << ": " << entry.path();
        std::error_code ec;
        // Gives the owner access again after the permission case. The overload with an error code
        // does not throw when this fails, as it may for the other cases.
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

// Saving turned off from outside (the browser's stored copy is newer or unreadable): the file on
// the disk keeps what it held when saving stopped, whatever the run does after, and a second
// reason does not replace the first.
TEST_F(RecordManagerTest, SavesRefusedFromOutsideLeaveTheFileAsItWas) {
    RecordData played;
    played.SetCoinCount(4321);
    played.UnlockBg("bg1");
    fs::create_directories(saveDir);
    WriteSave(played);
    GameController::setLevelDatabase(recordtest::SmallDatabase());
    RecordData& r = RecordManager::RecordData();
    ASSERT_EQ(r.CoinCount(), 4321);
    r.SetCoinCount(100);
    RecordManager::Save();
    RecordManager::WaitForPendingSaves();
    const std::string kept = ReadFile(file);
    RecordManager::Instance()->RefuseSaves("another tab stored a newer game");
    RecordManager::Instance()->RefuseSaves("a later reason");
    EXPECT_EQ(RecordManager::Instance()->saveRefusal(), "another tab stored a newer game");
    EXPECT_TRUE(Mentioned("saves are off for the rest of this run"));
    r.SetCoinCount(7);
    RecordManager::Save();
    RecordManager::Instance()->OnApplicationPause(true);
    RecordManager::Save();
    RecordManager::WaitForPendingSaves();
    EXPECT_EQ(ReadFile(file), kept);
    ASSERT_TRUE(IOHelper::GetData(file).has_value());
    EXPECT_EQ(IOHelper::GetData(file)->CoinCount(), 100) << "the last save before saving stopped";
    EXPECT_TRUE(Mentioned("nothing is written this run"));
}

// Values that load but that the game cannot play with are brought into range on load and logged;
// values in range are kept exactly.
TEST_F(RecordManagerTest, ASaveIsConfirmedOnlyOnceItIsKept) {
    GameController::setLevelDatabase(recordtest::SmallDatabase());
    RecordData& r = RecordManager::RecordData();
    r.SetCoinCount(55);
    std::string why;
    ASSERT_TRUE(RecordManager::SaveConfirmed(&why)) << why;
    EXPECT_EQ(IOHelper::GetData(file)->CoinCount(), 55);  // on the disk when it returns

    // A write that fails (a folder where the file goes; a full disk alike).
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(RecordManager::SaveConfirmed(&why));
    EXPECT_FALSE(why.empty());
    fs::remove(file);
    EXPECT_TRUE(RecordManager::SaveConfirmed(&why)) << why;

    // Written, but not kept where the file goes next (the browser's storage).
    RecordManager::NoteSaveKept("the browser's storage is full");
    EXPECT_FALSE(RecordManager::SaveConfirmed(&why));
    EXPECT_EQ(why, "the browser's storage is full");
    RecordManager::NoteSaveKept("");
    EXPECT_TRUE(RecordManager::SaveConfirmed(&why)) << why;

    // Saving off for the run.
    RecordManager::Instance()->RefuseSaves("another tab stored a newer game");
    EXPECT_FALSE(RecordManager::SaveConfirmed(&why));
    EXPECT_EQ(why, "another tab stored a newer game");
}

// Values that load but that the game cannot play with are brought into range on load and logged;
// values in range are kept exactly.
TEST_F(RecordManagerTest, OutOfRangeValuesAreBroughtIntoRangeOnLoad) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kLimit = RecordLoadRange::kMaxLevelCounter;
    // One row holds four values to save, the four expected after loading, and a part of the
    // message. A null message means that nothing may be logged for the load.
    struct Case {
        const char* what;
        int maxLevel, curLevel, speed, videos;          // saved
        int wantMax, wantCur, wantSpeed, wantVideos;    // loaded
        const char* logged;
    };
    // The passed-level count is settled before the current level, which falls back to it when out
    // of range: 12 and -1 give 12 and 12, while -1 and -1 first turn the count into 0 and then the
    // level into 0. A current level of 480 survives even when the count beside it is cut to the
    // limit.
    const Case cases[] = {
        {"values in range", 41, 41, 2, 17, 41, 41, 2, 17, nullptr},
        {"speed -7 stops play", 3, 3, -7, 0, 3, 3, 1, 0, "SpeedUpScale -7 is neither 1 nor 2; set to 1"},
        {"speed 0", 3, 3, 0, 0, 3, 3, 1, 0, "SpeedUpScale 0"},
        {"speed 3", 3, 3, 3, 0, 3, 3, 1, 0, "SpeedUpScale 3"},
        {"negative current level resumes after the passed ones", 12, -1, 1, 0, 12, 12, 1, 0, "CurLevelIndex -1"},
        {"both counters negative (saved mid challenge at the start)", -1, -1, 1, 0, 0, 0, 1, 0, "MaxCurLevelIndex -1"},
        {"current level at the int limit", 7, kIntMax, 1, 0, 7, 7, 1, 0, "CurLevelIndex 2147483647"},
        {"passed levels at the int limit", kIntMax, 480, 1, 0, kLimit, 480, 1, 0, "MaxCurLevelIndex 2147483647"},
        {"videos at the int limit", 0, 0, 1, kIntMax, 0, 0, 1, RecordLoadRange::kMaxVideoCount, "totalADNum 2147483647"},
        {"negative videos", 0, 0, 1, -5, 0, 0, 1, 0, "totalADNum -5"},
    };
    for (const Case& c : cases) {
        SetUp();
        RecordData saved;
        saved.MaxCurLevelIndex = c.maxLevel;
        // The setter does not check the range, so values such as -1 reach the file and the
        // correction is left to loading.
        saved.SetCurLevelIndex(c.curLevel);
        saved.SpeedUpScale = c.speed;
        saved.totalADNum = c.videos;
        WriteSave(saved);
        GameController::setLevelDatabase(recordtest::SmallDatabase());
        const RecordData& r = RecordManager::RecordData();
        EXPECT_EQ(r.MaxCurLevelIndex, c.wantMax) << c.what;
        EXPECT_EQ(r.CurLevelIndex(), c.wantCur) << c.what;
        EXPECT_EQ(r.SpeedUpScale, c.wantSpeed) << c.what;
        EXPECT_EQ(r.totalADNum, c.wantVideos) << c.what;
        // A corrected value must be named in the log together with the number found, while a row
        // in range must leave no load message at all.
        if (c.logged) EXPECT_TRUE(Mentioned(c.logged)) << c.what;
        else EXPECT_FALSE(Mentioned("RecordManager Load")) << c.what;
    }
}

// Each value below loads (the file is a good save) but would break play or pay what was never
// won: it is brought into range with one warning naming it; the rest of the save is kept.
TEST_F(RecordManagerTest, UnusableValuesOfEveryMemberAreBroughtIntoRangeOnLoad) {
    using Get = double (*)(RecordData&);
    struct Case {
        const char* saved;  // members of the save
        Get get;
        double want;
        const char* logged;  // nullptr: kept without a warning
    };
    const Get coins = [](RecordData& r) -> double { return r.CoinCount(); };
    const Get undos = [](RecordData& r) -> double { return r.UndoTimes(); };
    const Get bottles = [](RecordData& r) -> double { return r.BottleAmount(); };
    const Get cash = [](RecordData& r) { return r.CashPool(); };
    const Get left = [](RecordData& r) -> double { return r.LeftTime; };
    const Get interval = [](RecordData& r) -> double { return r.RedEnvelopeInterval; };
    const Get skips = [](RecordData& r) -> double { return r.SkipRedEnvelopeCount(); };
    const Get skipped = [](RecordData& r) -> double { return r.skipLevelCount; };
    const Get ladder = [](RecordData& r) -> double { return r.NormalChallengeIndex; };
    const Get won = [](RecordData& r) -> double { return r.GETRewardTimes; };
    const Get days = [](RecordData& r) -> double { return r.loginDayNum; };
    const Case cases[] = {
        {R"("CoinCount":-2147483648)", coins, 0, "CoinCount -2147483648 is outside 0..99999; set to 0"},
        {R"("CoinCount":-1)", coins, 0, "CoinCount -1"},
        {R"("CoinCount":99999)", coins, 99999, nullptr},
        {R"("UndoTimes":-2147483648)", undos, 0, "UndoTimes -2147483648 is outside 0..99999; set to 0"},
        {R"("UndoTimes":2147483647)", undos, RecordLoadRange::kMaxUndoTimes, "UndoTimes 2147483647"},
        {R"("UndoTimes":0)", undos, 0, nullptr},
        {R"("BottleAmount":-2147483648)", bottles, 0, "BottleAmount -2147483648 is outside 0..5; set to 0"},
        {R"("BottleAmount":5)", bottles, 5, nullptr},
        {R"("CashPool":"Infinity")", cash, 0, "CashPool Infinity is no amount the game pays"},
        {R"("CashPool":1e308)", cash, 0, "CashPool 1E+308"},
        {R"("CashPool":1000000.01)", cash, 0, "CashPool 1000000.01"},
        {R"("CashPool":4.17)", cash, 4.17, nullptr},
        {R"("LeftTime":"NaN")", left, 0, "LeftTime NaN is not a number of seconds left; set to 0"},
        {R"("LeftTime":"Infinity")", left, 0, "LeftTime Infinity"},
        {R"("LeftTime":-1.5)", left, 0, "LeftTime -1.5"},
        {R"("LeftTime":30.5)", left, 30.5, nullptr},
        {R"("RedEnvelopeInterval":0)", interval, 2, "RedEnvelopeInterval 0 is no count of levels"},
        {R"("RedEnvelopeInterval":-4)", interval, 2, "RedEnvelopeInterval -4"},
        {R"("RedEnvelopeInterval":4)", interval, 4, nullptr},
        // Two skips had made it 4.
        {R"("RedEnvelopeInterval":0,"SkipRedEnvelopeCount":3)", interval, 4, "RedEnvelopeInterval 0"},
        {R"("SkipRedEnvelopeCount":2147483647)", skips, RecordLoadRange::kMaxSkipCount, "SkipRedEnvelopeCount 21"},
        {R"("SkipRedEnvelopeCount":-3)", skips, 0, "SkipRedEnvelopeCount -3"},
        {R"("skipLevelCount":-100)", skipped, 0, "skipLevelCount -100"},
        {R"("NormalChallengeIndex":-1)", ladder, 0, "NormalChallengeIndex -1"},
        {R"("NormalChallengeIndex":2147483647)", ladder, RecordLoadRange::kMaxLevelCounter, "NormalChallengeIndex 21"},
        {R"("GETRewardTimes":-3)", won, 0, "GETRewardTimes -3 is outside 0..99999; set to 0"},
        {R"("GETRewardTimes":1000000)", won, RecordLoadRange::kMaxDayCounter, "GETRewardTimes 1000000"},
        {R"("GETRewardTimes":99999)", won, 99999, nullptr},
        {R"("loginDayNum":1000000)", days, RecordLoadRange::kMaxDayCounter, "loginDayNum 1000000 is outside 1..99999"},
        {R"("loginDayNum":0)", days, 1, "loginDayNum 0"},
        {R"("loginDayNum":-2147483648)", days, 1, "loginDayNum -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SetUp();
        fs::create_directories(saveDir);
        const std::string json =
            std::string(R"({"totalADNum":7,"MaxCurLevelIndex":9,"UnlockBgNames":["bg0"],)") + c.saved + "}";
        std::string error;
        ASSERT_TRUE(IOHelper::SetJsonText(file, json, &error)) << error;
        GameController::setLevelDatabase(recordtest::SmallDatabase());
        RecordData& r = RecordManager::RecordData();
        EXPECT_EQ(c.get(r), c.want);
        if (c.logged) {
            EXPECT_TRUE(Mentioned(c.logged));
            const auto warnings = std::count_if(problems.begin(), problems.end(), [](const std::string& p) {
                return p.starts_with("RecordManager Load: ");
            });
            EXPECT_EQ(warnings, 1) << "one warning, about that member alone";
        } else {
            EXPECT_FALSE(Mentioned("RecordManager Load")) << "a value in range is kept without a word";
        }
        EXPECT_EQ(r.MaxCurLevelIndex, 9) << "the rest of the save is kept";
        EXPECT_EQ(r.totalADNum, 7) << "the rest of the save is kept";
    }
}

// A save killed mid-write leaves its own temporary file; an old one goes at the next start, a
// recent one may be another game's write in progress and stays.
TEST_F(RecordManagerTest, StaleTemporaryFilesOfKilledSavesAreRemovedAtStart) {
    fs::create_directories(saveDir);
    // A process that has ended: its id names a writer that is gone.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string live = std::to_string(getppid());
    const std::string stale = file + "." + live + "-7.tmp", recent = file + "." + live + "-0.tmp",
                      gone = file + "." + std::to_string(child) + "-3.tmp", other = saveDir + "/notes.tmp";
    for (const std::string& p : {stale, recent, gone, other}) std::ofstream(p) << "partial";
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(2));
    RecordManager::RecordData();
    EXPECT_FALSE(fs::exists(stale)) << "an hour old";
    EXPECT_FALSE(fs::exists(gone)) << "its writer has ended";
    EXPECT_TRUE(fs::exists(recent)) << "a live writer's";
    EXPECT_TRUE(fs::exists(other)) << "not a temporary file of the save";
}

TEST_F(RecordManagerTest, AFailedWriteIsLoggedAndTheRecordInMemoryStays) {
    // A file where the save folder should be: neither the folder nor the save can be made.
    std::ofstream(saveDir) << "x";
    RecordData& r = RecordManager::RecordData();
    r.SetCoinCount(55);
    // Starting up in a blocked folder may log problems of its own. Clearing them makes sure that
    // the message found below comes from Save.
    problems.clear();
    RecordManager::Save();
    RecordManager::WaitForPendingSaves();
    EXPECT_TRUE(Mentioned("RecordManager Save"));
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 55);
}

TEST_F(RecordManagerTest, ListenersMayReadTheRecordWhileItLoads) {
    RecordData old;
    old.SetCoinCount(12);
    WriteSave(old);
    int seen = -1;
    auto peek = Events::OnCoinUpdate.Listen([&](int) { seen = RecordManager::RecordData().UndoTimes(); });
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 12);
    EXPECT_EQ(seen, 5);
}

// Killing the process at any moment of a save leaves a file that loads: the old one or the new.
TEST_F(RecordManagerTest, KillingTheProcessMidSaveNeverLosesThePreviousSave) {
    RecordData first;
    first.SetCoinCount(1);
    WriteSave(first);
    // Twelve rounds with delays from 3 to 47 ms let the kill hit different moments of a save. Each
    // round goes on from the file the one before left behind.
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordData r;
            // The child never leaves this loop, so it cannot run on into the remaining tests. Only
            // the signal ends it.
            for (int i = 0;; ++i) {
                // The counts run from 2 to 90001, which is below the coin cap and never equals the
                // 1 of the first save.
                r.SetCoinCount(i % 90000 + 2);
                // Up to fifty names make the text grow at first, so the saves differ in length as
                // well as in content.
                r.UnlockBottle("skin" + std::to_string(i % 50));
                IOHelper::SetData(file, r);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 4));
        kill(child, SIGKILL);
        int status = 0;
        // Collects the child before the file is read, so nothing is writing to it any more.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string error;
        auto loaded = IOHelper::GetData(file, &error);
        ASSERT_TRUE(loaded) << "round " << round << ": " << error;
        // The first save holds 1 and the child's hold 2 or more, so both outcomes pass, while a
        // new record with 0 coins would not.
        EXPECT_GE(loaded->CoinCount(), 1);
    }
}
