#include "engine/sdl/SpriteBakes.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/FrameVertexLayout.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

namespace {

// Smaller pieces cost little to draw as they are; a piece of more than a sixteenth of the screen
// (a page's background, held apart already) would hold a texture nearly the screen's size.
constexpr long long kMinArea = 4096;
constexpr long long kScreenShare = 16;
constexpr size_t kMaxBakes = 48;
// Frames a bake is kept undrawn (a level's board comes and goes; a bottle lifted comes back).
constexpr long kKeepFrames = 120;

}  // namespace

SpriteBakes::~SpriteBakes() {
    for (auto& [key, e] : baked_)
        if (e.baked.texture) glDeleteTextures(1, &e.baked.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SpriteBakes::NextFrame() {
    ++frame_;
    seenLast_.swap(seenNow_);
    seenNow_.clear();
    for (auto it = baked_.begin(); it != baked_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.baked.texture) glDeleteTextures(1, &it->second.baked.texture);
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint64_t SpriteBakes::Key(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& m, int w, int h) {
    FrameHasher key;
    key.Word(TextureSerial(texture));
    key.Word(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    key.Bytes(m.data(), sizeof(float) * m.size());
    key.Bytes(piece.data(), sizeof(FrameVertex) * piece.size());
    return key.h;
}

bool SpriteBakes::Resting(std::uint64_t key) {
    seenNow_.insert(key);
    return seenLast_.count(key) > 0;
}

bool SpriteBakes::Find(std::uint64_t key, const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& m, int w, int h,
                       Baked& out) {
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        it->second.lastUsed = frame_;
        out = it->second.baked;
        return out.texture != 0;
    }
    if (piece.size() < 3 || w <= 0 || h <= 0 || baked_.size() >= kMaxBakes) return false;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const FrameVertex& v : piece) {
        const float px = (m[0] * v.x + m[12] + 1) * 0.5f * static_cast<float>(w);
        const float py = (m[5] * v.y + m[13] + 1) * 0.5f * static_cast<float>(h);
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    // A pixel more all round than the vertices reach: every pixel whose centre they cover.
    auto whole = [](float f, int limit) { return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(limit))); };
    Baked b;
    b.x0 = whole(std::floor(x0) - 1, w), b.x1 = whole(std::ceil(x1) + 1, w);
    b.y0 = whole(std::floor(y0) - 1, h), b.y1 = whole(std::ceil(y1) + 1, h);
    const long long area = static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    if (area < kMinArea || area * kScreenShare > static_cast<long long>(w) * h) return false;
    Bake(piece, texture, m, w, h, b);  // a failed one is remembered as such (texture 0)
    baked_[key] = {b, frame_};
    out = b;
    return b.texture != 0;
}

bool SpriteBakes::Bake(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h, Baked& b) {
    GLint drawFb = 0, readFb = 0, viewport[4] = {}, vao = 0, buffer = 0, program = 0, bound = 0;
    GLfloat clear[4] = {};
    GLboolean mask[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST), stencil = glIsEnabled(GL_STENCIL_TEST);

    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    glGenTextures(1, &b.texture);
    RegisterTexture(b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, bw, bh);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The screen's viewport moved by whole pixels: each texel is the pixel it stands for,
        // rasterized and sampled as on the screen, and the program's output unblended.
        glViewport(-b.x0, -b.y0, w, h);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (!vao_) {
            glGenVertexArrays(1, &vao_);
            glGenBuffers(1, &vbo_);
            glBindVertexArray(vao_);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            SetFrameVertexLayout();
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.size() * sizeof(FrameVertex)), piece.data(), GL_STREAM_DRAW);
        glUseProgram(programs_.plain.id());
        glUniformMatrix4fv(programs_.loc[DrawPrograms::kPlain].proj, 1, GL_FALSE, projection.data());
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(piece.size()));
    }
    glDeleteFramebuffers(1, &fb);
    if (!complete) {
        glDeleteTextures(1, &b.texture);
        b.texture = 0;
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFb));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFb));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glUseProgram(static_cast<GLuint>(program));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    const GLenum caps[3] = {GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST};
    const GLboolean was[3] = {blend, scissor, stencil};
    for (int i = 0; i < 3; ++i) {
        if (was[i]) glEnable(caps[i]);
        else glDisable(caps[i]);
    }
    return b.texture != 0;
}

void SpriteBakes::AppendQuad(const Baked& b, const std::array<float, 16>& m, int w, int h, std::vector<FrameVertex>& out) {
    // Screen pixels back to world units through the projection (never rotated).
    auto wx = [&](int px) { return (static_cast<float>(px) / static_cast<float>(w) * 2 - 1 - m[12]) / m[0]; };
    auto wy = [&](int py) { return (static_cast<float>(py) / static_cast<float>(h) * 2 - 1 - m[13]) / m[5]; };
    const float x0 = wx(b.x0), x1 = wx(b.x1), y0 = wy(b.y0), y1 = wy(b.y1);
    const FrameVertex bl{x0, y0, 0, 0, 1, 1, 1, 1, 0}, br{x1, y0, 1, 0, 1, 1, 1, 1, 0}, tr{x1, y1, 1, 1, 1, 1, 1, 1, 0},
        tl{x0, y1, 0, 1, 1, 1, 1, 1, 0};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace engine::sdl
