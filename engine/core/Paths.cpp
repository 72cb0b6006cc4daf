/*
 * Resolves the data and content folders, caching each choice in a global until a setter or the
 * reset changes it. An empty cached path means not chosen yet, so setting an empty path brings the
 * default back.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string g_dataPath;
std::string g_contentPath;

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/watersort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/watersort";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/watersort";
    return "watersort-data";
}
}  // namespace

std::string Paths::PersistentDataPath() {
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    // Runs on every call, so a folder deleted during the run is made again. Failure is logged and
    // the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(g_dataPath, ec);
    if (ec) Log::Error("Paths PersistentDataPath cannot create " + g_dataPath + ": " + ec.message());
    return g_dataPath;
}

void Paths::SetPersistentDataPath(const std::string& dir) { g_dataPath = dir; }

std::string Paths::ContentPath() {
#ifdef WATERSORT_CONTENT_DIR
    if (g_contentPath.empty()) g_contentPath = WATERSORT_CONTENT_DIR;
#endif
    if (g_contentPath.empty()) g_contentPath = "content";
    return g_contentPath;
}

void Paths::SetContentPath(const std::string& dir) { g_contentPath = dir; }

void Paths::ResetForTests() {
    g_dataPath.clear();
    g_contentPath.clear();
}

}  // namespace engine
