// Parsing of the withdrawal server's replies and their log texts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/ParseReply.h"
#include "platform/desktop/PCHandlerReplies.h"
#include "platform/records/ServerRecordJson.h"
#include "tests/support/CleanSlate.h"

using namespace Quorlen::Tools;

TEST(ServerRecords, CannedRepliesParseToTheirFigures) {
    auto player = ParsePlayerData(PCHandlerReplies::kPlayerData);
    ASSERT_TRUE(player) << player.error;
    EXPECT_EQ(player->ec, 0);
    EXPECT_EQ(player->data.videonum, 10);
    EXPECT_EQ(player->data.totalcash, 1.0f);
    EXPECT_EQ(player->data.maxlevel, 2);

    auto config = ParseWithdrawConfig(PCHandlerReplies::kWithdrawConfig);
    ASSERT_TRUE(config) << config.error;
    ASSERT_EQ(config->withdrawConfig.size(), 4u);
    const WithdrawConfigItem expected[] = {{1, 30, 1, 3, 5}, {2, 30, 1, 14, 10}, {3, 30, 1, 14, 10}, {4, 30, 1, 14, 10}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(config->withdrawConfig[i], expected[i]) << "tier " << i;

    // The extra "degree" key of a record item is dropped without complaint.
    auto record = ParseWithdrawRecord(PCHandlerReplies::kWithdrawRecord);
    ASSERT_TRUE(record) << record.error;
    ASSERT_EQ(record->data.size(), 1u);
    EXPECT_EQ(record->data[0], (WithdrawRecordDItem{"2021-07-26 15:27:15", 0.3, 4, "cash"}));

    auto status = ParseWithdrawStatus(PCHandlerReplies::kWithdraw);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(*status, (WithdrawStatus{0, 0, 9.7, 2}));
}

TEST(ServerRecords, MissingKeysStayZeroAndUnknownKeysAreIgnored) {
    auto player = ParsePlayerData(R"({"extra":[1,2],"data":{"videonum":7}})");
    ASSERT_TRUE(player) << player.error;
    EXPECT_EQ(player->ec, 0);
    EXPECT_EQ(player->data.videonum, 7);
    EXPECT_EQ(player->data.totalcash, 0.0f);

    auto status = ParseWithdrawStatus(R"({"ec":-7})");
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(status->ec, -7);
    EXPECT_EQ(status->orderid, 0);

    // Null containers count as absent; a whole number written with a point is still that number.
    auto config = ParseWithdrawConfig(R"({"ec":3.0,"withdrawConfig":null})");
    ASSERT_TRUE(config) << config.error;
    EXPECT_EQ(config->ec, 3);
    EXPECT_TRUE(config->withdrawConfig.empty());
}

TEST(ServerRecords, MalformedRepliesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::function<bool(std::string&)> parse;
        const char* mention;  // part of the reason
    };
    auto player = [](const char* text) {
        return [text](std::string& e) {
            auto r = ParsePlayerData(text);
            e = r.error;
            return r.ok();
        };
    };
    auto config = [](const char* text) {
        return [text](std::string& e) {
            auto r = ParseWithdrawConfig(text);
            e = r.error;
            return r.ok();
        };
    };
    auto record = [](const char* text) {
        return [text](std::string& e) {
            auto r = ParseWithdrawRecord(text);
            e = r.error;
            return r.ok();
        };
    };
    auto status = [](const char* text) {
        return [text](std::string& e) {
            auto r = ParseWithdrawStatus(text);
            e = r.error;
            return r.ok();
        };
    };
    const Case cases[] = {
        {"not JSON", player("{\"ec\":0,"), "not valid JSON"},
        {"empty text", status(""), "not valid JSON"},
        {"an array at the top", status("[0]"), "should be an object"},
        {"ec as a string", status(R"({"ec":"0"})"), "\"ec\""},
        {"ec as null", status(R"({"ec":null})"), "\"ec\""},
        {"ec with a fraction", status(R"({"ec":0.5})"), "\"ec\""},
        {"ec beyond 32 bits", status(R"({"ec":4294967296})"), "range"},
        {"data as an array", player(R"({"ec":0,"data":[1]})"), "\"data\""},
        {"totalcash as a string", player(R"({"data":{"totalcash":"1"}})"), "\"totalcash\""},
        {"totalcash beyond a float", player(R"({"data":{"totalcash":1e300}})"), "\"totalcash\""},
        {"tiers not an array", config(R"({"withdrawConfig":{}})"), "\"withdrawConfig\""},
        {"a tier that is no object", config(R"({"withdrawConfig":[3]})"), "entry"},
        {"a tier with a bad number", config(R"({"withdrawConfig":[{"cash":true}]})"), "\"cash\""},
        {"insertTime as a number", record(R"({"data":[{"insertTime":5}]})"), "\"insertTime\""},
        {"status as a float", status(R"({"status":-1.5})"), "\"status\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.parse(error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ServerRecords, TextFormsForTheLog) {
    // The uneven runs of spaces belong to the format and are compared exactly.
    EXPECT_EQ((WithdrawConfigItem{1, 30, 1, 3, 5}).ToString(),
              "degree: 1  cash:  30   logindaylimit: 1  videonumlimit: 3    levellimit: 5");
    EXPECT_EQ((WithdrawRecordDItem{"2021-07-26 15:27:15", 0.3, 4, "cash"}).ToString(), "2021-07-26 15:27:15  0.3 4 cash");
    // The amount is a floating-point number, yet a whole value is written without a decimal point:
    // 12, not 12.0.
    EXPECT_EQ((WithdrawRecordDItem{"t", 12, -1, "cash"}).ToString(), "t  12 -1 cash");
    EXPECT_EQ((WithdrawConfigItem{-2, 0, 0, 0, -1}).ToString(),
              "degree: -2  cash:  0   logindaylimit: 0  videonumlimit: 0    levellimit: -1");
}

TEST(ServerRecords, ARefusedReplyIsLoggedWithItsReason) {
    testsupport::CleanSlate();
    std::vector<std::string> errors;
    engine::Log::Subscribe([&](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    // The label is only text placed in the log entry. The parser goes in as a function pointer, so
    // the same wrapper serves any record type.
    auto status = ParseReply<WithdrawStatus>("AndroidHandler OnWithdrawSuccess", R"({"ec":"0"})", &ParseWithdrawStatus);
    EXPECT_FALSE(status.has_value());
    // One refusal must give one entry, which has to hold both the label and the parser's reason.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AndroidHandler OnWithdrawSuccess"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"ec\""), std::string::npos) << errors[0];
    EXPECT_TRUE(ParseReply<WithdrawStatus>("x", PCHandlerReplies::kWithdraw, &ParseWithdrawStatus).has_value());
    // The count stays at 1 because the good reply just parsed logs no error.
    EXPECT_EQ(errors.size(), 1u);
}
