#include "engine/sdl/DrawPrograms.h"

namespace engine::sdl {

bool DrawPrograms::Build(std::string& error) {
    if (!sprite.Build(shaders::kVertex, shaders::kSpriteFragment, error) || !water.Build(shaders::kVertex, shaders::kWaterFragment, error) ||
        !wave.Build(shaders::kVertex, shaders::kWaveFragment, error) || !plain.Build(shaders::kVertex, shaders::kPlainFragment, error) ||
        !mask.Build(shaders::kVertex, shaders::kMaskFragment, error))
        return false;
    const GLProgram* programs[kCount] = {&sprite, &water, &wave, &plain, &mask};
    for (int i = 0; i < kCount; ++i) {
        const GLProgram& p = *programs[i];
        glUseProgram(p.id());
        glUniform1i(p.Uniform("u_tex"), 0);
        Locations& l = loc[i];
        l.proj = p.Uniform("u_proj");
        l.cutoff = p.Uniform("u_alphaCutoff");
        l.layerColor = p.Uniform("u_layerColor");
        l.top = p.Uniform("u_top");
        l.originY = p.Uniform("u_originY");
        l.surface = p.Uniform("u_surfaceLight");
        l.waveColor = p.Uniform("u_waveColor");
        l.time = p.Uniform("u_time");
        l.speed = p.Uniform("u_speed");
        l.amplitude = p.Uniform("u_amplitude");
    }
    return true;
}

}  // namespace engine::sdl
