#pragma once
// The screen (window) size in pixels, its dpi and full-screen state; the window layer keeps them
// current and carries out full-screen requests.
#include <functional>

namespace engine {
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int w, int h) {
        s_width = w > 0 ? w : 1;
        s_height = h > 0 ? h : 1;
    }

    static float dpi() { return s_dpi; }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static bool fullScreen() { return s_fullScreen; }
    // Full screen at the current resolution, or back to a window; headless runs only note it.
    static void SetFullScreen(bool on) {
        s_fullScreen = on;
        if (s_fullScreenHandler) s_fullScreenHandler(on);
    }
    static void SetFullScreenHandler(std::function<void(bool)> handler) { s_fullScreenHandler = std::move(handler); }

private:
    static inline float s_dpi = 96;
    static inline bool s_fullScreen = false;
    static inline std::function<void(bool)> s_fullScreenHandler;
    static inline int s_width = 720;
    static inline int s_height = 1280;
};
}  // namespace engine
