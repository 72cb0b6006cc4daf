#pragma once
// Records the cameras' world into a frame: each enabled camera's clear and projection, then the
// sprite renderers it sees (their materials, the stencil masks that reach them) and particles.
#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Transform;
class SpriteMask;
class ParticleSystem;
}  // namespace engine

namespace engine::sdl {

class GLTextures;

class WorldRecorder {
public:
    WorldRecorder(RecordedFrame& frame, GLTextures& textures, const DrawPrograms& programs)
        : frame_(frame), textures_(textures), programs_(programs) {}

    // Appends the world to the frame begun.
    void Record();

private:
    void DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks);
    void PrepareStencil(const std::vector<SpriteMask*>& reaching);
    // Cuts a sprite's quad down to where its texels can show at the scale it is drawn at.
    void Trim(std::vector<MeshVertex>& quad, const Transform& t, const Sprite& sprite) const;
    void DrawParticles(ParticleSystem& p);

    RecordedFrame& frame_;
    GLTextures& textures_;
    const DrawPrograms& programs_;
    std::vector<MeshVertex> scratch_;
    // The masks the stencil holds now.
    std::vector<const SpriteMask*> stencilMasks_;
    bool stencilValid_ = false;
};

}  // namespace engine::sdl
