#pragma once
// The renderer reads the scene once a frame: active cameras with the sprite renderers and
// particle systems they see, then every canvas above them. The scene never calls it.
#include <cstdint>
#include <vector>

namespace engine {

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void BeginFrame() = 0;
    virtual void DrawScene() = 0;
    virtual void EndFrame() = 0;
    // The frame drawn so far, RGBA, top row first; false when nothing can be read.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

// For --headless runs: draws nothing and keeps count.
class NullRenderer : public IRenderer {
public:
    void BeginFrame() override {}
    void DrawScene() override { ++frames_; }
    void EndFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    long framesDrawn() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace engine
