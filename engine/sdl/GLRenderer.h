#pragma once
// The OpenGL ES 3.0 renderer: reads the scene each frame and draws the cameras' world (sprite
// renderers with their materials and masks, particles) and then the canvases. A frame is first
// recorded (vertices and a list of commands) and then replayed in one upload with only the
// state changes it needs; a frame recorded equal to the last drawn one need not be drawn at all.
// Needs a current GL context (Window) for its whole life.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/FrameReplay.h"
#include "engine/sdl/FrameSteps.h"
#include "engine/sdl/KeptFrame.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

class GLTextures;
class TextCache;
class WorldRecorder;
class UIRecorder;

class GLRenderer : public IRenderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Whether frames with masks are drawn straight onto the screen, so that it needs a stencil
    // of its own; where frames are kept, they are drawn into the kept frame, which has one.
    static bool NeedsScreenStencil();

    // False (logged) when the shaders do not build; the renderer then draws nothing.
    bool ok() const { return ok_; }

    // Records the frame the scene shows now; false when it is the frame last drawn, unchanged.
    bool PrepareFrame();
    void BeginFrame() override;
    // Replays the recorded frame (recording it first if PrepareFrame was not called).
    void DrawScene() override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool ReadRows(int top, int rows, std::uint8_t* rgba) override;

    // GL errors seen so far (checked once a frame) and the draw calls of the last frame.
    long glErrors() const { return glErrors_; }
    int drawCalls() const { return drawCalls_; }
    // Frames drawn into the kept frame, how many of them whole, and the shares of the screen
    // they redrew, summed.
    struct Redraws {
        long kept = 0, whole = 0;
        double share = 0;
    };
    const Redraws& redraws() const { return redraws_; }
    size_t cachedTexts() const;
    size_t cachedTextures() const;

private:
    void Record();
    // The replay's range: from after the background, copied in, when it is held or can be.
    ReplayRange BackgroundCopy();

    bool ok_ = false;
    DrawPrograms programs_;
    std::unique_ptr<GLTextures> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameReplay> replay_;
    RecordedFrame frame_;
    std::unique_ptr<WorldRecorder> world_;
    std::unique_ptr<UIRecorder> ui_;
    // Per command, the pixels it can touch (filled by DescribeSteps).
    std::vector<PixelBox> bounds_;
    // The pieces of each command (filled by DescribeSteps).
    StepPieces pieces_;
    // The last frame drawn, kept and copied to the screen (see DrawScene).
    KeptFrame kept_;
    // The frame's background steps drawn alone (BackgroundSteps), copied in under each box
    // instead of drawn again; which ones it holds, and those of the last frame.
    KeptFrame background_{&kept_};
    std::uint64_t backgroundHeld_ = 0, backgroundLast_ = 0;
    FrameDamage damage_;
    Redraws redraws_;
    bool recorded_ = false;
    bool haveDrawn_ = false;
    std::uint64_t lastDrawn_ = 0;
    // The signature of the frame recorded, when PrepareFrame took it.
    std::optional<std::uint64_t> prepared_;
    // Fences of the frames handed to the driver and not yet known finished: at most two frames
    // in flight, or a driver that never presents (the offscreen one) queues them without bound.
    GLsync inFlight_[2] = {nullptr, nullptr};
    long frameNumber_ = 0;
    long glErrors_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
