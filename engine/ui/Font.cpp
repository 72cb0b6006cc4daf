#include "engine/ui/Font.h"

#include <cstdlib>

namespace engine {
namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::string g_path;
int g_face = 0;
bool g_set = false;

void FromEnvironment() {
    if (g_set) return;
    g_set = true;
    g_path = kDefaultFont;
    g_face = 0;
    if (const char* env = std::getenv("WATERSORT_FONT"); env && *env) {
        std::string v = env;
        auto colon = v.rfind(':');
        if (colon != std::string::npos && colon + 1 < v.size() && v.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            g_face = std::atoi(v.c_str() + colon + 1);
            v.resize(colon);
        }
        g_path = v;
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
    g_face = faceIndex < 0 ? 0 : faceIndex;
}
void FontConfig::ResetForTests() { g_set = false; }

}  // namespace engine
