#include "engine/ui/Font.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "engine/core/RegularFile.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::string g_path;
int g_face = 0;
std::string g_error;
bool g_set = false;

void FromEnvironment() {
    if (g_set) return;
    g_set = true;
    g_path = kDefaultFont;
    g_face = 0;
    g_error.clear();
    if (const char* env = std::getenv("WATERSORT_FONT"); env && *env) {
        std::string v = env;
        auto colon = v.rfind(':');
        if (colon != std::string::npos && colon + 1 < v.size() && v.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            // Parsed wide and checked: a number past the int range must not wrap to a negative
            // face, which SDL_ttf takes as "count the faces" and hands back a font it cannot draw.
            long face = -1;
            auto [end, ec] = std::from_chars(v.data() + colon + 1, v.data() + v.size(), face);
            if (ec != std::errc() || end != v.data() + v.size() || face > FontConfig::kMaxFace) {
                g_error = "WATERSORT_FONT face '" + v.substr(colon + 1) + "' is not a face number from 0 to " +
                          std::to_string(FontConfig::kMaxFace);
                face = 0;
            }
            g_face = static_cast<int>(face);
            v.resize(colon);
        }
        g_path = v;
        // SDL_ttf would wait on a FIFO for good and read a device without end.
        if (std::string why = NotRegularFile(g_path); !why.empty() && g_error.empty()) g_error = "WATERSORT_FONT: " + why;
    }
}
}  // namespace

std::string FontConfig::path() {
    FromEnvironment();
    return g_path;
}
int FontConfig::faceIndex() {
    FromEnvironment();
    return g_face;
}
void FontConfig::SetFont(const std::string& path, int faceIndex) {
    g_set = true;
    g_path = path;
    g_face = faceIndex < 0 || faceIndex > kMaxFace ? 0 : faceIndex;
    g_error.clear();
}
std::string FontConfig::EnvironmentError() {
    FromEnvironment();
    return g_error;
}
void FontConfig::ResetForTests() { g_set = false; }

}  // namespace engine
