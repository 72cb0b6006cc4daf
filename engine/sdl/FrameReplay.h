#pragma once
// Draws a recorded frame: one upload of its vertices, then its commands with only the state
// changes they need, whole or only inside the boxes given.
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/FrameSteps.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// Which commands a replay runs: begin .. end - 1. With a base, the pixels of commands 0 ..
// begin - 1, drawn whole into that framebuffer, are copied in at the start of each pass instead
// (and the stencil cleared, as the frame's first clear would).
struct ReplayRange {
    size_t begin = 0, end = static_cast<size_t>(-1);
    GLuint base = 0;
};

class FrameReplay {
public:
    explicit FrameReplay(const DrawPrograms& programs);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    // bounds: the pixels each command can touch (DescribeSteps); clips: the boxes to draw in,
    // each as a pass over the whole frame, or nullptr for the whole frame; pieces (DescribeSteps'),
    // when given: a pass draws of each command only the run of pieces that reaches its box.
    // The draw calls made.
    int Draw(const RecordedFrame& frame, const std::vector<PixelBox>& bounds, const std::vector<PixelBox>* clips,
             const ReplayRange& range = {}, const StepPieces* pieces = nullptr);

private:
    const DrawPrograms& programs_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
};

}  // namespace engine::sdl
