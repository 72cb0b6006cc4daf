#include "platform/android/AnalyticsVivoHandler.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "flow/core/StaticReset.h"
#include "platform/android/AndroidHandler.h"
#include "platform/android/MainActivityClass.h"
#include "record/DateTime.h"
#include "record/NumberText.h"

namespace Quorlen::Tools {
namespace {

// Events other than coin and cash changes wait for the host's game service.
bool Gated() { return !AndroidHandler::vxGameIniited; }

// Event properties are a map of strings, so numbers pass through these overloads; user values set
// by key are sent as floats instead.
std::string Text(int value) { return std::to_string(value); }
std::string Text(float value) { return NumberText::Float(value); }

// The local time now as "yyyy-MM-dd HH:mm:ss.fff".
std::string LocalTimeNow() {
    const DateTime::LocalParts t = DateTime::Now().ToLocal();
    char text[32];
    // The fraction is divided down to whole milliseconds: 1,234,567 / 10,000 gives 123, printed as
    // ".123". The usual result is 23 characters plus the terminator, which fits the buffer, and
    // snprintf would cut off anything longer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, static_cast<int>(t.fraction / 10'000));
    return text;
}

}  // namespace

void AnalyticsVivoHandler::Init(const AppConfigs* /*appConfigs*/) {
    engine::Log::Info("AnalyticsVivoHandler Init");
    mainActivity = engine::java::JavaClass(kMainActivityClass);
}

// Returns a pointer to the shared cache, so the result is good only until the next Fill. Send one
// map before building another.
const AnalyticsVivoHandler::Properties* AnalyticsVivoHandler::Fill(std::initializer_list<Properties::value_type> entries) {
    propertiesCache.clear();
    propertiesCache.insert(entries);
    return &propertiesCache;
}

void AnalyticsVivoHandler::OnLevelStart(int levelIndex) {
    if (Gated()) return;
    TASDKTrack("level_start", Fill({{"level_id", Text(levelIndex)}}));
}

void AnalyticsVivoHandler::OnLevelUseItem(int levelIndex, int itemIndex) {
    if (Gated()) return;
    TASDKTrack("level_use_item", Fill({{"level_id", Text(levelIndex)}, {"item_id", Text(itemIndex)}}));
}

// One finished level makes three host calls: the level number by itself, the level_result event
// and the max_level user value. The gate holds back all three together.
void AnalyticsVivoHandler::OnLevelFinish(int levelId, float coinCount, float cashCount) {
    if (Gated()) return;
    mainActivity.CallStatic("SendEventMaxLevel", {levelId});
    TASDKTrack("level_result", Fill({{"level_id", Text(levelId)},
                                     {"gold_nums", Text(coinCount)},
                                     {"redpack_nums", Text(cashCount)},
                                     {"win_lose", "1"}}));
    TASDKUserSet("max_level", static_cast<float>(levelId));
}

// Every result is tracked as an event, but only result 0 goes on to the user properties. Result 1,
// for example, sends redpack_show and stops.
void AnalyticsVivoHandler::OnRedpackShow(const std::string& redpackType, int result, float cashCount) {
    if (Gated()) return;
    TASDKTrack("redpack_show", Fill({{"redpack_type", redpackType},
                                     {"get_result", Text(result)},
                                     {"redpack_nums", Text(cashCount)}}));
    if (result != 0) return;  // 0 is a received envelope
    // Refilling the cache is fine here because the redpack_show call that used it has returned.
    TASDKUserSetOnce(Fill({{"first_get_redpack_time", LocalTimeNow()}}));
    // Adds one per received envelope; the amount itself went out with the event above.
    TASDKUserAdd("total_redpack_count", 1.0f);
}

// Not gated, so coin changes made before the host's game service is ready still go out. The change
// is added to a running total, so pass the difference and not the balance.
void AnalyticsVivoHandler::OnCoinChanged(int changeCount) {
    TASDKUserAdd("total_gold_amount", static_cast<float>(changeCount));
}

// Also ungated. The same difference goes to two places: the host's own cash event and the user's
// running total.
void AnalyticsVivoHandler::OnTotalCashChanged(float changeCount) {
    mainActivity.CallStatic("SendEventCash", {changeCount});
    TASDKUserAdd("total_redpack_amount", changeCount);
}

// Sets the value instead of adding to it, so the latest choice replaces the former one.
void AnalyticsVivoHandler::OnThemeChanged(int index) {
    if (Gated()) return;
    TASDKUserSet("theme", static_cast<float>(index));
}

void AnalyticsVivoHandler::OnBottleChanged(int index) {
    if (Gated()) return;
    TASDKUserSet("bootle", static_cast<float>(index));
}

void AnalyticsVivoHandler::OnCapChanged(int index) {
    if (Gated()) return;
    TASDKUserSet("cap", static_cast<float>(index));
}

// Sending -------------------------------------------------------------------------------------------

void AnalyticsVivoHandler::TASDKTrack(const std::string& key, const Properties* properties) {
    // A null map, an empty map and an empty name all end here without a log entry.
    if (!properties || properties->empty() || key.empty()) return;
    mainActivity.CallStatic("TASDKTrack", {key, *properties});
}

void AnalyticsVivoHandler::TASDKUserSet(const std::string& key, float value) {
    if (key.empty()) return;
    mainActivity.CallStatic("TASDKUserSetValue", {key, value});
}

void AnalyticsVivoHandler::TASDKUserAdd(const std::string& key, float value) {
    if (key.empty()) return;
    mainActivity.CallStatic("TASDKUserAddValue", {key, value});
}

// Shared by the three map overloads below, which differ only in the host method they name. The
// empty check lives here so that they all follow the same rule.
void AnalyticsVivoHandler::SendMap(const char* hostMethod, const Properties* properties) {
    if (!properties || properties->empty()) return;
    mainActivity.CallStatic(hostMethod, {*properties});
}

void AnalyticsVivoHandler::TASDKUserSetOnce(const Properties* properties) { SendMap("TASDKUserSetOnce", properties); }
// The host method name differs from the one used by the single-value overload, so the two forms
// are told apart by name on the host side.
void AnalyticsVivoHandler::TASDKUserSet(const Properties* properties) { SendMap("TASDKUserSetProperties", properties); }
void AnalyticsVivoHandler::TASDKUserAdd(const Properties* properties) { SendMap("TASDKUserAddProperties", properties); }

}  // namespace Quorlen::Tools

namespace {
const StaticReset kStaticReset{"AnalyticsVivoHandler", [] {
    Quorlen::Tools::AnalyticsVivoHandler::ResetForTests();
    Quorlen::Tools::AnalyticsVivoHandler::ResetStatics();
}};
}  // namespace
