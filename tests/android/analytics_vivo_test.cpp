// AnalyticsVivoHandler: the host calls of each event, the gate before the host's game service is
// ready, and the sending rules for empty names and maps.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/android/AndroidHandlersFixture.h"

namespace androidtest {
namespace {

using namespace Quorlen::Tools;

// Builds the text that a string map has once TakeHostCalls has read it. nlohmann::json keeps
// object keys sorted, so the order of the entries does not matter: level_id 3 and item_id 2 give
// {"item_id":"2","level_id":"3"} either way.
std::string Map(std::initializer_list<std::pair<const std::string, std::string>> entries) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries) j[k] = v;
    return j.dump();
}

// "yyyy-MM-dd HH:mm:ss.fff"
bool LooksLikeLocalTime(const std::string& text) {
    // Each d stands for a digit and the other characters for themselves. Only the shape is
    // checked, so 9999-99-99 99:99:99.999 would pass too.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// OnVxGameInitted has not arrived, so the first seven events make no host call. The last two make
// three, because a cash change sends both SendEventCash and a user value. The coin change of -20
// arrives as the float text -20.0.
TEST_F(AndroidHandlersTest, BeforeTheGameServiceOnlyCoinAndCashChangesAreSent) {
    analytics->OnLevelStart(1);
    analytics->OnLevelUseItem(1, 2);
    analytics->OnLevelFinish(1, 500, 0.3f);
    analytics->OnRedpackShow("guoguanhongbao", 0, 0.3f);
    analytics->OnThemeChanged(1);
    analytics->OnBottleChanged(1);
    analytics->OnCapChanged(1);
    analytics->OnCoinChanged(-20);
    analytics->OnTotalCashChanged(0.3f);
    EXPECT_EQ(AsExpected(TakeHostCalls()), (std::vector<Expected>{{"TASDKUserAddValue", {"total_gold_amount", "-20.0"}},
                                                                  {"SendEventCash", {"0.3"}},
                                                                  {"TASDKUserAddValue", {"total_redpack_amount", "0.3"}}}));
}

TEST_F(AndroidHandlersTest, EachEventMakesItsHostCallsInOrder) {
    // Opens the gate. This makes no recorded call of its own, or the first row's comparison would
    // fail.
    HostCallback("AndroidHandler", "OnVxGameInitted", "pid");
    struct Case {
        const char* what;
        std::function<void(AnalyticsVivoHandler&)> event;
        std::vector<Expected> host;
    };
    // The order within a row is part of the check: a won level sends the maximum level, then the
    // event, then the user value. The same number takes different forms: level 4 is "4" as an
    // argument and inside the map, but "4.0" as a user value. Property names are compared letter
    // for letter, bootle included.
    const std::vector<Case> cases = {
        {"level start", [](AnalyticsVivoHandler& a) { a.OnLevelStart(3); },
         {{"TASDKTrack", {"level_start", Map({{"level_id", "3"}})}}}},
        {"item used", [](AnalyticsVivoHandler& a) { a.OnLevelUseItem(3, 2); },
         {{"TASDKTrack", {"level_use_item", Map({{"level_id", "3"}, {"item_id", "2"}})}}}},
        {"level won", [](AnalyticsVivoHandler& a) { a.OnLevelFinish(4, 500, 0.3f); },
         {{"SendEventMaxLevel", {"4"}},
          {"TASDKTrack", {"level_result", Map({{"level_id", "4"}, {"gold_nums", "500"}, {"redpack_nums", "0.3"}, {"win_lose", "1"}})}},
          {"TASDKUserSetValue", {"max_level", "4.0"}}}},
        {"envelope not taken", [](AnalyticsVivoHandler& a) { a.OnRedpackShow("guoguanhongbao", 1, 0.25f); },
         {{"TASDKTrack", {"redpack_show", Map({{"redpack_type", "guoguanhongbao"}, {"get_result", "1"}, {"redpack_nums", "0.25"}})}}}},
        {"coins", [](AnalyticsVivoHandler& a) { a.OnCoinChanged(150); }, {{"TASDKUserAddValue", {"total_gold_amount", "150.0"}}}},
        {"cash", [](AnalyticsVivoHandler& a) { a.OnTotalCashChanged(1.5f); },
         {{"SendEventCash", {"1.5"}}, {"TASDKUserAddValue", {"total_redpack_amount", "1.5"}}}},
        {"theme", [](AnalyticsVivoHandler& a) { a.OnThemeChanged(2); }, {{"TASDKUserSetValue", {"theme", "2.0"}}}},
        {"bottle", [](AnalyticsVivoHandler& a) { a.OnBottleChanged(5); }, {{"TASDKUserSetValue", {"bootle", "5.0"}}}},
        {"cap", [](AnalyticsVivoHandler& a) { a.OnCapChanged(0); }, {{"TASDKUserSetValue", {"cap", "0.0"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.event(*analytics);
        EXPECT_EQ(AsExpected(TakeHostCalls()), c.host);
    }
}

// The second argument decides: 0 gives three calls, while 1, in the test above, gives the event
// alone.
TEST_F(AndroidHandlersTest, ATakenEnvelopeAlsoSetsTheFirstTimeAndCountsIt) {
    HostCallback("AndroidHandler", "OnVxGameInitted", "pid");
    analytics->OnRedpackShow("guoguanhongbao", 0, 0.3f);
    auto calls = AsExpected(TakeHostCalls());
    // Ends the test on a wrong count, as the indexing below could run past the end.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (Expected{"TASDKTrack", {"redpack_show", Map({{"redpack_type", "guoguanhongbao"}, {"get_result", "0"}, {"redpack_nums", "0.3"}})}}));
    EXPECT_EQ(calls[1].method, "TASDKUserSetOnce");
    // The value is a time taken during the run, so it cannot be compared with a fixed text. The
    // map is parsed instead, and its single key and the shape of the value are checked.
    auto once = nlohmann::json::parse(calls[1].values.at(0));
    ASSERT_EQ(once.size(), 1u);
    EXPECT_TRUE(LooksLikeLocalTime(once.at("first_get_redpack_time").get<std::string>())) << once.dump();
    EXPECT_EQ(calls[2], (Expected{"TASDKUserAddValue", {"total_redpack_count", "1.0"}}));
}

TEST_F(AndroidHandlersTest, NothingIsSentForEmptyNamesOrMaps) {
    const AnalyticsVivoHandler::Properties empty;
    const AnalyticsVivoHandler::Properties one{{"k", "v"}};
    analytics->TASDKTrack("", &one);
    analytics->TASDKTrack("event", &empty);
    analytics->TASDKTrack("event", nullptr);
    analytics->TASDKUserSet("", 1.0f);
    analytics->TASDKUserAdd("", 1.0f);
    analytics->TASDKUserSetOnce(&empty);
    analytics->TASDKUserSet(nullptr);
    analytics->TASDKUserAdd(&empty);
    EXPECT_TRUE(TakeHostCalls().empty());
    // The map calls do get through with one pair, so the silence above comes from the emptiness.
    // They also show that these three calls do not wait for OnVxGameInitted, which this test does
    // not send.
    analytics->TASDKUserSet(&one);
    analytics->TASDKUserAdd(&one);
    analytics->TASDKUserSetOnce(&one);
    EXPECT_EQ(AsExpected(TakeHostCalls()), (std::vector<Expected>{{"TASDKUserSetProperties", {Map({{"k", "v"}})}},
                                                                  {"TASDKUserAddProperties", {Map({{"k", "v"}})}},
                                                                  {"TASDKUserSetOnce", {Map({{"k", "v"}})}}}));
}

// The cache is shared between events and has to be emptied for each one. Otherwise item_id 3 from
// OnLevelUseItem would go out again with level_start.
TEST_F(AndroidHandlersTest, ThePropertiesCacheHoldsOnlyTheLatestEvent) {
    HostCallback("AndroidHandler", "OnVxGameInitted", "pid");
    analytics->OnLevelUseItem(1, 3);
    analytics->OnLevelStart(2);
    EXPECT_EQ(analytics->propertiesCache, (AnalyticsVivoHandler::Properties{{"level_id", "2"}}));
    auto calls = AsExpected(TakeHostCalls());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].values[1], Map({{"level_id", "2"}}));
}

}  // namespace
}  // namespace androidtest
