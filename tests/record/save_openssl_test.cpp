// The game's own save of a brand-new record, decrypted by the openssl command line: the JSON
// member for member.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "flow/GameController.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/record/RecordTestSupport.h"
#include "tests/support/CleanSlate.h"

namespace {
// Follows a save from the running game's objects to an outside program: the test fills the
// RecordManager's record, saves it, waits for the write to finish, then has openssl decrypt the
// file and examines the text. The time zone and the clean directory are set before the record is
// first used here, as the login time and the file location are checked later. A command that can't
// be started yields an empty string, which the JSON parse then rejects.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    return out;
}
}  // namespace

TEST(SaveOpenssl, NewRecordAfterTheFirstRunUnlocksDecryptsWithAStandardTool) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
    // POSIX zone strings count westward, so "CST-8" is eight hours ahead of UTC, matching the
    // +08:00 expected at the end.
    recordtest::InZone zone("CST-8");
    const std::string dir = testsupport::CleanSlate();
    auto db = recordtest::SmallDatabase();
    GameController::setLevelDatabase(db);
    // The record manager's unlocks and save, then the game controller's part of the first run.
    RecordData& r = RecordManager::RecordData();
    r.UnlockCap(db->Caps[0].Name);
    r.SetSelectCapName(db->Caps[0].Name);
    // One flag for each cash rule; the four false values expected below follow from the database's
    // rules.
    r.GetRMB.assign(db->cashRules.size(), false);
    RecordManager::Save();
    RecordManager::WaitForPendingSaves();  // openssl reads the file, not our reader

    std::string hex;
    // Read as unsigned char, since a negative char would be widened and print as more than two
    // digits. 'Q' becomes "51", and 32 bytes give the 64 digits of a 256-bit key.
    for (unsigned char c : IOHelper::KEY) {
        char b[3];
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    // -K takes the raw key, so no password derivation or salt is involved, and ECB needs no IV. -A
    // makes openssl accept the Base64 as one long line.
    const std::string text =
        RunCommand("openssl enc -d -aes-256-ecb -K " + hex + " -base64 -A -in '" + dir + "/Save/GameData.sav'");
    // ordered_json keeps members in file order, where plain json would sort them and defeat the
    // order check. The final false turns exceptions off, so bad text comes back as a discarded
    // value and can be printed.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << text;
    EXPECT_EQ(text, IOHelper::SerializeObject(r)) << "one line, exactly the record's JSON";

    const std::vector<std::string> order = {
        "MaxCurLevelIndex", "totalADNum", "nowWalletContentIndex", "GetRMB", "bottleFull", "colorWrong", "year",
        "month", "day", "hour", "minute", "lastLoginDay", "RedEnvelopeInterval", "RatePageClicked", "LeftTime",
        "SpeedUpScale", "loginDayNum", "GETRewardTimes", "NormalChallengeIndex", "NormalChallengeClicked",
        "offLineTime", "PrivacyAgree", "isFirstLoginBindWx", "skipLevelCount", "CurLevelIndex", "CoinCount",
        "UndoTimes", "BottleAmount", "SelectedBottleName", "UnlockedBottleNames", "SelectedBgName", "UnlockBgNames",
        "SelectCapName", "UnlockedCapNames", "CashPool", "SkipRedEnvelopeCount", "NormalChallengeRewardGet"};
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
    // Comparing whole lists catches a member that is missing, added, renamed or moved.
    EXPECT_EQ(names, order);

    EXPECT_EQ(json["UndoTimes"], 5);
    EXPECT_EQ(json["SpeedUpScale"], 1);
    EXPECT_EQ(json["loginDayNum"], 1);
    EXPECT_EQ(json["RedEnvelopeInterval"], 2);
    EXPECT_EQ(json["GetRMB"], nlohmann::ordered_json::parse("[false,false,false,false]"));
    for (const char* key : {"SelectedBgName", "SelectedBottleName", "SelectCapName"}) EXPECT_TRUE(json[key].is_string());
    EXPECT_EQ(json["UnlockBgNames"], nlohmann::ordered_json::parse(R"(["bg0"])"));
    EXPECT_EQ(json["UnlockedBottleNames"], nlohmann::ordered_json::parse(R"(["skin0"])"));
    EXPECT_EQ(json["UnlockedCapNames"], nlohmann::ordered_json::parse(R"(["cap0"])"));
    for (const char* key : {"MaxCurLevelIndex", "totalADNum", "CoinCount", "BottleAmount", "offLineTime", "year"})
        EXPECT_EQ(json[key], 0) << key;
    for (const char* key : {"RatePageClicked", "PrivacyAgree", "isFirstLoginBindWx", "NormalChallengeClicked"})
        EXPECT_EQ(json[key], false) << key;
    // Looked up in the raw text because the JSON library compares numbers by value: 0 and 0.0
    // would be equal there, though the file must keep the decimal form.
    EXPECT_NE(text.find(R"("LeftTime":0.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("CashPool":0.0,)"), std::string::npos);
    EXPECT_EQ(json["NormalChallengeRewardGet"], nlohmann::ordered_json::object());
    // Local time now, in the canonical ISO 8601 form with the zone's offset.
    const std::string login = json["lastLoginDay"].get<std::string>();
    std::string error;
    auto when = DateTime::ParseIso8601(login, error);
    ASSERT_TRUE(when) << login << ": " << error;
    // Formatting the parsed time must give the same string, so the file holds the canonical form
    // and not just a readable one.
    EXPECT_EQ(when->ToIso8601(), login);
    EXPECT_TRUE(login.ends_with("+08:00")) << login;
    // Ticks are compared in UTC, so the offset plays no part; a minute is allowed for the save and
    // the openssl run.
    EXPECT_LT(DateTime::Now().utcTicks() - when->utcTicks(), 60 * DateTime::kTicksPerSecond);
}
