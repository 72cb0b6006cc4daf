// The save file's bytes as the OpenSSL build wrote and read them, recorded from that build: the
// cipher text of known texts, the shapes of Base64 it took, and what it refused with which reason.
// Whatever library does the AES and Base64, players' saves must read and write the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "record/IOHelper.h"

namespace {

// The build's default key, named here so that the tables hold whatever the build is set to.
const std::string kKey = "Quorlen-WaterSort-Save-Key-v1-32";
const std::string kBadPadding = "decryption failed: bad padding (a different key, or a damaged file)";
const std::string kNotQuads = "the Base64 text has a length that is not a multiple of 4";

std::string Blocks(const std::string& text) { return "the cipher text is " + text + " bytes, not whole AES blocks (truncated?)"; }
std::string NotBase64(int at) { return "the text is not Base64 (character " + std::to_string(at) + ")"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kJson =
    "{\"MaxCurLevelIndex\":3,\"lastLoginDay\":\"2021-07-26T15:27:15.5+08:00\",\"CashPool\":0.35,\"SelectedBgName\":"
    "\"\xe8\x83\x8c\xe6\x99\xaf\"}";
// Cipher texts of one block each (16 and 15 bytes of 'a' plus padding), for the decoder's cases.
const std::string k15 = "rWIFid5h7w6hOMdDt/Tz0w==";
const std::string k16 = "Noeu+K4VzeAVld9ffYwIsHlOLDlIJKH4Wg3qAy12rvg=";

}  // namespace

TEST(SaveCipherFormat, EncryptsAsTheOpensslBuildDid) {
    // Lengths around the block size: PKCS#7 adds a whole block to a full one; ECB repeats the
    // first block for texts that begin alike.
    const std::pair<std::string, std::string> cases[] = {
        {"", "eU4sOUgkofhaDeoDLXau+A=="},
        {"{", "GUPdw5JQ8IuDhJF3X8yVUg=="},
        {std::string(15, 'a'), k15},
        {std::string(16, 'a'), k16},
        {std::string(17, 'a'), "Noeu+K4VzeAVld9ffYwIsDZnTxO3UUEVInr2QK16PcU="},
        {std::string(31, 'b'), "Gg5OXHSaHteAtCqlVXpPoRaicWwTWGXeFrJfuoerFxw="},
        {std::string(32, 'b'), "Gg5OXHSaHteAtCqlVXpPoRoOTlx0mh7XgLQqpVV6T6F5Tiw5SCSh+FoN6gMtdq74"},
        {std::string(33, 'b'), "Gg5OXHSaHteAtCqlVXpPoRoOTlx0mh7XgLQqpVV6T6Fte3Bc5DACXgeqcVyBjNmv"},
        {kJson,
         "veOvtLDyupwFQfnHcdM+d42VNJ014gEtzFBB7JNSNyZ5roKp6/WjratLBIMFpoXPv2WMPotStKAZ0nZY4zZIO6kDxsShWcXuDkXzQ3efu52V"
         "la69V7rmWRCHGFrc5geWNONuxR3cCttzJasjqYGbGQ=="},
    };
    for (const auto& [plain, base64] : cases) {
        EXPECT_EQ(IOHelper::RijndaelEncrypt(plain, kKey), base64) << plain.size() << " bytes";
        std::string error;
        auto back = IOHelper::RijndaelDecrypt(base64, kKey, &error);
        ASSERT_TRUE(back) << plain.size() << " bytes: " << error;
        EXPECT_EQ(*back, plain);
    }
}

TEST(SaveCipherFormat, ReadsWhatTheOpensslBuildRead) {
    const std::pair<std::string, std::string> cases[] = {
        // Spaces, tabs and line breaks anywhere.
        {" " + k15, std::string(15, 'a')},
        {k15 + "\n\n", std::string(15, 'a')},
        {k15.substr(0, 4) + "\n" + k15.substr(4) + "\r\n", std::string(15, 'a')},
        {k15.substr(0, 10) + "\t " + k15.substr(10), std::string(15, 'a')},
        // Bits of the last character that the '=' padding leaves over are not looked at.
        {"rWIFid5h7w6hOMdDt/Tz0x==", std::string(15, 'a')},
        {"rWIFid5h7w6hOMdDt/Tz0/==", std::string(15, 'a')},
        {"Noeu+K4VzeAVld9ffYwIsHlOLDlIJKH4Wg3qAy12rvh=", std::string(16, 'a')},
        {"Noeu+K4VzeAVld9ffYwIsHlOLDlIJKH4Wg3qAy12rvj=", std::string(16, 'a')},
        // One block that decrypts to 13 bytes and three of padding, and one that is all padding.
        {"hyZsPmONpZQKwFU6FzXXgw==", std::string(13, 'a')},
        {"eU4sOUgkofhaDeoDLXau+A==", ""},
    };
    for (const auto& [text, plain] : cases) {
        std::string error;
        auto back = IOHelper::RijndaelDecrypt(text, kKey, &error);
        ASSERT_TRUE(back) << text << ": " << error;
        EXPECT_EQ(*back, plain) << text;
    }
}

TEST(SaveCipherFormat, RefusesWhatTheOpensslBuildRefusedForTheSameReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "the file is empty"},
        {"\r\n ", "the file is empty"},
        {k15 + "\v", kNotQuads},
        {"\xef\xbb\xbf" + k15, kNotQuads},  // a byte order mark is the file reader's to skip
        {k15.substr(0, 23), kNotQuads},
        {k15 + "===", kNotQuads},
        {k15 + "====", NotBase64(22)},
        {k15.substr(0, 8) + "=" + k15.substr(9), NotBase64(8)},
        {"=" + k15.substr(1), NotBase64(0)},
        {"A===", NotBase64(1)},
        {k15.substr(0, 4) + "-" + k15.substr(5), NotBase64(4)},  // the URL alphabet is not taken
        {k15.substr(0, 4) + "_" + k15.substr(5), NotBase64(4)},
        {k15.substr(0, 4) + "\x80" + k15.substr(5), NotBase64(4)},
        {k16 + k15, NotBase64(43)},  // two files run together
        {k15 + "AAAA", NotBase64(22)},
        {"AA==", Blocks("1")},
        {"AAAA", Blocks("3")},
        {k15.substr(0, 20), Blocks("15")},
        {std::string(24, 'A'), Blocks("18")},
        {"Gg5OXHSaHteAtCqlVXpPoRoOTlx0mh7XgLQqpVV6T6F5", Blocks("33")},
        // Single blocks that decrypt to a last byte of 0, of 17, of 2 after a 1, of 3 after a 2,
        // of 16 after a 17, and to sixteen letters.
        {"mIWAnimDVqMVJiPdMAXarA==", kBadPadding},
        {"5qMmB+eJLBjCV38trSCeWQ==", kBadPadding},
        {"gZTVQEhrf9F9FWOa1o/VPQ==", kBadPadding},
        {"/Jo+lkQ6H+fuE3DkJGhEBg==", kBadPadding},
        {"8y2Tk32usrkwsvlMeAmW1g==", kBadPadding},
        {"Noeu+K4VzeAVld9ffYwIsA==", kBadPadding},
        // A changed last character that changes the padding, and another key's file.
        {"rWIFid5h7w6hOMdDt/Tz0B==", kBadPadding},
        {"NDJT5s3Fy4NFi6aOpH4img==", kBadPadding},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(IOHelper::RijndaelDecrypt(text, kKey, &error).has_value()) << text;
        EXPECT_EQ(error, why) << text;
    }
    std::string error;
    EXPECT_FALSE(IOHelper::RijndaelDecrypt(k15, kKey.substr(1), &error));
    EXPECT_EQ(error, "the key is not 32 bytes");
}

TEST(SaveCipherFormat, SaveFileOfTheOpensslBuildLoadsAndIsWrittenAgainByteForByte) {
    // A headless autoplay of three levels, saved by the OpenSSL build under the default key.
    const std::string path = std::string(WATERSORT_TEST_FIXTURES) + "/GameData_openssl_build.sav";
    const std::string file = ReadFile(path);
    ASSERT_EQ(file.size(), 1112u) << path;
    std::string error;
    auto json = IOHelper::RijndaelDecrypt(file, kKey, &error);
    ASSERT_TRUE(json) << error;
    auto record = IOHelper::DeserializeObject(*json, &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->CurLevelIndex(), 3);
    EXPECT_EQ(record->CoinCount(), 1500);
    EXPECT_EQ(record->SelectedBgName(), "default");
    EXPECT_EQ(IOHelper::RijndaelEncrypt(*json, kKey), file);
    // Through the game's own reader, when the build keeps the default key.
    if (IOHelper::KEY == kKey) {
        auto loaded = IOHelper::GetData(path, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(IOHelper::SerializeObject(*loaded), *json);
    }
}
