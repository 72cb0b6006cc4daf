// The save file's JSON form: exact text written, round trip, and the reading rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

#include "flow/GameController.h"
#include "flow/services/GameDefine.h"
#include "platform/AnalyticsManager.h"
#include "record/RecordJson.h"
#include "tests/support/FakeHandlers.h"
#include "tests/record/RecordTestSupport.h"
#include "tests/support/CleanSlate.h"

namespace {

// Compares the record's JSON with exact text, reads it back, and checks which deviations the
// reader accepts and which it refuses. Member order matters in both directions: loading calls the
// setters in the order of the text, so their events can see members read earlier, and writing
// calls getters that may change the record. Time texts depend on the local zone, which the fixture
// fixes.
DateTime At(const char* iso) {
    std::string error;
    auto t = DateTime::ParseIso8601(iso, error);
    EXPECT_TRUE(t) << error;
    return t.value_or(DateTime{});
}

// Reports a failed read as a test failure but still returns a new record, so the caller can go on
// without handling an empty result.
RecordData Read(const std::string& json) {
    auto r = ReadRecordJson(json);
    EXPECT_TRUE(r.ok()) << json << ": " << r.error;
    return r.value.value_or(RecordData{});
}

}  // namespace

class RecordJsonTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::CleanSlate(); }
    // POSIX zone strings count westward, so "CST-8" lies eight hours east of UTC and times are
    // written with +08:00. The zone holds for as long as the fixture lives.
    recordtest::InZone zone{"CST-8"};
};

TEST_F(RecordJsonTest, NewRecordAfterTheFirstRunUnlocksIsWrittenMemberForMember) {
    RecordData r;
    r.lastLoginDay = At("2021-07-26T15:27:15.5+08:00");
    r.UnlockBg("bg0");
    r.SetSelectedBgName("bg0");
    r.UnlockBottle("skin0");
    r.SetSelectedBottleName("skin0");
    r.UnlockCap("cap0");
    r.SetSelectCapName("cap0");
    r.GetRMB.assign(4, false);
    // The plain fields come first, then the members that have setters. MaxCurLevelIndex therefore
    // precedes CurLevelIndex, and on loading the level event carries the count from the file.
    EXPECT_EQ(WriteRecordJson(r),
              R"({"MaxCurLevelIndex":0,"totalADNum":0,"nowWalletContentIndex":0,"GetRMB":[false,false,false,false],)"
              R"("bottleFull":0,"colorWrong":0,"year":0,"month":0,"day":0,"hour":0,"minute":0,)"
              R"("lastLoginDay":"2021-07-26T15:27:15.5+08:00","RedEnvelopeInterval":2,"RatePageClicked":false,)"
              R"("LeftTime":0.0,"SpeedUpScale":1,"loginDayNum":1,"GETRewardTimes":0,"NormalChallengeIndex":0,)"
              R"("NormalChallengeClicked":false,"offLineTime":0,"PrivacyAgree":false,"isFirstLoginBindWx":false,)"
              R"("skipLevelCount":0,"CurLevelIndex":0,"CoinCount":0,"UndoTimes":5,"BottleAmount":0,)"
              R"("SelectedBottleName":"skin0","UnlockedBottleNames":["skin0"],"SelectedBgName":"bg0",)"
              R"("UnlockBgNames":["bg0"],"SelectCapName":"cap0","UnlockedCapNames":["cap0"],"CashPool":0.0,)"
              R"("SkipRedEnvelopeCount":0,"NormalChallengeRewardGet":{}})");
}

// A name that was never chosen must stay distinct from an empty list: the first is written as
// null, the second as [].
TEST_F(RecordJsonTest, AbsentNamesAreNullAndEmptyListsAreEmpty) {
    RecordData r;
    r.lastLoginDay = At("2021-07-26T15:27:15+08:00");
    std::string json = WriteRecordJson(r);
    EXPECT_NE(json.find(R"("SelectedBottleName":null,"UnlockedBottleNames":[],"SelectedBgName":null,)"
                        R"("UnlockBgNames":[],"SelectCapName":null,"UnlockedCapNames":[],)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("GetRMB":[],)"), std::string::npos);
    EXPECT_NE(json.find(R"("lastLoginDay":"2021-07-26T15:27:15+08:00")"), std::string::npos);
}

