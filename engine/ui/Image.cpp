/*
 * Turns an image's settings into triangles. BuildMesh takes the rectangle from drawRect, which may
 * shrink it to the sprite's shape, and hands it to the mesh helper for the image's type. Sliced
 * and tiled images also pass unitsPerPixel, which sets how large a sprite pixel is drawn.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kReferencePixelsPerUnit = 100;
}

float Image::unitsPerPixel() const {
    float ppu = sprite ? sprite->pixelsPerUnit : kReferencePixelsPerUnit;
    float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // At 200 pixels per unit and a multiplier of 1 this gives 100 / 200 = 0.5 canvas units.
    return kReferencePixelsPerUnit / (ppu * m);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
    // Both anchors go to one point so that the size delta is the whole size, whatever the parent's
    // size.
    rt->setAnchors(rt->anchorMin(), rt->anchorMin());
    rt->setSizeDelta({sprite->width * k, sprite->height * k});
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && (type == ImageType::Simple || type == ImageType::Filled)) {
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        Vec2 p = rt->pivot();
        // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100, and with
        // pivot 0.5 x moves by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * p.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * p.y;
            r.height = h;
        }
    }
    return r;
}

void Image::BuildMesh(std::vector<MeshVertex>& out) const {
    Rect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    if (!sprite) {
        // Slicing and tiling need a sprite, so without one those types draw a plain quad.
        if (type == ImageType::Filled) mesh::AppendFilled(out, r, fillMethod, fillOrigin, fillAmount, fillClockwise);
        else mesh::AppendQuad(out, r);
        return;
    }
    switch (type) {
    case ImageType::Simple: mesh::AppendQuad(out, r); break;
    case ImageType::Sliced: mesh::AppendSliced(out, r, *sprite, unitsPerPixel(), fillCenter); break;
    case ImageType::Tiled: mesh::AppendTiled(out, r, *sprite, unitsPerPixel()); break;
    case ImageType::Filled: mesh::AppendFilled(out, r, fillMethod, fillOrigin, fillAmount, fillClockwise); break;
    }
}

}  // namespace engine
