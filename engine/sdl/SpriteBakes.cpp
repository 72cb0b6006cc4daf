#include "engine/sdl/SpriteBakes.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/FrameVertexLayout.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

namespace {

// Smaller pieces cost little to draw as they are; a piece of more than a sixteenth of the screen
// (a page's background, held apart already) would not leave room for the rest.
constexpr long long kMinArea = 4096;
constexpr long long kScreenShare = 16;
// The shared texture's side: 1 MB, room for the glasses of a full board on a phone's screen.
constexpr int kAtlas = 512;
// Frames a bake is kept undrawn (a level's board comes and goes; a bottle lifted comes back).
constexpr long kKeepFrames = 120;

}  // namespace

SpriteBakes::~SpriteBakes() {
    Empty();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SpriteBakes::Empty() {
    baked_.clear();
    rowX_ = rowY_ = rowHeight_ = 0;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    framebuffer_ = atlas_ = 0;
}

void SpriteBakes::NextFrame() {
    ++frame_;
    seenLast_.swap(seenNow_);
    seenNow_.clear();
    bool stale = false;
    for (auto it = baked_.begin(); it != baked_.end();) {
        stale = stale || it->second.lastUsed < frame_ - 1;
        if (frame_ - it->second.lastUsed > kKeepFrames) it = baked_.erase(it);
        else ++it;
    }
    // The room is given back all at once, between frames: when nothing is left, or when a piece
    // found none and some bakes are no longer drawn (a new board). Those still drawn are made
    // again as they are asked for.
    if ((baked_.empty() && atlas_) || (full_ && stale)) Empty();
    full_ = false;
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

bool SpriteBakes::Place(int bw, int bh, int& ax, int& ay) {
    if (rowX_ + bw > kAtlas) {
        rowY_ += rowHeight_;
        rowX_ = rowHeight_ = 0;
    }
    if (bw > kAtlas || rowY_ + bh > kAtlas) {
        full_ = true;
        return false;
    }
    ax = rowX_, ay = rowY_;
    rowX_ += bw;
    rowHeight_ = std::max(rowHeight_, bh);
    return true;
}

bool SpriteBakes::Find(std::uint64_t key, const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& m, int w, int h,
                       Baked& out) {
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        it->second.lastUsed = frame_;
        out = it->second.baked;
        return true;
    }
    if (piece.size() < 3 || w <= 0 || h <= 0) return false;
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
    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    const long long area = static_cast<long long>(bw) * bh;
    int ax = 0, ay = 0;
    if (area < kMinArea || area * kScreenShare > static_cast<long long>(w) * h || !Place(bw, bh, ax, ay)) return false;
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        RegisterTexture(atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kAtlas, kAtlas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    b.texture = atlas_;
    constexpr float side = kAtlas;
    b.u0 = static_cast<float>(ax) / side, b.u1 = static_cast<float>(ax + bw) / side;
    b.v0 = static_cast<float>(ay) / side, b.v1 = static_cast<float>(ay + bh) / side;
    Bake(piece, texture, m, w, h, ax, ay, b);
    baked_[key] = {b, frame_};
    out = b;
    return true;
}

void SpriteBakes::Bake(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h, int ax,
                       int ay, const Baked& b) {
    GLint drawFb = 0, readFb = 0, viewport[4] = {}, scissorBox[4] = {}, vao = 0, buffer = 0, program = 0, bound = 0;
    GLfloat clear[4] = {};
    GLboolean mask[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLenum caps[3] = {GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST};
    GLboolean was[3];
    for (int i = 0; i < 3; ++i) was[i] = glIsEnabled(caps[i]);

    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The screen's viewport moved by whole pixels onto the piece's place: each texel is the
    // pixel it stands for, rasterized and sampled as on the screen, the program's output unblended.
    glViewport(ax - b.x0, ay - b.y0, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(ax, ay, b.x1 - b.x0, b.y1 - b.y0);
    glDisable(GL_BLEND);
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

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFb));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFb));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glUseProgram(static_cast<GLuint>(program));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    for (int i = 0; i < 3; ++i) {
        if (was[i]) glEnable(caps[i]);
        else glDisable(caps[i]);
    }
}

void SpriteBakes::AppendQuad(const Baked& b, const std::array<float, 16>& m, int w, int h, std::vector<FrameVertex>& out) {
    // Screen pixels back to world units through the projection (never rotated).
    auto wx = [&](int px) { return (static_cast<float>(px) / static_cast<float>(w) * 2 - 1 - m[12]) / m[0]; };
    auto wy = [&](int py) { return (static_cast<float>(py) / static_cast<float>(h) * 2 - 1 - m[13]) / m[5]; };
    const float x0 = wx(b.x0), x1 = wx(b.x1), y0 = wy(b.y0), y1 = wy(b.y1);
    const FrameVertex bl{x0, y0, b.u0, b.v0, 1, 1, 1, 1, 0}, br{x1, y0, b.u1, b.v0, 1, 1, 1, 1, 0}, tr{x1, y1, b.u1, b.v1, 1, 1, 1, 1, 0},
        tl{x0, y1, b.u0, b.v1, 1, 1, 1, 1, 0};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace engine::sdl
