#pragma once
// Drawing a piece into a texture of the renderer's own while a frame is recorded: what the frame
// has bound and set is saved first and put back after, so its replay finds GL as it left it.
#include <array>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// A texture of one level to draw into, w x h, read with the filter given (and given a serial,
// see TextureSerial); the binding is left as it was.
GLuint MakeTargetTexture(int w, int h, GLint filter);
// Makes the texture the framebuffer's colour; false when it cannot be drawn into. The bindings
// are left as they were.
bool AttachTexture(GLuint framebuffer, GLuint texture);

class OffscreenDraw {
public:
    explicit OffscreenDraw(const DrawPrograms& programs) : programs_(programs) {}
    ~OffscreenDraw();
    OffscreenDraw(const OffscreenDraw&) = delete;
    OffscreenDraw& operator=(const OffscreenDraw&) = delete;

    // The vertices drawn unblended with the plain program from the texture into the
    // framebuffer, through the viewport and within the box (x, y, w, h), which is cleared first.
    void Draw(GLuint framebuffer, const GLint viewport[4], const GLint box[4], const FrameVertex* vertices, size_t count,
              const std::array<float, 16>& projection, GLuint texture);

private:
    const DrawPrograms& programs_;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::sdl
