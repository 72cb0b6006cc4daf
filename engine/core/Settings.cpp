#include "engine/core/Settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"
#include "engine/core/ReplaceFile.h"

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
Store& S() {
    static Store s;
    return s;
}
std::string FilePath() { return Paths::PersistentDataPath() + "/settings.json"; }

void EnsureLoaded() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string text, why;
    if (!ReadRegularFile(FilePath(), text, why)) {
        // No file is the usual first start; anything else in its place is said.
        if (!NotRegularFile(FilePath()).empty()) Log::Warning("Settings: " + why + "; starting from defaults");
        return;
    }
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("Settings: " + FilePath() + " is not a JSON object; starting from defaults");
        return;
    }
    s.values = std::move(parsed);
}
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    // A value of another type counts as absent: a stored 3.0 is not an integer and gives the
    // fallback, while GetFloat accepts a stored 3.
    return (it != S().values.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}
float Settings::GetFloat(const std::string& key, float fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return (it != S().values.end() && it->is_number()) ? it->get<float>() : fallback;
}
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return (it != S().values.end() && it->is_string()) ? it->get<std::string>() : fallback;
}
void Settings::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    S().values[key] = value;
    Save();
}
void Settings::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    S().values[key] = value;
    Save();
}
void Settings::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    S().values[key] = value;
    Save();
}
bool Settings::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.contains(key);
}
void Settings::DeleteKey(const std::string& key) {
    EnsureLoaded();
    S().values.erase(key);
    Save();
}
void Settings::Save() {
    // Needed for a Save right after Reload, which would otherwise write an empty object over the
    // stored values.
    EnsureLoaded();
    // Replaced whole, so a crash never leaves a half-written settings file.
    std::string why;
    // A failed write is only logged; the changed values stay in memory and go out with the next
    // Save that succeeds.
    if (!ReplaceFile(FilePath(), S().values.dump(2), why)) Log::Error("Settings: " + why);
}
void Settings::Reload() {
    S().loaded = false;
    S().values = nlohmann::json::object();
}

}  // namespace engine