TEST_F(RecordJsonTest, ValueFormsOfNumbersStringsAndTheMap) {
    RecordData r;
    r.SetCashPool(12);
    r.LeftTime = 0.00001f;
    // This is -9223372036854775808 + 5. Passing through a double would lose the last digits, so
    // the expected ...803 shows that the number is written as an integer.
    r.offLineTime = std::numeric_limits<std::int64_t>::min() + 5;
    r.SetSelectedBgName("quote\" back\\ tab\t 中");
    r.GetReward(3);
    // The query itself puts -1 into the map as false, which is why it shows up in the text after
    // 3.
    r.IsRewardGot(-1);
    std::string json = WriteRecordJson(r);
    EXPECT_NE(json.find(R"("CashPool":12.0,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("LeftTime":1E-05,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("offLineTime":-9223372036854775803,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("SelectedBgName":"quote\" back\\ tab\t 中",)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("NormalChallengeRewardGet":{"3":true,"-1":false}})"), std::string::npos) << json;
}

TEST_F(RecordJsonTest, WritingReadsTheSkipCountWithItsEffect) {
    RecordData r;
    r.SetSkipRedEnvelopeCount(2);
    // Writing calls the getter of the skip count, and with a count of 2 that raises the interval
    // in the record itself. For this reason r differs after the call.
    std::string first = WriteRecordJson(r);
    // The interval is written before the count is read, so this save still holds 2...
    EXPECT_NE(first.find(R"("RedEnvelopeInterval":2,)"), std::string::npos);
    EXPECT_EQ(r.RedEnvelopeInterval, 4);
    // ...and the next one 4.
    EXPECT_NE(WriteRecordJson(r).find(R"("RedEnvelopeInterval":4,)"), std::string::npos);
}

