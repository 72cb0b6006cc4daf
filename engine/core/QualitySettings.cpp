/*
 * Maps a quality level to a frame-rate ceiling and passes it to Time whenever a level is set. The
 * starting level is only recorded here, so Time is not told of it until SetQualityLevel runs.
 */
#include "engine/core/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Indexed by level in step with names(); a new level needs an entry in both.
constexpr int kFrameRates[] = {30, 45, 60};
int g_level = 2;  // the game runs at 60 frames a second
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n = {"Low", "Medium", "High"};
    return n;
}

int QualitySettings::GetQualityLevel() { return g_level; }

int QualitySettings::FrameRateOf(int level) {
    return kFrameRates[std::clamp(level, 0, static_cast<int>(std::size(kFrameRates)) - 1)];
}

void QualitySettings::SetQualityLevel(int level) {
    // Level 5 becomes 2, High, at 60 fps; -1 becomes 0, Low, at 30.
    g_level = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
    Time::setTargetFrameRate(FrameRateOf(g_level));
    Log::Info("Quality " + names()[static_cast<std::size_t>(g_level)] + ", " + std::to_string(FrameRateOf(g_level)) + " fps");
}

void QualitySettings::ResetForTests() { g_level = 2; }

}  // namespace engine
