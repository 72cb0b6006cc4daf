#pragma once
// Large world sprites at rest, each drawn once into a texture of the screen pixels it covers.
// A sprite drawn smaller than its picture reads eight texels of two mip levels for every pixel
// (trilinear), every frame; baked, a frame reads one texel a pixel (nearest, 1:1). The bake is
// the same program's output for the same vertices, the viewport moved by whole pixels, so what
// blends onto the frame is the same. All bakes share one texture: on a software rasterizer
// every further texture a frame reads costs far more than the read itself.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/OffscreenDraw.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

class SpriteBakes {
public:
    explicit SpriteBakes(const DrawPrograms& programs) : draw_(programs) {}
    ~SpriteBakes();
    SpriteBakes(const SpriteBakes&) = delete;
    SpriteBakes& operator=(const SpriteBakes&) = delete;

    // A baked piece: drawn 1:1 over the screen pixels x0 <= x < x1, y0 <= y < y1 from the
    // texture's u0..u1, v0..v1.
    struct Baked {
        GLuint texture = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // What tells a piece (the texture, its world vertices under the projection of a frame w x h)
    // from another.
    static std::uint64_t Key(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h);
    // Whether the piece was drawn the same in the last frame too (it is noted as drawn in this one).
    bool Resting(std::uint64_t key);
    // The resting piece, drawn with the plain program, baked (now, the first time it is asked
    // for); false when it is too small or too large to be worth it or there is no room left.
    bool Find(std::uint64_t key, const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h,
              Baked& out);
    // The piece's vertices that draw a baked one 1:1 with the plain program (nearest texels).
    static void AppendQuad(const Baked& b, const std::array<float, 16>& projection, int w, int h, std::vector<FrameVertex>& out);
    // Once a frame, before it is recorded: forgets the bakes not drawn for a while, and makes
    // room when a piece found none.
    void NextFrame();
    size_t count() const { return baked_.size(); }

    // Worth baking: a picture of w x h texels drawn over pw x ph pixels of a screen sw x sh,
    // smaller along both sides (so that its draw reads a coarser level than the first).
    static bool Worth(int w, int h, int pw, int ph, int sw, int sh);

private:
    // Room for a box of bw x bh texels (rows of boxes, as they come).
    bool Place(int bw, int bh, int& ax, int& ay);
    void Empty();

    struct Entry {
        Baked baked;
        long lastUsed = 0;
    };
    OffscreenDraw draw_;
    std::unordered_map<std::uint64_t, Entry> baked_;
    // Pieces asked for in the last frame and in this one.
    std::unordered_set<std::uint64_t> seenLast_, seenNow_;
    long frame_ = 0;
    GLuint atlas_ = 0, framebuffer_ = 0;
    int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
    bool full_ = false;  // a piece found no room since the last frame began
};

}  // namespace engine::sdl
