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
    // Rows top .. top + rows - 1 of it (counted from the top, of the full width), RGBA, top row
    // first, into rows * width * 4 bytes; a frame read a strip at a time needs no buffer its size.
    virtual bool ReadRows(int top, int rows, std::uint8_t* rgba) = 0;
};

// For --headless runs: draws nothing and keeps count.
class NullRenderer : public IRenderer {
public:
    void BeginFrame() override {}
    void DrawScene() override { ++frames_; }
    void EndFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool ReadRows(int, int, std::uint8_t*) override { return false; }
    long framesDrawn() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace engine