TEST_F(RecordJsonTest, EveryMemberReadsBackExactly) {
    // The values differ from the defaults almost throughout, so a member lost on the way shows up.
    // They also stay within the setters' limits, such as 98765 coins under the cap of 99999 and 3
    // bottles under the limit of 5, since loading runs through the same setters.
    RecordData r;
    r.MaxCurLevelIndex = 612;
    r.totalADNum = 33;
    r.nowWalletContentIndex = 2;
    r.GetRMB = {true, false, true};
    r.bottleFull = 4;
    r.colorWrong = -1;
    r.year = 1;
    r.month = 2;
    r.day = 3;
    r.hour = 4;
    r.minute = 5;
    r.lastLoginDay = At("2019-12-31T23:59:59.1234567+08:00");
    r.RedEnvelopeInterval = 4;
    r.RatePageClicked = true;
    r.LeftTime = 3.4028235e38f;
    r.SpeedUpScale = 2;
    r.loginDayNum = 40;
    r.GETRewardTimes = 6;
    r.NormalChallengeIndex = 8;
    r.NormalChallengeClicked = true;
    r.offLineTime = DateTime::Now().ToBinary();
    r.PrivacyAgree = true;
    r.isFirstLoginBindWx = true;
    r.skipLevelCount = std::numeric_limits<int>::max();
    r.SetCurLevelIndex(457);
    r.SetCoinCount(98765);
    r.SetUndoTimes(0);
    r.SetBottleAmount(3);
    r.SetSelectedBottleName("");
    r.UnlockBottle("skin0");
    r.UnlockBottle("皮肤");
    r.SetSelectedBgName("bg1");
    r.UnlockBg("bg1");
    r.SetSelectCapName(std::nullopt);
    r.UnlockCap("cap0");
    r.SetCashPool(0.1 + 0.2);
    // A count of 1 stays below the threshold of 2, so writing the record does not touch
    // RedEnvelopeInterval.
    r.SetSkipRedEnvelopeCount(1);
    r.GetReward(5);
    r.IsRewardGot(0);

    // Thirty combinations of awkward numbers: 5e-324 is the least double, 1e15 is where exponent
    // form begins, 1e-40f is a subnormal float, and 16777217.0f is already rounded to 16777216
    // when compiled.
    for (double cash : {0.1 + 0.2, 1e-300, 123456789.123456789, 9.7, 1e15, 5e-324}) {
        r.SetCashPool(cash);
        for (float left : {3.4028235e38f, 0.1f, 1e-40f, 16777217.0f, 2.97f}) {
            r.LeftTime = left;
            const std::string json = WriteRecordJson(r);
            RecordData back = Read(json);
            // Comparing the two texts covers every written member at once, including those with no
            // check of their own. The direct comparisons below make sure that the numbers
            // themselves are exact, not just stable in their text.
            ASSERT_EQ(WriteRecordJson(back), json);
            EXPECT_EQ(back.CashPool(), cash);
            EXPECT_EQ(back.LeftTime, left);
        }
    }
    RecordData back = Read(WriteRecordJson(r));
    EXPECT_EQ(back.MaxCurLevelIndex, 612);
    EXPECT_EQ(back.GetRMB, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(back.lastLoginDay, r.lastLoginDay);
    EXPECT_EQ(back.offLineTime, r.offLineTime);
    EXPECT_EQ(back.skipLevelCount, std::numeric_limits<int>::max());
    EXPECT_EQ(back.CurLevelIndex(), 457);
    EXPECT_EQ(back.CoinCount(), 98765);
    EXPECT_EQ(back.UndoTimes(), 0);
    EXPECT_EQ(back.BottleAmount(), 3);
    EXPECT_EQ(back.SelectedBottleName(), std::optional<std::string>(""));
    EXPECT_FALSE(back.SelectCapName().has_value());
    EXPECT_EQ(back.UnlockedBottleNames(), (std::vector<std::string>{"skin0", "皮肤"}));
    EXPECT_EQ(back.NormalChallengeRewardGet(), r.NormalChallengeRewardGet());
}

TEST_F(RecordJsonTest, NotANumberSurvivesAsItsText) {
    RecordData r;
    r.LeftTime = std::numeric_limits<float>::quiet_NaN();
    // JSON has no literal for NaN, so the value goes out as a quoted string and the reader has to
    // accept that string for a float.
    std::string json = WriteRecordJson(r);
    EXPECT_NE(json.find(R"("LeftTime":"NaN",)"), std::string::npos);
    // NaN is not equal to itself, so the check needs isnan.
    EXPECT_TRUE(std::isnan(Read(json).LeftTime));
}

TEST_F(RecordJsonTest, SettersRunInFileOrderOnLoad) {
    testsupport::FakeAnalyticsHandler analytics;
    Quorlen::Tools::AnalyticsManager::analyticsHandler = &analytics;
    recordtest::EventLog log;
    log.Listen();
    // The limit has to be in place before the read, because the setter applies it while loading: 7
    // bottles become 2.
    GameDefine tuned;
    tuned.emptyBottleLimit = 2;
    GameController::setGameDefineAsset(std::make_shared<const GameDefine>(tuned));

    // CurLevelIndex stands first here, so its event fires while MaxCurLevelIndex is still 0. The
    // coin count then raises its two events, and the cash of -3 is announced as 0. Bottles raise
    // no event.
    RecordData a = Read(R"({"CurLevelIndex":4,"MaxCurLevelIndex":9,"CoinCount":120,"CashPool":-3,"BottleAmount":7})");
    EXPECT_EQ(a.CurLevelIndex(), 4);
    EXPECT_EQ(a.BottleAmount(), 2);
    EXPECT_EQ(a.CashPool(), 0.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnLevelUpdate 0", "OnCoinUpdate 120", "OnFirstGuideUpdate 120",
                                                    "OnCashUpdate " + std::to_string(0.0)}));
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"OnCoinChanged 120"}) << "a change from 0";

    log.events.clear();
    // With the order reversed the count is already 9 when the level setter runs.
    Read(R"({"MaxCurLevelIndex":9,"CurLevelIndex":4})");
    EXPECT_EQ(log.events, std::vector<std::string>{"OnLevelUpdate 9"}) << "the count read before it";
}

