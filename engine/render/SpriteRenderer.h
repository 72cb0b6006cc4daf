#pragma once
// A sprite in the world: drawn by the camera in sorting order (then farther z first, then
// hierarchy order), tinted, optionally sliced or tiled to a size, flipped, with a material, and
// optionally clipped by sprite masks.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

class Sprite;
class Transform;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units of a sliced or tiled sprite before the transform's scale; {0, 0} means the
    // sprite's own size.
    Vec2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // The "Water" shader measures layer heights from this transform's world position; nullptr
    // means the renderer's parent (the bottle), or the renderer itself when it has none.
    Transform* heightOrigin = nullptr;

    // The material shared with others (nullptr draws "Sprites/Default").
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own material: the first call replaces the shared one by a copy.
    Material* material();

    // Local rectangle (units, before the transform) that the sprite covers; empty without sprite.
    Rect localBounds() const;
    // The triangles to draw, in local units; empty without sprite.
    void BuildMesh(std::vector<MeshVertex>& out) const;
    // World y of the water origin (see heightOrigin).
    float HeightOriginY() const;

private:
    bool ownMaterial_ = false;
};

}  // namespace engine
