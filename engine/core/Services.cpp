/*
 * Answers the game's requests to its host, using two process-wide values: a URL handler and a
 * language override. URLs are checked before they reach the handler, and the language is taken
 * from the environment while no override is set. Vibration is only logged, and quitting is passed
 * to the engine.
 */
#include "engine/core/Services.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::function<void(const std::string&)> g_openUrl;
std::string g_language;

std::string LanguageFromLocale() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that is set and not empty decides, even if its language is not known
    // here: LC_ALL=fr_FR with LANG=en_US gives "Unknown". With none set the result is "English".
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (!val || !*val) continue;
        std::string s(val);
        if (s.rfind("zh", 0) == 0) {
            // The region picks the script: zh_TW.UTF-8 gives "ChineseTraditional", zh_CN.UTF-8
            // gives "ChineseSimplified".
            if (s.find("TW") != std::string::npos || s.find("HK") != std::string::npos) return "ChineseTraditional";
            return "ChineseSimplified";
        }
        if (s.rfind("en", 0) == 0 || s == "C" || s.rfind("C.", 0) == 0 || s == "POSIX") return "English";
        return "Unknown";
    }
    return "English";
}

bool IsWebUrl(const std::string& url) {
    std::string lower = url.substr(0, std::min<size_t>(url.size(), 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // A host must follow, and no control characters anywhere.
    size_t start = url.find("//") + 2;
    if (start >= url.size() || url[start] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
}  // namespace

bool Services::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("OpenURL refused (only http and https are opened): " + url);
        return false;
    }
    Log::Info("OpenURL " + url);
    if (g_openUrl) g_openUrl(url);
    return true;
}

void Services::SetOpenURLHandler(std::function<void(const std::string&)> handler) { g_openUrl = std::move(handler); }

void Services::Vibrate(int milliseconds) { Log::Info("Vibrate " + std::to_string(milliseconds) + " ms"); }

std::string Services::SystemLanguage() { return g_language.empty() ? LanguageFromLocale() : g_language; }
void Services::SetSystemLanguage(const std::string& language) { g_language = language; }

std::string Services::ApplicationVersion() {
#ifdef WATERSORT_VERSION
    return WATERSORT_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Services::SystemInfo() {
    // hardware_concurrency gives 0 when the number of cores cannot be determined.
    return "Desktop, " + std::to_string(std::thread::hardware_concurrency()) + " cores, version " + ApplicationVersion();
}

void Services::Quit() { Engine::Get().Quit(); }

void Services::ResetForTests() {
    g_openUrl = nullptr;
    g_language.clear();
}

}  // namespace engine