TEST_F(RecordJsonTest, NamesMatchIgnoringCaseUnknownOnesAreIgnoredMissingOnesKeepDefaults) {
    // The unknown members include an object and an old null, so skipping has to work for nested
    // values too. Members not named here keep what a new record holds.
    RecordData r = Read(R"({"maxcurlevelindex":3,"UNDOTIMES":2,"unlockbgnames":["b"],"future":{"x":[1]},"Old":null})");
    EXPECT_EQ(r.MaxCurLevelIndex, 3);
    EXPECT_EQ(r.UndoTimes(), 2);
    EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"b"});
    EXPECT_EQ(r.SpeedUpScale, 1);
    EXPECT_EQ(r.RedEnvelopeInterval, 2);
    EXPECT_EQ(r.loginDayNum, 1);
    EXPECT_EQ(Read("{}").UndoTimes(), 5);
}

TEST_F(RecordJsonTest, LenientForms) {
    // A whole number written as 5.0 is accepted for an int, while 1.5 is refused in the next test.
    // A null list becomes empty, and a null inside a list is dropped without leaving a gap.
    RecordData r = Read(R"({"CoinCount":5.0,"UnlockBgNames":null,"UnlockedCapNames":["a",null,"b"],"SelectedBgName":null,)"
                        R"("CashPool":3,"LeftTime":"Infinity","lastLoginDay":"2021-07-26T07:27:15Z"})");
    EXPECT_EQ(r.CoinCount(), 5);
    EXPECT_TRUE(r.UnlockBgNames().empty());
    EXPECT_EQ(r.UnlockedCapNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.CashPool(), 3.0);
    EXPECT_TRUE(std::isinf(r.LeftTime));
    // 07:27:15 UTC plus eight hours is 15:27:15.
    EXPECT_EQ(r.lastLoginDay.ToIso8601(), "2021-07-26T15:27:15+08:00") << "turned into local time";
}

TEST_F(RecordJsonTest, WrongTypesRefuseTheWholeText) {
    // Each text is paired with a word the error must contain, mostly the name of the offending
    // member. Several numbers lie just past a limit: 2147483648 is one above the largest int and
    // 9223372036854775808 one above the largest 64-bit integer. 1e39 fits a double but not a
    // float, whose maximum is about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"CoinCount":"5"})", "CoinCount"},
        {R"({"CoinCount":2147483648})", "CoinCount"},
        {R"({"CoinCount":1.5})", "CoinCount"},
        {R"({"CoinCount":null})", "CoinCount"},
        {R"({"offLineTime":9223372036854775808})", "offLineTime"},
        {R"({"RatePageClicked":1})", "RatePageClicked"},
        {R"({"GetRMB":[1]})", "GetRMB"},
        {R"({"GetRMB":{}})", "GetRMB"},
        {R"({"UnlockBgNames":[1]})", "UnlockBgNames"},
        {R"({"SelectedBgName":5})", "SelectedBgName"},
        {R"({"lastLoginDay":5})", "lastLoginDay"},
        {R"({"lastLoginDay":"yesterday"})", "lastLoginDay"},
        {R"({"LeftTime":1e39})", "LeftTime"},
        {R"({"CashPool":"lots"})", "CashPool"},
        {R"({"NormalChallengeRewardGet":{"x":true}})", "NormalChallengeRewardGet"},
        {R"({"NormalChallengeRewardGet":{"99999999999":true}})", "NormalChallengeRewardGet"},
        {R"({"NormalChallengeRewardGet":{"3":1}})", "NormalChallengeRewardGet"},
        {R"({"NormalChallengeRewardGet":[]})", "NormalChallengeRewardGet"},
        {R"([1,2])", "object"},
        {R"({"CoinCount":5)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (auto [json, mention] : cases) {
        auto r = ReadRecordJson(json);
        EXPECT_FALSE(r.ok()) << json;
        EXPECT_NE(r.error.find(mention), std::string::npos) << json << ": " << r.error;
    }
}

