#pragma once
// What GL holds during a replay, so that only changes are sent.
#include <GLES3/gl3.h>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

class GLStateCache {
public:
    enum class StencilMode { Unknown, Off, Inside, Outside, Write };

    GLStateCache(const DrawPrograms& programs, const RecordedFrame& frame) : programs_(programs), frame_(frame) {}

    // The scissor to the box, or off for none.
    void ScissorTo(const PixelBox* box);
    // A batch's own scissor within the pass's clip (none: the whole frame); false when nothing
    // of it can show in this pass.
    bool Scissor(const BatchState& s, const PixelBox* clip);
    // Stencil writes or tests against the value of the mask set now in use (ref).
    void SetStencil(StencilMode mode);
    void SetColor(bool on);
    void Use(const GLProgram* p, int projection);
    void Bind(GLuint texture);
    // A mask's alpha cut-off.
    void Cutoff(float value);
    // A clear writes through the stencil write mask: opens it.
    void OpenStencilWrites();

    // The value the current set of masks writes and tests.
    int ref = 0;

private:
    const DrawPrograms& programs_;
    const RecordedFrame& frame_;
    StencilMode stencil_ = StencilMode::Unknown;
    int refSet_ = -1;
    const GLProgram* program_ = nullptr;
    int projectionOf_[DrawPrograms::kCount] = {-1, -1, -1, -1, -1};
    float cutoff_ = -1;
    GLuint texture_ = 0;
    bool textureKnown_ = false;
    int scissor_ = -1;  // -1 unknown, 0 off, 1 on
    PixelBox scissorBox_{0, 0, -1, -1};
    bool colorOn_ = true;
};

}  // namespace engine::sdl
