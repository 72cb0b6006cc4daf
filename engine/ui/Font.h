#pragma once
// Where the UI font lives. The default is the WenQuanYi Micro Hei face that scripts/setup
// installs (it has Chinese and Latin glyphs); the environment variable WATERSORT_FONT
// ("path" or "path:face") or SetFont overrides it, e.g. Noto CJK with face 2 for Simplified
// Chinese.
#include <string>

namespace engine {

class FontConfig {
public:
    static std::string path();
    static int faceIndex();
    static void SetFont(const std::string& path, int faceIndex = 0);
    static void ResetForTests();
};

}  // namespace engine
