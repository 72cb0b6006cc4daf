#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {

Material* SpriteRenderer::material() {
    if (!ownMaterial_) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return sharedMaterial.get();
}

Rect SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    Vec2 full = sprite->worldSize();
    Vec2 s = (drawMode == SpriteDrawMode::Simple || (size.x == 0 && size.y == 0)) ? full : size;
    return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::BuildMesh(std::vector<MeshVertex>& out) const {
    if (!sprite) return;
    size_t first = out.size();
    Rect r = localBounds();
    float unitsPerPixel = 1.0f / sprite->pixelsPerUnit;
    switch (drawMode) {
    case SpriteDrawMode::Simple: mesh::AppendQuad(out, r); break;
    case SpriteDrawMode::Sliced: mesh::AppendSliced(out, r, *sprite, unitsPerPixel); break;
    case SpriteDrawMode::Tiled: mesh::AppendTiled(out, r, *sprite, unitsPerPixel); break;
    }
    if (flipX || flipY) {
        // Mirror about the pivot, as engines flip sprites.
        for (size_t i = first; i < out.size(); ++i) {
            if (flipX) out[i].pos.x = -out[i].pos.x;
            if (flipY) out[i].pos.y = -out[i].pos.y;
        }
    }
}

float SpriteRenderer::HeightOriginY() const {
    if (heightOrigin) return heightOrigin->position().y;
    Transform* t = transform();
    if (!t) return 0;
    return t->parent() ? t->parent()->position().y : t->position().y;
}

}  // namespace engine
