// The save file: AES-256-ECB + PKCS#7 + Base64 around the record's JSON, and the damaged files
// that must fall back to a fresh record.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "record/IOHelper.h"
#include "tests/support/CleanSlate.h"

namespace fs = std::filesystem;

namespace {
// Checks IOHelper at two levels: SetData and GetData against a real GameData.sav, and
// RijndaelEncrypt and RijndaelDecrypt on strings in memory. The fixture works out the path before
// each test, and the two raw file helpers go round IOHelper so that a test can look at or plant
// exact bytes. A refused file has to give an empty optional and a filled error string. The last
// two tests work at process level, one by lowering the file size limit and one by forking writers,
// so they need POSIX.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The stream is a temporary, flushed and closed at the end of the statement, so a GetData on the
// next line sees every byte. Truncation matters because the damaged cases reuse one path with
// contents of different lengths.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::CleanSlate();
        path = dir + "/GameData.sav";
    }
    std::string dir, path;
};

TEST_F(SaveFileTest, KeyIsThirtyTwoAsciiCharacters) {
    ASSERT_EQ(IOHelper::KEY.size(), 32u);
    // The range is space to '~'. Where char is signed, a byte above 0x7f is negative and fails the
    // first comparison; where it is unsigned, it fails the second.
    for (char c : IOHelper::KEY) EXPECT_TRUE(c >= 0x20 && c < 0x7f);
}

TEST_F(SaveFileTest, WrittenFileIsOneLineOfBase64AndReadsBack) {
    RecordData r;
    r.SetCoinCount(321);
    r.UnlockBg("背景");
    std::string error;
    ASSERT_TRUE(IOHelper::SetData(path, r, &error)) << error;
    const std::string text = ReadFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "no BOM, no line break";
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed away";

    auto back = IOHelper::GetData(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->CoinCount(), 321);
    // A name outside ASCII has to survive the JSON, the cipher and the Base64 unchanged.
    EXPECT_EQ(back->UnlockBgNames(), std::vector<std::string>{"背景"});
    auto json = IOHelper::GetJsonText(path, &error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(*json, IOHelper::SerializeObject(r));
}

TEST_F(SaveFileTest, CipherIsAes256EcbWithPkcs7Padding) {
    // The FIPS-197 AES-256 example key and block, Base64-encoded the standard way.
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
    // The length is given because the literal starts with a zero byte; without it the string would
    // be empty.
    const std::string block("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    // 16 bytes of text and 16 of padding make 32, which Base64 writes as 11 groups of 4, hence the
    // 44 characters expected.
    std::string base64 = IOHelper::RijndaelEncrypt(std::string(block.data(), 16), key);
    // First block is the known cipher text 8ea2b7ca516745bfeafc49904b496089; a full block of
    // padding follows.
    ASSERT_EQ(base64.size(), 44u);
    // Only 21 characters are compared: they carry 126 of the first block's 128 bits. The 22nd
    // mixes the last two bits with the start of the padding block.
    EXPECT_EQ(base64.substr(0, 21), "jqK3ylFnRb/q/EmQS0lgi");
    auto plain = IOHelper::RijndaelDecrypt(base64, key);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, std::string(block.data(), 16));
    // Equal plaintext blocks give equal cipher blocks: no chaining. Six blocks, so that each
    // half (48 bytes) is exactly 64 Base64 characters.
    std::string six;
    for (int i = 0; i < 6; ++i) six += std::string(block.data(), 16);
    // The padding block starts at character 128, so it lies outside both halves compared.
    std::string ecb = IOHelper::RijndaelEncrypt(six, key);
    EXPECT_EQ(ecb.substr(0, 64), ecb.substr(64, 64));
}

TEST_F(SaveFileTest, DamagedFilesAreRefusedWithAReason) {
    RecordData r;
    const std::string good = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), IOHelper::KEY);
    std::string otherKey = IOHelper::KEY;
    // Only one character changes, so the key keeps its length and the refusal can't come from the
    // key size. The choice of two letters guarantees a difference even if the key already starts
    // with 'x'.
    otherKey[0] = otherKey[0] == 'x' ? 'y' : 'x';
    std::string badPadding = good;
    // Changing a character of the last block scrambles the padding it decrypts to.
    badPadding[badPadding.size() - 6] = badPadding[badPadding.size() - 6] == 'A' ? 'B' : 'A';

    // Each case is built to get past the earlier checks. "@@@@" replaces four characters, so the
    // length stays a multiple of 4 and the alphabet is at fault. 24 characters are sound Base64
    // but decode to 18 bytes, not whole blocks. The malformed JSON, the array, the wrong type and
    // the bad UTF-8 are encrypted with the right key, so they decrypt and must be refused when the
    // text is turned into a record.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"not Base64", "@@@@" + good.substr(4)},
        {"Base64 cut short", good.substr(0, good.size() - 3)},
        {"padding in the middle", good.substr(0, 8) + "=" + good.substr(9)},
        {"a different key", IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), otherKey)},
        {"bad padding", badPadding},
        {"truncated to whole quads", good.substr(0, 24)},
        {"malformed JSON", IOHelper::RijndaelEncrypt(R"({"CoinCount":5,)", IOHelper::KEY)},
        {"JSON that is no record", IOHelper::RijndaelEncrypt("[1,2,3]", IOHelper::KEY)},
        {"a member of the wrong type", IOHelper::RijndaelEncrypt(R"({"CoinCount":"many"})", IOHelper::KEY)},
        {"plain text that is not UTF-8", IOHelper::RijndaelEncrypt("{\"SelectedBgName\":\"\xff\xfe\"}", IOHelper::KEY)},
        {"unencrypted JSON", IOHelper::SerializeObject(r)},
    };
    for (const auto& [what, bytes] : cases) {
        WriteFile(path, bytes);
        // Declared inside the loop so that a message from the previous case can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(IOHelper::GetData(path, &error).has_value()) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    EXPECT_FALSE(IOHelper::GetData(dir + "/missing.sav", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(SaveFileTest, ByteOrderMarkAndLineBreaksAreTolerated) {
    RecordData r;
    r.SetCoinCount(9);
    std::string base64 = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(r), IOHelper::KEY);
    // RijndaelDecrypt refuses text that starts with these three bytes, so this test has to go
    // through GetData, which skips them.
    std::string wrapped = "\xEF\xBB\xBF";
    for (size_t i = 0; i < base64.size(); i += 64) wrapped += base64.substr(i, 64) + "\r\n";
    WriteFile(path, wrapped);
    std::string error;
    auto back = IOHelper::GetData(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->CoinCount(), 9);
}

