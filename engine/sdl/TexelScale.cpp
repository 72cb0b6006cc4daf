#include "engine/sdl/TexelScale.h"

#include <cmath>

namespace engine::sdl {

namespace {
// A step of 1 + this many texels a pixel still reads the first level alone: the weight of the
// next level at that scale rounds to nothing, and a picture drawn 1:1 comes out of its projection
// a float's rounding off 1.
constexpr float kSlack = 1e-4f;
}  // namespace

bool DrawMinifies(const RecordedFrame& frame, const FrameCommand& command, int texWidth, int texHeight) {
    if (command.projection < 0 || static_cast<size_t>(command.projection) >= frame.projections.size()) return true;
    const auto& m = frame.projections[static_cast<size_t>(command.projection)];
    const float sx = m[0] * 0.5f * static_cast<float>(frame.width), sy = m[5] * 0.5f * static_cast<float>(frame.height);
    const float tw = static_cast<float>(texWidth), th = static_cast<float>(texHeight);
    const GLint end = command.first + command.count;
    for (GLint i = command.first; i + 2 < end; i += 3) {
        const FrameVertex& a = frame.vertices[static_cast<size_t>(i)];
        const FrameVertex& b = frame.vertices[static_cast<size_t>(i + 1)];
        const FrameVertex& c = frame.vertices[static_cast<size_t>(i + 2)];
        // Two sides in pixels and in texels; the texels a pixel step covers is their ratio
        // (the inverse of the pixel sides times the texel sides).
        const float px1 = (b.x - a.x) * sx, py1 = (b.y - a.y) * sy, px2 = (c.x - a.x) * sx, py2 = (c.y - a.y) * sy;
        const float det = px1 * py2 - px2 * py1;
        if (!(std::fabs(det) > 1e-6f)) continue;  // no area: no pixel reads it
        const float tu1 = (b.u - a.u) * tw, tv1 = (b.v - a.v) * th, tu2 = (c.u - a.u) * tw, tv2 = (c.v - a.v) * th;
        const float dudx = (tu1 * py2 - tu2 * py1) / det, dvdx = (tv1 * py2 - tv2 * py1) / det;
        const float dudy = (tu2 * px1 - tu1 * px2) / det, dvdy = (tv2 * px1 - tv1 * px2) / det;
        const float limit = (1 + kSlack) * (1 + kSlack);
        if (dudx * dudx + dvdx * dvdx > limit || dudy * dudy + dvdy * dvdy > limit) return true;
    }
    return false;
}

}  // namespace engine::sdl
