#include "engine/sdl/SpriteBakes.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/FrameHasher.h"
#include "engine/sdl/GLTextures.h"

namespace engine::sdl {

namespace {

// Smaller pieces cost little to draw as they are; one of more than a sixteenth of the screen
// (a page's background, held apart already) would take a texture near the screen's size.
bool WorthOwnTexture(long long area, int screenWidth, int screenHeight) {
    return area >= 4096 && area * 16 <= static_cast<long long>(screenWidth) * screenHeight;
}

// The shared texture's side: 1 MB, room for the glasses of a full board on a phone's screen.
constexpr int kAtlas = 512;
// Frames a bake is kept undrawn (a level's board comes and goes; a bottle lifted comes back).
constexpr long kKeepFrames = 120;

}  // namespace

SpriteBakes::~SpriteBakes() { Empty(); }

void SpriteBakes::Empty() {
    baked_.clear();
    rowX_ = rowY_ = rowHeight_ = 0;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    framebuffer_ = atlas_ = 0;
}

bool SpriteBakes::Worth(int w, int h, int pw, int ph, int sw, int sh) {
    return pw > 0 && ph > 0 && pw < w && ph < h && WorthOwnTexture(static_cast<long long>(pw) * ph, sw, sh);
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
    if (!WorthOwnTexture(area, w, h) || !Place(bw, bh, ax, ay)) return false;
    if (!atlas_) {
        atlas_ = MakeTargetTexture(kAtlas, kAtlas, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        AttachTexture(framebuffer_, atlas_);
    }
    b.texture = atlas_;
    constexpr float side = kAtlas;
    b.u0 = static_cast<float>(ax) / side, b.u1 = static_cast<float>(ax + bw) / side;
    b.v0 = static_cast<float>(ay) / side, b.v1 = static_cast<float>(ay + bh) / side;
    // The screen's viewport moved by whole pixels onto the piece's place: each texel is the
    // pixel it stands for, rasterized and sampled as on the screen, the program's output unblended.
    const GLint viewport[4] = {ax - b.x0, ay - b.y0, w, h}, box[4] = {ax, ay, bw, bh};
    draw_.Draw(framebuffer_, viewport, box, piece.data(), piece.size(), m, texture);
    baked_[key] = {b, frame_};
    out = b;
    return true;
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
