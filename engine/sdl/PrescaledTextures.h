#pragma once
// Pictures drawn smaller than they are, each made once more at the size it is drawn. Read from
// its mip chain, a minified picture costs a trilinear read (eight texels of two levels) for
// every pixel of every frame; made at its drawn size from the same chain with the same filter,
// it costs one bilinear read of a single level, wherever it is drawn and however turned.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <GLES3/gl3.h>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/OffscreenDraw.h"

namespace engine::sdl {

class PrescaledTextures {
public:
    explicit PrescaledTextures(const DrawPrograms& programs) : draw_(programs) {}
    ~PrescaledTextures();
    PrescaledTextures(const PrescaledTextures&) = delete;
    PrescaledTextures& operator=(const PrescaledTextures&) = delete;

    // The mipmapped texture as it reads drawn whole over pw x ph pixels, made into a texture of
    // pw x ph texels; 0 while there is none: one is made the second frame running it is asked
    // for, so a size that changes every frame (a picture growing) is never made.
    GLuint Find(GLuint texture, int pw, int ph);
    // Once a frame, before it is recorded: frees those not asked for in a while.
    void NextFrame();
    size_t count() const { return made_.size(); }

    // Worth making: a picture of w x h texels drawn over pw x ph pixels of a screen sw x sh.
    static bool Worth(int w, int h, int pw, int ph, int sw, int sh);

private:
    GLuint Make(GLuint texture, int pw, int ph);

    struct Entry {
        GLuint texture = 0;
        long lastUsed = 0;
    };
    OffscreenDraw draw_;
    std::unordered_map<std::uint64_t, Entry> made_;
    // Asked for in the last frame and in this one.
    std::unordered_set<std::uint64_t> seenLast_, seenNow_;
    long frame_ = 0;
};

}  // namespace engine::sdl
