#pragma once
// The back end of the immediate-mode GUI hook: Dear ImGui drawn with OpenGL ES 3.0 over the
// frame, fed from the engine's input (so tests drive it as they drive the game). The window run
// calls Draw after the scene is drawn; with no GUI pass registered it costs nothing. Needs the
// window's GL context for its whole life.
#include <string>

namespace engine::sdl {

class GuiLayer {
public:
    GuiLayer() = default;
    ~GuiLayer();
    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    // False with the reason when the GL back end does not start.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return open_; }

    // One GUI frame: feeds input, runs the passes, draws. Nothing when no pass is registered.
    void Draw();

private:
    void FeedInput();
    void BuildFont();

    bool open_ = false;
    bool releasePending_ = false;
    float fontScale_ = 0;
    int fontRevision_ = -1;
};

}  // namespace engine::sdl
