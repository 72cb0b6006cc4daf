#include "engine/sdl/GLStateCache.h"

#include <algorithm>

namespace engine::sdl {

void GLStateCache::ScissorTo(const PixelBox* r) {
    if (!r) {
        if (scissor_ != 0) glDisable(GL_SCISSOR_TEST);
        scissor_ = 0;
        return;
    }
    if (scissor_ != 1) glEnable(GL_SCISSOR_TEST);
    scissor_ = 1;
    const PixelBox b{r->x0, r->y0, std::max(r->x0, r->x1), std::max(r->y0, r->y1)};
    if (!(b == scissorBox_)) glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    scissorBox_ = b;
}

bool GLStateCache::Scissor(const BatchState& s, const PixelBox* clip) {
    if (!s.scissor && !clip) {
        ScissorTo(nullptr);
        return true;
    }
    PixelBox r = clip ? *clip : PixelBox{s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)};
    if (s.scissor && clip) r = r.Intersect({s.sx, s.sy, s.sx + std::max(0, s.sw), s.sy + std::max(0, s.sh)});
    if (clip && r.empty()) return false;
    ScissorTo(&r);
    return true;
}

void GLStateCache::SetStencil(StencilMode mode) {
    if (mode == stencil_ && (mode == StencilMode::Off || ref == refSet_)) return;
    refSet_ = ref;
    if (mode == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
    } else {
        if (stencil_ == StencilMode::Off || stencil_ == StencilMode::Unknown) glEnable(GL_STENCIL_TEST);
        if (mode == StencilMode::Write) {
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, ref, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
            glStencilMask(0);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilFunc(mode == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL, ref, 0xFF);
        }
    }
    stencil_ = mode;
}

void GLStateCache::SetColor(bool on) {
    if (on == colorOn_) return;
    GLboolean v = on ? GL_TRUE : GL_FALSE;
    glColorMask(v, v, v, v);
    colorOn_ = on;
}

void GLStateCache::Use(const GLProgram* p, int projection) {
    if (p != program_) glUseProgram(p->id());
    program_ = p;
    const int slot = programs_.SlotOf(p);
    if (projectionOf_[slot] != projection && projection >= 0) {
        glUniformMatrix4fv(programs_.loc[slot].proj, 1, GL_FALSE, frame_.projections[static_cast<size_t>(projection)].data());
        projectionOf_[slot] = projection;
    }
}

void GLStateCache::Bind(GLuint t) {
    if (textureKnown_ && t == texture_) return;
    glBindTexture(GL_TEXTURE_2D, t);
    texture_ = t;
    textureKnown_ = true;
}

void GLStateCache::Cutoff(float value) {
    if (cutoff_ != value) glUniform1f(programs_.loc[DrawPrograms::kMask].cutoff, value);
    cutoff_ = value;
}

void GLStateCache::OpenStencilWrites() {
    if (stencil_ != StencilMode::Write) {
        glStencilMask(0xFF);
        if (stencil_ == StencilMode::Inside || stencil_ == StencilMode::Outside) stencil_ = StencilMode::Unknown;
    }
}

}  // namespace engine::sdl
