#pragma once
// Records the cameras' world into a frame: each enabled camera's clear and projection, then the
// sprite renderers it sees (their materials, the stencil masks that reach them) and particles.
#include <memory>
#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/RecordedFrame.h"
#include "engine/sdl/SpriteBakes.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Transform;
class SpriteMask;
class ParticleSystem;
}  // namespace engine

namespace engine::sdl {

class GLTextures;
struct TexelBounds;

class WorldRecorder {
public:
    WorldRecorder(RecordedFrame& frame, GLTextures& textures, const DrawPrograms& programs)
        : frame_(frame), textures_(textures), programs_(programs),
          bakes_(std::make_unique<SpriteBakes>(programs)) {}

    // Appends the world to the frame begun.
    void Record();

private:
    void DrawSpriteRenderer(SpriteRenderer& r, const std::vector<SpriteMask*>& masks);
    void PrepareStencil(const std::vector<SpriteMask*>& reaching);
    // A simple quad's corner at uv (0,0), its sides to uv (1,0) and (0,1), and the pixels each
    // side spans on the screen.
    struct QuadSides {
        Vec2 origin, alongU, alongV;
        float lu = 0, lv = 0;
    };
    // False for a mesh that is not a simple quad, or one drawn over no pixels.
    bool DrawnSides(const std::vector<MeshVertex>& quad, const Transform& t, QuadSides& q) const;
    // Whether the sprite's quad is drawn large enough, and smaller than its picture, for a bake to be worth making.
    bool Large(const std::vector<TexelBounds>& levels, const QuadSides& q) const;
    // A large piece of the plain program (the sprite's quad as trimmed) that rests is drawn
    // from its bake: true when it was.
    bool DrawLarge(const SpriteRenderer& r, BatchState& st);
    // Cuts a sprite's quad down to where its texels can show at the scale it is drawn at.
    void Trim(std::vector<MeshVertex>& quad, const std::vector<TexelBounds>& levels, const QuadSides& q) const;
    void DrawParticles(ParticleSystem& p);

    RecordedFrame& frame_;
    GLTextures& textures_;
    const DrawPrograms& programs_;
    std::vector<MeshVertex> scratch_;
    std::unique_ptr<SpriteBakes> bakes_;
    std::vector<FrameVertex> piece_;
    // The masks the stencil holds now.
    std::vector<const SpriteMask*> stencilMasks_;
    bool stencilValid_ = false;
};

}  // namespace engine::sdl
