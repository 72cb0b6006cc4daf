/*
 * Stamps the record with the current moment when the game is paused or quit, and measures the time
 * from a stored moment to now. Both getters pass through TicksSince, which turns the binary form
 * into a difference of UTC ticks, and Measure, which converts that to the unit asked for. They
 * read different sources: one the record's offLineTime, the other the setting "LastTime". A clock
 * set back since then gives a negative span.
 */
#include "record/OfflineTimeManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "record/DateTime.h"
#include "record/RecordManager.h"

namespace Quorlen {
namespace {

double Measure(std::int64_t ticks, TimeType type) {
    const double seconds = static_cast<double>(ticks) / static_cast<double>(DateTime::kTicksPerSecond);
    switch (type) {
        case TimeType::Hour: return seconds / 3600.0;
        case TimeType::Second: return seconds;
        case TimeType::Minute: break;
    }
    return seconds / 60.0;
}

// A moment in binary form to now, in ticks; 0 for a moment that cannot be read.
std::int64_t TicksSince(std::int64_t binary, const char* source) {
    const DateTime now = DateTime::Now();
    auto then = DateTime::FromBinary(binary);
    if (!then) {
        engine::Log::Warning(std::string("OfflineTimeManager: ") + source + " holds no valid date-time");
        return 0;
    }
    return now.utcTicks() - then->utcTicks();
}

}  // namespace

void OfflineTimeManager::NoteLeaving() {
    // The stamp must be set before Save, or the file would hold the time of the previous leave.
    RecordManager::RecordData().offLineTime = DateTime::Now().ToBinary();
    RecordManager::Save();
}

void OfflineTimeManager::OnApplicationPause(bool isPause) {
    if (isPause) NoteLeaving();
}

void OfflineTimeManager::OnApplicationQuit() { NoteLeaving(); }

int OfflineTimeManager::GetOfflineTimeToInt(TimeType type) const {
    const std::int64_t binary = RecordManager::RecordData().offLineTime;
    if (binary == 0) return 0;
    // Truncation is towards zero: 5430 seconds are 1 hour or 90 minutes, and -90 seconds are -1
    // minute.
    double value = std::trunc(Measure(TicksSince(binary, "offLineTime"), type));
    // Whole units of a span of up to ten thousand years may not fit an int.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    // Converting a double outside the range of int is undefined, so both ends are capped before
    // the cast.
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double OfflineTimeManager::GetOfflineTimeToDouble(TimeType type) const {
    if (!engine::Settings::HasKey("LastTime")) return 0.0;
    const std::string text = engine::Settings::GetString("LastTime", "");
    std::int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The number must fill the whole text; from_chars alone would accept "123abc" as 123.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("OfflineTimeManager: the setting LastTime is not a decimal date-time: \"" + text + "\"");
        return 0.0;
    }
    return Measure(TicksSince(binary, "LastTime"), type);
}

}  // namespace Quorlen