TEST_F(RecordJsonTest, TheRewardMapKeepsOnlyRewardIdsInFileOrder) {
    std::vector<std::string> warnings;
    const int handle = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    struct Case {
        const char* json;
        std::vector<std::pair<int, bool>> kept;
        size_t dropped;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"NormalChallengeRewardGet":{"3":true,"0":false,"999":true}})", {{3, true}, {0, false}, {999, true}}, 0},
             {R"({"NormalChallengeRewardGet":{"-1":true,"1000":true,"2":true,"2147483647":false}})", {{2, true}}, 3},
             // A repeated id keeps its first place and its last value, across spellings of the name.
             {R"({"NormalChallengeRewardGet":{"5":true,"6":true,"05":false},"normalchallengerewardget":{"6":false,"7":true}})",
              {{5, false}, {6, false}, {7, true}}, 0},
             // A repeated member: the last one, read where the first stood.
             {R"({"NormalChallengeRewardGet":{"1":true},"CoinCount":3,"NormalChallengeRewardGet":{"4":true}})", {{4, true}}, 0},
             {R"({"NormalChallengeRewardGet":null})", {}, 0},
         }) {
        warnings.clear();
        RecordData r = Read(c.json);
        std::vector<std::pair<int, bool>> kept(r.NormalChallengeRewardGet().begin(), r.NormalChallengeRewardGet().end());
        EXPECT_EQ(kept, c.kept) << c.json;
        if (c.dropped == 0) {
            EXPECT_TRUE(warnings.empty()) << c.json << ": " << (warnings.empty() ? "" : warnings[0]);
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.json;
            EXPECT_NE(warnings[0].find(std::to_string(c.dropped) + " keys that are no normal-challenge reward"),
                      std::string::npos)
                << warnings[0];
        }
    }
    engine::Log::Unsubscribe(handle);
}

TEST_F(RecordJsonTest, ASaveStuffedWithKeysLoadsWhatItCanUseAndWritesBackSmall) {
    // Unknown members, reward ids no reward has and objects where none belongs, by the
    // hundred thousand: read in one pass, dropped, and the next save is the usual size.
    std::string json = R"({"CoinCount":7,"NormalChallengeRewardGet":{"0":true)";
    for (int i = 0; i < 100000; ++i) json += ",\"" + std::to_string(1000 + i) + "\":true";
    json += "}";
    for (int i = 0; i < 100000; ++i) json += ",\"unknown" + std::to_string(i) + "\":[1,{\"a\":2}]";
    json += R"(,"UndoTimes":2})";
    RecordData r = Read(json);
    EXPECT_EQ(r.CoinCount(), 7);
    EXPECT_EQ(r.UndoTimes(), 2);
    EXPECT_EQ(r.NormalChallengeRewardGet().size(), 1u);
    EXPECT_LT(WriteRecordJson(r).size(), 2000u);

    std::string refused = R"({"CoinCount":{)";
    for (int i = 0; i < 100000; ++i) refused += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":1";
    refused += "}}";
    auto result = ReadRecordJson(refused);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "\"CoinCount\" should be a 32-bit integer but is object");
}

TEST_F(RecordJsonTest, NothingIsSetWhenTheTextBreaksAfterAGoodMember) {
    recordtest::EventLog log;
    log.Listen();
    auto r = ReadRecordJson(R"({"CoinCount":120,"CurLevelIndex":4,"UndoTimes":)");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "the record is not valid JSON");
    EXPECT_TRUE(log.events.empty()) << log.events.front();
}

TEST_F(RecordJsonTest, AFailingListenerDoesNotMakeTheFileUnreadable) {
    // A listener that throws makes the setter's broadcast fail.
    auto failing = Events::OnCoinUpdate.Listen([](int) { throw std::runtime_error("listener failed"); });
    RecordData r = Read(R"({"CoinCount":40,"UndoTimes":1})");
    EXPECT_EQ(r.CoinCount(), 40);
    EXPECT_EQ(r.UndoTimes(), 1);
}
