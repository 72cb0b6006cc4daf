// Files read whole must be regular files: what stands in their place is named, and nothing
// blocks (a FIFO with no writer) or reads without end (a device).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/RegularFile.h"
#include "tests/support/CleanSlate.h"

namespace fs = std::filesystem;

TEST(RegularFileTest, ReadsRegularFilesAndNamesWhatElseStandsThere) {
    const fs::path dir = testsupport::CleanSlate();
    const std::string file = (dir / "a.txt").string(), folder = (dir / "folder").string(),
                      fifo = (dir / "fifo").string(), link = (dir / "link").string();
    std::ofstream(file) << "twelve bytes";
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(file, link);
    struct Case {
        std::string path;
        const char* problem;  // empty: read
    };
    for (const Case& c : {Case{file, ""}, Case{link, ""}, Case{folder, "is a folder, not a file"},
                          Case{fifo, "is a FIFO, not a regular file"}, Case{"/dev/zero", "is a device, not a regular file"},
                          Case{(dir / "missing").string(), "cannot open"}}) {
        std::string out = "untouched", why;
        const bool read = engine::ReadRegularFile(c.path, out, why);
        EXPECT_EQ(read, *c.problem == '\0') << c.path << ": " << why;
        if (read) {
            EXPECT_EQ(out, "twelve bytes");
        } else {
            EXPECT_NE(why.find(c.path), std::string::npos) << why;
            EXPECT_NE(why.find(c.problem), std::string::npos) << why;
            EXPECT_EQ(out, "untouched");
        }
        // The quick look says the same, and nothing about a file that is not there.
        const std::string notRegular = engine::NotRegularFile(c.path);
        if (read || std::string(c.problem) == "cannot open") {
            EXPECT_EQ(notRegular, "") << c.path;
        } else {
            EXPECT_EQ(notRegular, c.path + " " + c.problem);
        }
    }
}

TEST(RegularFileTest, RefusesAFileLargerThanAskedForWithoutReadingIt) {
    const fs::path dir = testsupport::CleanSlate();
    const std::string file = (dir / "big").string();
    std::ofstream(file) << std::string(100, 'x');
    std::string out, why;
    EXPECT_FALSE(engine::ReadRegularFile(file, out, why, 99));
    EXPECT_NE(why.find("100 bytes, more than the 99"), std::string::npos) << why;
    EXPECT_TRUE(engine::ReadRegularFile(file, out, why, 100)) << why;
    EXPECT_EQ(out.size(), 100u);
}
