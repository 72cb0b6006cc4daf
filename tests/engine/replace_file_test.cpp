// Replacing a file whole through a temporary file of its own: what it leaves behind when it works
// and when it fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ReplaceFile.h"
#include "engine/core/Settings.h"
#include "tests/support/CleanSlate.h"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Directory iteration has no promised order, so the names are sorted to be comparable.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(ReplaceFileTest, WritesWholeAndLeavesOnlyTheTarget) {
    const fs::path dir = testsupport::CleanSlate();
    const std::string target = (dir / "a.json").string();
    // Leftovers that hold the names a shared temporary file would take.
    fs::create_directory(target + ".tmp");
    // This name holds the process id and a counter of 0. The replacement has to take another name,
    // and neither overwrite nor remove this file.
    std::ofstream(target + "." + std::to_string(getpid()) + "-0.tmp") << "someone else's";
    std::string why;
    ASSERT_TRUE(engine::ReplaceFile(target, "first", why)) << why;
    // The second call finds the target already there, so this covers replacing as well as
    // creating.
    ASSERT_TRUE(engine::ReplaceFile(target, "second", why)) << why;
    EXPECT_EQ(ReadFile(target), "second");
    EXPECT_EQ(ReadFile(target + "." + std::to_string(getpid()) + "-0.tmp"), "someone else's");
    EXPECT_EQ(Names(dir).size(), 3u) << "only the target beside the two leftovers";
}

TEST(ReplaceFileTest, AFailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    const fs::path dir = testsupport::CleanSlate();
    const fs::path target = dir / "folder";
    fs::create_directory(target);
    // A file cannot be renamed over a directory, which makes the last step fail after the new text
    // was written. The file inside shows whether the old content survived.
    std::ofstream(target / "inside") << "x";
    std::string why;
    EXPECT_FALSE(engine::ReplaceFile(target.string(), "text", why));
    EXPECT_NE(why.find("cannot replace"), std::string::npos) << why;
    // The folder being the only entry proves the temporary file was removed.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"folder"});
    EXPECT_EQ(ReadFile(target / "inside"), "x");
}

TEST(ReplaceFileTest, StoredSettingsAreWrittenThroughIt) {
    const fs::path dir = testsupport::CleanSlate();
    fs::create_directory(dir / "settings.json.tmp");  // blocked the old fixed temporary name
    engine::Settings::SetInt("sound", 0);
    // Reloading drops the values in memory, so the 0 must come from disk. The fallback of 1 below
    // differs from it and would reveal a write that failed.
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
}

TEST(ReplaceFileTest, TheReplacedHookHearsOfEveryReplacementThatHappenedAndOfNoOther) {
    const fs::path dir = testsupport::CleanSlate();
    std::vector<std::string> heard;
    engine::SetFileReplacedHook([&](const std::string& path) { heard.push_back(path); });
    const std::string target = (dir / "GameData.sav").string();
    fs::create_directory(dir / "blocked");
    std::string why;
    EXPECT_TRUE(engine::ReplaceFile(target, "one", why)) << why;
    // Here the rename fails, as the target is a directory; the next call fails because its parent
    // directory does not exist. Neither may reach the hook.
    EXPECT_FALSE(engine::ReplaceFile((dir / "blocked").string(), "two", why));
    EXPECT_FALSE(engine::ReplaceFile((dir / "absent" / "x").string(), "three", why));
    engine::Settings::SetInt("sound", 0);  // the stored settings reach it too
    // The hook refers to the local list, so it is taken out before the test ends. The replacement
    // after it succeeds but must go unheard.
    engine::SetFileReplacedHook(nullptr);
    EXPECT_TRUE(engine::ReplaceFile(target, "four", why)) << why;
    // One entry for the first replacement and one for the settings; the two failures and the last
    // call add none.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], target);
    // Only the folder of the settings file is checked, which leaves its name free to change.
    EXPECT_EQ(fs::path(heard[1]).parent_path(), dir) << heard[1];
}
