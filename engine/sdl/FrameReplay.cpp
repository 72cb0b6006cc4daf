#include "engine/sdl/FrameReplay.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/sdl/FrameVertexLayout.h"
#include "engine/sdl/GLStateCache.h"
#include "engine/sdl/MaskReach.h"

namespace engine::sdl {

namespace {

bool Apart(const std::vector<PixelBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (!boxes[i].Intersect(boxes[j]).empty()) return false;
    return true;
}

}  // namespace

FrameReplay::FrameReplay(const DrawPrograms& programs) : programs_(programs) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetFrameVertexLayout();
}

FrameReplay::~FrameReplay() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

int FrameReplay::Draw(const RecordedFrame& frame, const std::vector<PixelBox>& bounds, const std::vector<PixelBox>* clips,
                      const ReplayRange& range, const StepPieces* pieces) {
    int drawCalls = 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = frame.vertices.size() * sizeof(FrameVertex);
    if (bytes > 0) {
        // A fresh store each frame: the driver need not wait for the frames still using the old one.
        vboCapacity_ = std::max(vboCapacity_, bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.vertices.data());
    }
    using StencilMode = GLStateCache::StencilMode;
    GLStateCache gl(programs_, frame);
    glActiveTexture(GL_TEXTURE0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const DrawPrograms::Locations& water = programs_.loc[DrawPrograms::kWater];
    const DrawPrograms::Locations& wave = programs_.loc[DrawPrograms::kWave];

    // The box this pass draws in, or none: the whole frame.
    const PixelBox* clip = nullptr;
    // Each set of masks since the stencil was last cleared writes a value of its own (gl.ref),
    // and its renderers test for that value: the pixels of earlier sets hold other values, as
    // cleared ones would, so a new set needs no clear until the values run out.
    // The pixels whose stencil masks may have set since it was last cleared: a mask clear need
    // only cover them (a board in motion has a mask per bottle, a clear of the whole screen each).
    PixelBox dirty;
    // A mask is drawn only where its set's readers can be: the rest of it is never tested.
    const std::vector<PixelBox> reach = MaskReach(frame, bounds);

    // The vertices of command i a pass must draw: from its first piece that reaches the box to
    // its last (a batch spans the whole board; the box, a bubble or two). Pieces that do not
    // reach the box would draw nothing inside it.
    auto span = [&](size_t i, const FrameCommand& c) -> std::pair<GLint, GLsizei> {
        if (!clip || !pieces || i + 1 >= pieces->begin.size()) return {c.first, c.count};
        GLint from = -1, to = -1;
        for (size_t k = pieces->begin[i]; k < pieces->begin[i + 1]; ++k) {
            const PieceSpan& p = pieces->pieces[k];
            if (p.box.Intersect(*clip).empty()) continue;
            if (from < 0) from = p.first;
            to = p.first + p.count;
        }
        if (from < 0) return {c.first, c.count};
        return {from, to - from};
    };
    auto run = [&](size_t i) {
        const FrameCommand& c = frame.commands[i];
        const bool outside = clip && bounds[i].Intersect(*clip).empty();
        switch (c.kind) {
            case FrameCommand::Kind::Clear:
                glClearColor(c.clear.r, c.clear.g, c.clear.b, 1);
                glClearStencil(0);
                gl.ScissorTo(clip);
                gl.SetColor(true);
                gl.OpenStencilWrites();
                glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                dirty = {};
                gl.ref = 0;
                break;
            case FrameCommand::Kind::ClearStencil: {
                if (gl.ref < 255) {
                    ++gl.ref;
                    break;
                }
                gl.ref = 1;
                const PixelBox box = clip ? dirty.Intersect(*clip) : dirty;
                dirty = {};
                if (box.empty()) break;  // still clear
                gl.ScissorTo(&box);
                gl.SetColor(true);
                gl.OpenStencilWrites();
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
                break;
            }
            case FrameCommand::Kind::DrawMask: {
                const PixelBox box = clip ? reach[i].Intersect(*clip) : reach[i];
                if (box.empty()) break;
                gl.Use(&programs_.mask, c.projection);
                gl.Cutoff(c.uniforms[0]);
                gl.Bind(c.state.texture);
                gl.ScissorTo(&box);
                gl.SetStencil(StencilMode::Write);
                gl.SetColor(false);
                glDrawArrays(GL_TRIANGLES, c.first, c.count);
                dirty = dirty.Union(box);
                ++drawCalls;
                break;
            }
            case FrameCommand::Kind::Draw: {
                const BatchState& s = c.state;
                if (outside || !gl.Scissor(s, clip)) break;
                gl.Use(s.program, c.projection);
                if (s.program == &programs_.water) {
                    glUniform4fv(water.layerColor, 4, c.uniforms);
                    glUniform1fv(water.top, 4, c.uniforms + 16);
                    glUniform1f(water.originY, c.uniforms[20]);
                    glUniform1f(water.surface, c.uniforms[21]);
                } else if (s.program == &programs_.wave) {
                    glUniform4fv(wave.waveColor, 1, c.uniforms);
                    glUniform1f(wave.time, c.uniforms[4]);
                    glUniform1f(wave.speed, c.uniforms[5]);
                    glUniform1f(wave.amplitude, c.uniforms[6]);
                }
                gl.Bind(s.texture);
                gl.SetStencil(s.stencil == Stencil::Off      ? StencilMode::Off
                              : s.stencil == Stencil::Inside ? StencilMode::Inside
                                                             : StencilMode::Outside);
                gl.SetColor(true);
                const auto [first, count] = span(i, c);
                glDrawArrays(GL_TRIANGLES, first, count);
                ++drawCalls;
                break;
            }
        }
    };

    // Each box is drawn as the whole frame would be, cut to the box: the frame's clear comes
    // first, so what an earlier frame left there does not show.
    const size_t passes = clips ? clips->size() : 1;
    GLint target = 0;
    if (range.base) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // A plain copy of the same rows and columns (the scissor would cut a copy too).
    auto copy = [&](const PixelBox& box) {
        gl.ScissorTo(nullptr);
        gl.SetColor(true);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, range.base);
        glBlitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
        ++drawCalls;
    };
    // A stencil nothing in the range reads or writes needs no clear over the copied background (a
    // clear cut to a box is drawn by Mesa as a quad, with a program and shader variants of its
    // own to build: the loading page's frames drew none).
    const size_t end = std::min(range.end, frame.commands.size());
    bool stencilUsed = false;
    for (size_t i = range.begin; i < end && !stencilUsed; ++i) {
        const FrameCommand& c = frame.commands[i];
        stencilUsed = c.kind == FrameCommand::Kind::DrawMask || (c.kind == FrameCommand::Kind::Draw && c.state.stencil != Stencil::Off);
    }
    // A copy waits for the drawing queued before it (a software rasterizer finishes the frame
    // so far): boxes apart from each other are all copied first, when nothing is queued yet.
    bool copiedFirst = false;
    if (range.base && clips && Apart(*clips)) {
        for (const PixelBox& box : *clips)
            if (!box.empty()) copy(box);
        copiedFirst = true;
    }
    for (size_t p = 0; p < passes; ++p) {
        clip = clips ? &(*clips)[p] : nullptr;
        dirty = {};
        gl.ref = 0;
        if (range.base) {
            const PixelBox box = clip ? *clip : PixelBox{0, 0, frame.width, frame.height};
            if (box.empty()) continue;
            if (!copiedFirst) copy(box);
            if (stencilUsed) {
                gl.ScissorTo(clip);
                gl.OpenStencilWrites();
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
            }
        }
        for (size_t i = range.begin; i < end; ++i) run(i);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    return drawCalls;
}

}  // namespace engine::sdl
