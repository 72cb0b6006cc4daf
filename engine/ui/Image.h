#pragma once
// A UI picture: simple, nine-sliced, tiled or filled (horizontal, vertical or radial, for
// progress bars). Without a sprite it draws a plain rectangle in its colour. Canvas units and
// sprite pixels correspond at pixelsPerUnit 100 (the reference), as sprites are authored.
#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // Sets the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
    // The drawn rectangle in local units (preserveAspect shrinks it to the sprite's shape).
    Rect drawRect() const;
    // The triangles in local units.
    void BuildMesh(std::vector<MeshVertex>& out) const;
    // Canvas units a sprite pixel.
    float unitsPerPixel() const;
};

}  // namespace engine
