// The host's replies to AndroidHandler's requests: each reaches the caller of its own kind once,
// a newer request replaces a waiting one, failures and broken replies answer success false.
#include <gtest/gtest.h>

#include "tests/android/AndroidHandlersFixture.h"

namespace androidtest {
namespace {

using namespace Quorlen::Tools;

// Plays the host against AndroidHandler: requests go out through android with an Answers callback,
// and HostCallback then names a handler method and gives it a payload. The JSON texts here are the
// successful payloads the tests reuse. Each Answers object records what its caller was told, so a
// test can tell a missing answer, a repeated one and one meant for somebody else apart. The size
// of got is checked before got[0] is read, so a missing answer fails the test instead of indexing
// an empty vector.
constexpr const char* kConfig =
    R"({"ec":0,"withdrawConfig":[{"degree":1,"cash":30,"logindaylimit":1,"videonumlimiit":3,"levellimit":5},)"
    R"({"degree":2,"cash":50,"logindaylimit":2,"videonumlimiit":14,"levellimit":10}]})";
constexpr const char* kRecord =
    R"({"ec":0,"data":[{"insertTime":"2021-07-26 15:27:15","cash":0.3,"status":4,"degree":1,"type":"cash"}]})";
constexpr const char* kPlayer = R"({"ec":0,"data":{"videonum":10,"totalcash":1.5,"maxlevel":2}})";

// What one caller was told.
template <typename Record>
struct Answers {
    // One entry per answer, in order of arrival. The optional is copied, so the record can still
    // be read after the callback has returned.
    std::vector<std::pair<bool, std::optional<Record>>> got;
    auto Callback() {
        // The lambda holds a pointer to this object, so an Answers must outlive any request that
        // can still call it.
        return [this](bool success, const std::optional<Record>& r) { got.emplace_back(success, r); };
    }
};

TEST_F(AndroidHandlersTest, ConfigAndRecordRepliesReachTheirOwnCallers) {
    Answers<WithdrawConfig> config;
    Answers<WithdrawRecord> record;
    android->GetWithdrawConfig(config.Callback());
    android->GetWithdrawRecord(record.Callback());
    // The replies come in the opposite order to the requests. A handler with one shared waiting
    // slot, or a plain queue of callers, would hand this record to the wrong one.
    HostCallback("AndroidHandler", "OnGetWithdrawRecordSuccess", kRecord);
    ASSERT_EQ(record.got.size(), 1u);
    EXPECT_TRUE(config.got.empty());  // still waiting, undisturbed
    EXPECT_TRUE(record.got[0].first);
    ASSERT_EQ(record.got[0].second->data.size(), 1u);
    // Built from kRecord's insertTime, cash, status and type, with two spaces after the time. The
    // degree is not part of the text.
    EXPECT_EQ(record.got[0].second->data[0].ToString(), "2021-07-26 15:27:15  0.3 4 cash");

    HostCallback("AndroidHandler", "OnGetWithdrawConfigSuccess", kConfig);
    ASSERT_EQ(config.got.size(), 1u);
    EXPECT_TRUE(config.got[0].first);
    ASSERT_EQ(config.got[0].second->withdrawConfig.size(), 2u);
    // Index 1 is the degree 2 entry of kConfig, so the array keeps the order in which the host
    // sent it.
    EXPECT_EQ(config.got[0].second->withdrawConfig[1].cash, 50);
    EXPECT_TRUE(Logged(std::string("info AndroidHandler OnGetWithdrawConfigSuccess info:") + kConfig));

    // Cleared: a second reply finds nobody waiting.
    HostCallback("AndroidHandler", "OnGetWithdrawConfigSuccess", kConfig);
    HostCallback("AndroidHandler", "OnGetWithdrawRecordSuccess", kRecord);
    EXPECT_EQ(config.got.size(), 1u);
    EXPECT_EQ(record.got.size(), 1u);
}

TEST_F(AndroidHandlersTest, OnlyTheLaterOfTwoPlayerDataRequestsIsAnswered) {
    Answers<PlayerData> first, second;
    android->GetPlayerData(first.Callback());
    android->GetPlayerData(second.Callback());
    // Replacing the waiting caller does not hold back the request itself: the host is asked both
    // times.
    EXPECT_EQ(MethodNames(TakeHostCalls()), (std::vector<std::string>{"GetPlayerData", "GetPlayerData"}));
    HostCallback("AndroidHandler", "OnGetPlayerDataSuccess", kPlayer);
    EXPECT_TRUE(first.got.empty());
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_TRUE(second.got[0].first);
    EXPECT_EQ(second.got[0].second->data.videonum, 10);
    EXPECT_FLOAT_EQ(second.got[0].second->data.totalcash, 1.5f);
}

TEST_F(AndroidHandlersTest, FailuresAndBrokenRepliesAnswerSuccessFalseWithNoRecord) {
    struct Case {
        const char* callback;
        const char* payload;
    };
    // The last three rows arrive on the success callback, which is not enough by itself: the
    // payload must also convert to a record. The third row is well-formed JSON with text where
    // videonum needs a number, so it gets past parsing and fails in the conversion.
    const std::vector<Case> cases = {
        {"OnGetPlayerDataFailed", "network down"},
        {"OnGetPlayerDataSuccess", "not json"},
        {"OnGetPlayerDataSuccess", R"({"ec":0,"data":{"videonum":"ten"}})"},
        {"OnGetPlayerDataSuccess", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callback) + " " + c.payload);
        Answers<PlayerData> caller;
        android->GetPlayerData(caller.Callback());
        HostCallback("AndroidHandler", c.callback, c.payload);
        ASSERT_EQ(caller.got.size(), 1u);
        EXPECT_FALSE(caller.got[0].first);
        EXPECT_FALSE(caller.got[0].second.has_value());
        // A failed reply also empties the waiting slot, so the next row starts with nobody left
        // over from this one.
        EXPECT_EQ(android->getPlayerDataCallback, nullptr);
    }
    // Every kind has its failure callback.
    Answers<WithdrawConfig> config;
    Answers<WithdrawRecord> record;
    Answers<WithdrawStatus> withdraw;
    android->GetWithdrawConfig(config.Callback());
    android->GetWithdrawRecord(record.Callback());
    android->Withdraw(1, 0.3f, withdraw.Callback());
    HostCallback("AndroidHandler", "OnGetWithdrawConfigFailed", "x");
    HostCallback("AndroidHandler", "OnGetWithdrawRecordFailed", "x");
    HostCallback("AndroidHandler", "OnWithdrawFailed", "x");
    // Each condition looks at the size first, so a kind that got no answer yields false instead of
    // reading an empty vector.
    for (bool answeredFalse : {config.got.size() == 1 && !config.got[0].first, record.got.size() == 1 && !record.got[0].first,
                               withdraw.got.size() == 1 && !withdraw.got[0].first})
        EXPECT_TRUE(answeredFalse);
}

TEST_F(AndroidHandlersTest, ACallerWhoAsksAgainFromItsCallbackStaysWaiting) {
    int answers = 0;
    // A std::function rather than auto, because the lambda has to name itself to ask again. It is
    // captured by reference and so must live until the last reply.
    std::function<void(bool, const std::optional<PlayerData>&)> again = [&](bool, const std::optional<PlayerData>&) {
        // Only the first answer asks again; the second ends the chain.
        if (++answers == 1) android->GetPlayerData(again);
    };
    android->GetPlayerData(again);
    HostCallback("AndroidHandler", "OnGetPlayerDataSuccess", kPlayer);
    // Answers the request made inside the first callback. A handler that emptied its slot after
    // calling back, instead of before, would wipe that new request and leave answers at 1.
    HostCallback("AndroidHandler", "OnGetPlayerDataSuccess", kPlayer);
    EXPECT_EQ(answers, 2);
}

TEST_F(AndroidHandlersTest, AReplySentInsideTheRequestArrivesAfterItReturns) {
    // A host may answer at once, from within the call or from another thread of its own.
    for (bool fromOtherThread : {false, true}) {
        SCOPED_TRACE(fromOtherThread ? "other thread" : "inside the call");
        // Set up before the request, since the host's receiving GetWithdrawRecord is what triggers
        // the reply.
        HostReplyOn("GetWithdrawRecord", "AndroidHandler", "OnGetWithdrawRecordSuccess", kRecord, fromOtherThread);
        Answers<WithdrawRecord> caller;
        android->GetWithdrawRecord(caller.Callback());
        // The caller is not re-entered while its own request is still running, even though the
        // host has been told to reply at once.
        EXPECT_TRUE(caller.got.empty());
        testsupport::StepFrames(1);
        ASSERT_EQ(caller.got.size(), 1u);
        EXPECT_TRUE(caller.got[0].first);
    }
}

}  // namespace
}  // namespace androidtest
