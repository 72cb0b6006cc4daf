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
    // Why WATERSORT_FONT cannot be used as it stands (a face number outside 0..kMaxFace), or
    // empty. The font then falls back to face 0 of the path; the window refuses to start.
    static std::string EnvironmentError();
    static constexpr long kMaxFace = 0xFFFF;  // FreeType keeps the face number in 16 bits
    static void ResetForTests();
};

}  // namespace engine
