#pragma once
// A frame as recorded from the scene: its vertices, projections and the list of commands that
// draw them, with the batching that merges neighbouring draws of the same state.
#include <array>
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SpriteMesh.h"

namespace engine {
class Transform;
}

namespace engine::sdl {

class GLProgram;

struct FrameVertex {
    float x, y, u, v;
    float r, g, b, a;
    float grey;
};

enum class Stencil { Off, Inside, Outside };

struct BatchState {
    const GLProgram* program = nullptr;
    GLuint texture = 0;
    Stencil stencil = Stencil::Off;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    bool operator==(const BatchState&) const = default;
};

// One step of a recorded frame.
struct FrameCommand {
    enum class Kind { Clear, ClearStencil, Draw, DrawMask } kind = Kind::Draw;
    Color clear;
    BatchState state;
    int projection = 0;  // index into RecordedFrame::projections
    GLint first = 0;
    GLsizei count = 0;
    // The water's layer colours, tops, origin and surface light; the wave's colour, time,
    // speed and amplitude; a mask's alpha cut-off.
    float uniforms[22] = {};
};

struct RecordedFrame {
    int width = 0, height = 0;
    std::vector<std::array<float, 16>> projections;
    std::vector<FrameVertex> vertices;
    std::vector<FrameCommand> commands;
    // Where each piece (a sprite, a particle, a mask) of the frame starts in vertices.
    std::vector<GLint> pieceStarts;

    // Empties it for a frame of the given size, which starts with a clear to black.
    void Begin(int w, int h);
    void SetProjection(float left, float right, float bottom, float top);
    // Starts a batch of the given state (the last one is flushed first by the callers).
    void Apply(const BatchState& s);
    // Ends the batch being recorded as a draw command, when it has vertices.
    void Flush();
    // Starts a new batch unless the one being recorded has this state.
    void Continue(const BatchState& s);
    // The next draw starts a batch of its own (it sets its own uniforms or state).
    void Break() { haveState_ = false; }
    // Vertices added outside a batch (the masks) are not a part of the next one.
    void SkipAdded() { batchStart_ = vertices.size(); }
    // The command the batch being recorded becomes; its uniforms are the caller's to fill.
    FrameCommand& pending() { return pending_; }
    // A mesh as one piece of the current batch, in world space, in one colour.
    void Submit(const BatchState& state, const std::vector<MeshVertex>& mesh, const Transform& t, Color color, float grey);

    // The screen pixels vertices first .. first + count - 1 can touch under the projection, a
    // pixel more all round, within limit.
    PixelBox BoundsOf(GLint first, GLsizei count, int projection, PixelBox limit) const;

private:
    BatchState current_;
    bool haveState_ = false;
    FrameCommand pending_;
    size_t batchStart_ = 0;
};

}  // namespace engine::sdl
