#pragma once
// Triangles for drawing a sprite into a rectangle: simple, nine-sliced, tiled, and filled
// (horizontal, vertical, radial) for progress bars. Shared by world sprites and UI images, so
// both slice the same way. Positions are in the caller's local units; uv (0,0) is the bottom
// left of the picture.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct MeshVertex {
    Vec2 pos;
    Vec2 uv;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

namespace mesh {

// The rectangle with the whole picture (or the uv window given).
void AppendQuad(std::vector<MeshVertex>& out, Rect r, Rect uv = {0, 0, 1, 1});

// Nine-slice: the sprite's border (pixels) drawn at unitsPerPixel local units a pixel; the
// border shrinks evenly when the rectangle is smaller than the two borders together.
void AppendSliced(std::vector<MeshVertex>& out, Rect r, const Sprite& sprite, float unitsPerPixel, bool fillCenter = true);

// Repeats the picture at its own size (unitsPerPixel local units a pixel); the last tiles are cut.
// A sprite with a border keeps the border sliced and tiles only its centre.
void AppendTiled(std::vector<MeshVertex>& out, Rect r, const Sprite& sprite, float unitsPerPixel);

// The part of a simple quad given by amount (0..1). origin: Horizontal 0 = left, 1 = right;
// Vertical 0 = bottom, 1 = top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
void AppendFilled(std::vector<MeshVertex>& out, Rect r, FillMethod method, int origin, float amount, bool clockwise);

}  // namespace mesh
}  // namespace engine
