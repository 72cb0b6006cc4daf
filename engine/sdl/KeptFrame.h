#pragma once
// An offscreen buffer of the screen's size, laid out as the screen is: the last frame drawn,
// kept (colour and stencil) and copied to the screen so that the next frame need redraw only
// what changed; or the frame's unchanging background, copied in under each box (its colour; the
// stencil it draws with is the kept frame's).
#include <GLES3/gl3.h>

namespace engine::sdl {

class KeptFrame {
public:
    KeptFrame() = default;
    // A buffer drawn with the other's stencil attached (whose contents it then overwrites): a
    // software driver builds its shader variants for a target with a stencil apart from those
    // for one without, so the background drawn without one had variants of its own to build.
    explicit KeptFrame(const KeptFrame* stencilOf) : stencilOf_(stencilOf) {}
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Makes (or remakes, at a new size) the buffer; false when there can be none (a
    // multisampled screen, an incomplete buffer: logged once), and every frame is drawn whole.
    bool Ensure(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    // Copies the buffer to the screen; the screen framebuffer is bound after.
    void CopyToScreen() const;
    // Whether it holds the last frame drawn (a new buffer holds nothing).
    bool valid = false;

private:
    GLuint fbo_ = 0, color_ = 0, stencil_ = 0;
    int width_ = 0, height_ = 0;
    const KeptFrame* stencilOf_ = nullptr;
    bool failed_ = false, bgra_ = false;
};

}  // namespace engine::sdl
