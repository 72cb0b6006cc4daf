#pragma once
// Large world sprites at rest, each drawn once into a texture of the screen pixels it covers.
// A sprite drawn smaller than its picture reads eight texels of two mip levels for every pixel
// (trilinear), every frame; baked, a frame reads one texel a pixel (nearest, 1:1). The bake is
// the same program's output for the same vertices and viewport moved by whole pixels, so what
// blends onto the frame is the same.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

class SpriteBakes {
public:
    explicit SpriteBakes(const DrawPrograms& programs) : programs_(programs) {}
    ~SpriteBakes();
    SpriteBakes(const SpriteBakes&) = delete;
    SpriteBakes& operator=(const SpriteBakes&) = delete;

    // A baked piece: its texture, drawn 1:1 over the screen pixels x0 <= x < x1, y0 <= y < y1.
    struct Baked {
        GLuint texture = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // What tells a piece (the texture, its world vertices under the projection of a frame w x h)
    // from another.
    static std::uint64_t Key(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h);
    // Whether the piece was drawn the same in the last frame too (it is noted as drawn in this one).
    bool Resting(std::uint64_t key);
    // The resting piece, drawn with the plain program, baked (now, the first time it is asked
    // for); false when it is too small or too large to be worth it, or the bake failed.
    bool Find(std::uint64_t key, const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h,
              Baked& out);
    // The piece's vertices that draw a baked one 1:1 with the plain program (nearest texels).
    static void AppendQuad(const Baked& b, const std::array<float, 16>& projection, int w, int h, std::vector<FrameVertex>& out);
    // Once a frame, before it is recorded: frees the bakes not drawn for a while.
    void NextFrame();
    size_t count() const { return baked_.size(); }

private:
    bool Bake(const std::vector<FrameVertex>& piece, GLuint texture, const std::array<float, 16>& projection, int w, int h, Baked& out);

    struct Entry {
        Baked baked;
        long lastUsed = 0;
    };
    const DrawPrograms& programs_;
    std::unordered_map<std::uint64_t, Entry> baked_;
    // Pieces asked for in the last frame and in this one.
    std::unordered_set<std::uint64_t> seenLast_, seenNow_;
    long frame_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::sdl
