#pragma once
// The renderer's programs (sprite, plain, mask, water, wave) and their uniforms' locations.
#include <string>

#include "engine/sdl/GLProgram.h"

namespace engine::sdl {

struct DrawPrograms {
    enum Slot { kSprite = 0, kWater = 1, kWave = 2, kPlain = 3, kMask = 4, kCount = 5 };
    struct Locations {
        GLint proj = -1, cutoff = -1, layerColor = -1, top = -1, originY = -1, surface = -1;
        GLint waveColor = -1, time = -1, speed = -1, amplitude = -1;
    };
    GLProgram sprite, water, wave, plain, mask;
    Locations loc[kCount];

    // False (with the compiler's message) when one does not build.
    bool Build(std::string& error);
    int SlotOf(const GLProgram* p) const { return p == &sprite ? kSprite : p == &water ? kWater : p == &plain ? kPlain : p == &mask ? kMask : kWave; }
};

}  // namespace engine::sdl
