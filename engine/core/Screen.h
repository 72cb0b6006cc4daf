#pragma once
// The screen (window) size in pixels; the window layer keeps it current.
namespace engine {
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int w, int h) {
        s_width = w > 0 ? w : 1;
        s_height = h > 0 ? h : 1;
    }

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
};
}  // namespace engine