TEST_F(SaveFileTest, FailedWriteLeavesThePreviousFileAndSaysWhy) {
    RecordData r;
    r.SetCoinCount(1);
    ASSERT_TRUE(IOHelper::SetData(path, r));
    const std::string before = ReadFile(path);
    // A file size limit makes the write fail half-way, as a full disk does (root included).
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ kills the process. Ignored, it lets the write return an error that
    // SetData can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. 16 bytes is
    // less than the Base64 of any record's JSON.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    r.SetCoinCount(2);
    std::string error;
    // The result is kept and the limit put back before anything is checked, since the test's own
    // output to a file would run into the same limit.
    const bool written = IOHelper::SetData(path, r, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), before);
    // extension() gives only the last suffix, so a leftover GameData.sav.tmp shows as ".tmp" and
    // fails.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".sav") << "a temporary file was left: " << entry.path();
    EXPECT_FALSE(IOHelper::SetData(dir + "/no/such/folder/GameData.sav", r, &error));
}

// Two games on one data folder save at the same time: every write has its own temporary file, so
// the save is always one whole record of one of them, and no temporary file is left behind.
TEST_F(SaveFileTest, ConcurrentWritersNeverMixTheirFiles) {
    constexpr int kWriters = 4;
    constexpr int kWrites = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child has its own copy of memory and reports only through its exit status. _exit
        // keeps it from running the parent's exit handlers or flushing output buffers inherited
        // from it.
        if (child == 0) {
            RecordData r;
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                // The coin count names both writer and write: writer 2's last one stores 2059,
                // read back below as 2059 / 1000 = 2 and 2059 % 1000 = 59. This needs kWrites to
                // stay at or below 1000.
                r.SetCoinCount(w * 1000 + i);
                // Records of different sizes, so a shared temporary file would show as a mix.
                r.UnlockBottle("skin-of-writer-" + std::to_string(w) + "-" + std::string(static_cast<size_t>(w * 40), 'x') +
                               std::to_string(i));
                // SetData stands on the left of && so that a writer goes on saving after a failed
                // write.
                ok = IOHelper::SetData(path, r) && ok;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    // All writers must have ended before the file is read, or the record found might not be a
    // final one.
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
    }
    std::string error;
    auto loaded = IOHelper::GetData(path, &error);
    ASSERT_TRUE(loaded) << error;
    const int writer = loaded->CoinCount() / 1000;
    // Each writer's write 59 comes after its others, so whichever file lands last overall is some
    // writer's write 59.
    EXPECT_EQ(loaded->CoinCount() % 1000, kWrites - 1) << "the last write of one writer";
    EXPECT_EQ(loaded->UnlockedBottleNames().size(), static_cast<size_t>(kWrites));
    // rfind with position 0 tests for a prefix. The first bottle name must belong to the writer
    // that the coin count names, which a mixed file would break.
    EXPECT_EQ(loaded->UnlockedBottleNames().front().rfind("skin-of-writer-" + std::to_string(writer) + "-", 0), 0u);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "GameData.sav") << "left behind: " << entry.path();
}
