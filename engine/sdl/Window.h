#pragma once
// The SDL2 window with its OpenGL ES 3.0 context, and the translation of SDL events into the
// engine's input: mouse and touch become pointer events (window pixels, bottom-left origin),
// Escape and the Android back key become Key::Escape, closing the window quits the engine.
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Water Sort";
    int width = 720, height = 1280;
    bool resizable = true;
    bool hidden = false;  // screenshots and tests need no visible window
    bool vsync = true;
    // A stencil of the screen's own: only a renderer that draws masked frames straight onto the
    // screen needs one (GLRenderer::NeedsScreenStencil); llvmpipe keeps it as 4 bytes a pixel.
    bool stencil = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason in error when SDL, the window or the GL context cannot be had.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Reads every pending SDL event into engine::Input / Screen / Engine::Quit.
    void PollEvents();
    void Swap();
    // True once after the window was uncovered or shown again: what it showed must be drawn anew.
    bool TakeExposed() {
        bool e = exposed_;
        exposed_ = false;
        return e;
    }
    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    std::string glVersion() const;

private:
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;  // window coordinates -> drawable pixels
    long long finger_ = -1;          // the touch that drives the pointer
    bool exposed_ = false;
    bool hiddenTab_ = false;         // browser build: the page is hidden, the game in the background
};

}  // namespace engine::sdl
