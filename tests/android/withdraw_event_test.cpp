// A withdrawal reply: its "tixian" analytics event (sent before the caller hears back) and the
// caller's answer.
#include <gtest/gtest.h>

#include "tests/android/AndroidHandlersFixture.h"

namespace androidtest {
namespace {

using namespace Quorlen::Tools;

// Makes a withdrawal, feeds a reply to OnWithdrawSuccess and compares the analytics calls that
// reach the host. In the reply, ec decides whether an event is sent at all, and status decides its
// result and reason. The event's id and amount come from the request, as the reply holds neither.
// Most tests call TakeHostCalls between request and reply, so that the Withdraw call itself does
// not mix with the calls under test.
std::string StatusReply(int ec, int status) {
    return R"({"ec":)" + std::to_string(ec) + R"(,"status":)" + std::to_string(status) + R"(,"totalcash":9.7,"orderid":2})";
}

std::string Tixian(const std::string& id, const std::string& amount, const std::string& result, const std::string& reason) {
    // The event is compared as text. dump() writes nlohmann::json's keys in sorted order, so the
    // order they are listed in here does not matter.
    return nlohmann::json{{"withdraw_id", id}, {"withdraw_amount", amount}, {"withdraw_result", result}, {"failed_reason", reason}}
        .dump();
}

TEST_F(AndroidHandlersTest, TooFewVideosSendsTheEventThenAnswersTrue) {
    std::vector<Expected> hostBeforeAnswer;
    std::optional<WithdrawStatus> status;
    bool success = false;
    // success means that the reply could be read, not that money was paid: it is true here
    // although the status is -3.
    android->Withdraw(2, 0.3f, [&](bool ok, const std::optional<WithdrawStatus>& s) {
        success = ok;
        status = s;
        // Taken inside the callback, so it holds only what the host had received by then. An event
        // sent after the answer would be missing from it.
        hostBeforeAnswer = AsExpected(TakeHostCalls());
    });
    HostCallback("AndroidHandler", "OnWithdrawSuccess", R"({"ec":0,"status":-3,"totalcash":9.7,"orderid":2})");
    EXPECT_TRUE(success);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->status, -3);
    // The host is given only the id, "2"; the amount 0.3 appears just in the event, so the handler
    // has to remember it from the request.
    EXPECT_EQ(hostBeforeAnswer, (std::vector<Expected>{{"Withdraw", {"2"}},
                                                       {"TASDKTrack", {"tixian", Tixian("2", "0.3", "0", "观看视频次数不够")}}}));
}

TEST_F(AndroidHandlersTest, EachOutcomeHasItsResultAndReason) {
    struct Case {
        int status;
        std::vector<Expected> host;
    };
    // Only status 0 gives result "1", and only there is the amount added to the running total,
    // ahead of the event. Statuses -4, -6 and 7 still send an event, with an empty reason.
    const std::vector<Case> cases = {
        {0, {{"TASDKUserAddValue", {"total_withdraw_amount", "0.3"}}, {"TASDKTrack", {"tixian", Tixian("1", "0.3", "1", "提现成功")}}}},
        {-1, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "每个档位只能提现一次,此档位已提现")}}}},
        {-2, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "连续登录天数不够")}}}},
        {-3, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "观看视频次数不够")}}}},
        {-4, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "")}}}},
        {-5, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "余额不足")}}}},
        {-6, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "")}}}},
        {7, {{"TASDKTrack", {"tixian", Tixian("1", "0.3", "0", "")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        int answers = 0;
        // Adds 1 for a true answer and 100 for a false one, so a final 1 means exactly one answer
        // and a true one; two true answers would give 2.
        android->Withdraw(1, 0.3f, [&](bool ok, const std::optional<WithdrawStatus>&) { answers += ok ? 1 : 100; });
        TakeHostCalls();
        HostCallback("AndroidHandler", "OnWithdrawSuccess", StatusReply(0, c.status));
        EXPECT_EQ(AsExpected(TakeHostCalls()), c.host);
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(AndroidHandlersTest, AnErrorCodeSendsNoEventButStillAnswersTrue) {
    std::optional<WithdrawStatus> status;
    int answers = 0;
    android->Withdraw(3, 0.5f, [&](bool ok, const std::optional<WithdrawStatus>& s) {
        answers += ok ? 1 : 100;
        status = s;
    });
    TakeHostCalls();
    // Status 0 with an ec of 0 would count as a paid withdrawal, so the missing event shows that
    // ec is looked at first.
    HostCallback("AndroidHandler", "OnWithdrawSuccess", StatusReply(-1, 0));
    EXPECT_TRUE(TakeHostCalls().empty());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status->ec, -1);
}

TEST_F(AndroidHandlersTest, AReplyNobodyWaitsForStillSendsTheEvent) {
    // There is no callback to call, yet the id and amount must still be kept for the event, which
    // carries "4" and "1.5".
    android->Withdraw(4, 1.5f, nullptr);
    TakeHostCalls();
    HostCallback("AndroidHandler", "OnWithdrawSuccess", StatusReply(0, -5));
    EXPECT_EQ(AsExpected(TakeHostCalls()),
              (std::vector<Expected>{{"TASDKTrack", {"tixian", Tixian("4", "1.5", "0", "余额不足")}}}));
}

TEST_F(AndroidHandlersTest, ABrokenWithdrawReplySendsNothingAndAnswersFalse) {
    int answers = 0;
    // The condition is the whole of !ok && !s, so 1 is added only when the answer is false and
    // also comes without a record.
    android->Withdraw(2, 0.3f, [&](bool ok, const std::optional<WithdrawStatus>& s) { answers += !ok && !s ? 1 : 100; });
    TakeHostCalls();
    // The JSON stops after the comma, so even the ec of 0 that it does contain must not lead to an
    // event.
    HostCallback("AndroidHandler", "OnWithdrawSuccess", "{\"ec\":0,");
    EXPECT_TRUE(TakeHostCalls().empty());
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace androidtest
