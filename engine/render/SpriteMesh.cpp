#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine::mesh {
namespace {

void Tri(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Position and uv of a point of the rectangle r mapped onto the uv window.
MeshVertex At(Rect r, Rect uv, Vec2 p) {
    float tx = r.width == 0 ? 0 : (p.x - r.x) / r.width;
    float ty = r.height == 0 ? 0 : (p.y - r.y) / r.height;
    return {p, {uv.x + tx * uv.width, uv.y + ty * uv.height}};
}

// Rows / columns of the nine-slice grid in position and uv.
struct Grid {
    float pos[4];
    float uv[4];
};

Grid SliceAxis(float start, float length, float borderLo, float borderHi, float pixels, float unitsPerPixel) {
    float lo = borderLo * unitsPerPixel, hi = borderHi * unitsPerPixel;
    if (lo + hi > length && lo + hi > 0) {
        float k = length / (lo + hi);
        lo *= k;
        hi *= k;
    }
    Grid g{};
    g.pos[0] = start;
    g.pos[1] = start + lo;
    g.pos[2] = start + length - hi;
    g.pos[3] = start + length;
    g.uv[0] = 0;
    g.uv[1] = pixels > 0 ? borderLo / pixels : 0;
    g.uv[2] = pixels > 0 ? 1 - borderHi / pixels : 1;
    g.uv[3] = 1;
    return g;
}

}  // namespace

void AppendQuad(std::vector<MeshVertex>& out, Rect r, Rect uv) {
    MeshVertex bl{{r.x, r.y}, {uv.x, uv.y}};
    MeshVertex br{{r.xMax(), r.y}, {uv.xMax(), uv.y}};
    MeshVertex tr{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}};
    MeshVertex tl{{r.x, r.yMax()}, {uv.x, uv.yMax()}};
    Tri(out, bl, br, tr);
    Tri(out, bl, tr, tl);
}

void AppendSliced(std::vector<MeshVertex>& out, Rect r, const Sprite& s, float unitsPerPixel, bool fillCenter) {
    if (s.border.empty()) {
        AppendQuad(out, r);
        return;
    }
    Grid gx = SliceAxis(r.x, r.width, s.border.left, s.border.right, static_cast<float>(s.width), unitsPerPixel);
    Grid gy = SliceAxis(r.y, r.height, s.border.bottom, s.border.top, static_cast<float>(s.height), unitsPerPixel);
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            Rect cell{gx.pos[ix], gy.pos[iy], gx.pos[ix + 1] - gx.pos[ix], gy.pos[iy + 1] - gy.pos[iy]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            Rect uv{gx.uv[ix], gy.uv[iy], gx.uv[ix + 1] - gx.uv[ix], gy.uv[iy + 1] - gy.uv[iy]};
            AppendQuad(out, cell, uv);
        }
}

void AppendTiled(std::vector<MeshVertex>& out, Rect r, const Sprite& s, float unitsPerPixel) {
    // Corners stay, edges repeat along their length, the centre repeats both ways; a sprite
    // without a border is all centre.
    Grid gx = SliceAxis(r.x, r.width, s.border.left, s.border.right, static_cast<float>(s.width), unitsPerPixel);
    Grid gy = SliceAxis(r.y, r.height, s.border.bottom, s.border.top, static_cast<float>(s.height), unitsPerPixel);
    float centreW = (static_cast<float>(s.width) - s.border.left - s.border.right) * unitsPerPixel;
    float centreH = (static_cast<float>(s.height) - s.border.bottom - s.border.top) * unitsPerPixel;
    // Guard against absurd tile counts (a tiny tile on a huge rectangle).
    constexpr long kMaxTiles = 4096;
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect cell{gx.pos[ix], gy.pos[iy], gx.pos[ix + 1] - gx.pos[ix], gy.pos[iy + 1] - gy.pos[iy]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            Rect uv{gx.uv[ix], gy.uv[iy], gx.uv[ix + 1] - gx.uv[ix], gy.uv[iy + 1] - gy.uv[iy]};
            float tileW = ix == 1 ? centreW : cell.width;
            float tileH = iy == 1 ? centreH : cell.height;
            if (tileW <= 0 || tileH <= 0) {
                AppendQuad(out, cell, uv);
                continue;
            }
            long nx = static_cast<long>(std::ceil(cell.width / tileW - 1e-4f));
            long ny = static_cast<long>(std::ceil(cell.height / tileH - 1e-4f));
            if (nx * ny > kMaxTiles) {
                AppendQuad(out, cell, uv);
                continue;
            }
            for (long ty = 0; ty < ny; ++ty)
                for (long tx = 0; tx < nx; ++tx) {
                    float x0 = cell.x + static_cast<float>(tx) * tileW, y0 = cell.y + static_cast<float>(ty) * tileH;
                    float w = std::min(tileW, cell.xMax() - x0), h = std::min(tileH, cell.yMax() - y0);
                    if (w <= 0 || h <= 0) continue;
                    AppendQuad(out, {x0, y0, w, h}, {uv.x, uv.y, uv.width * w / tileW, uv.height * h / tileH});
                }
        }
}

void AppendFilled(std::vector<MeshVertex>& out, Rect r, FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Rect full{0, 0, 1, 1};
    if (method == FillMethod::Horizontal) {
        float w = r.width * amount;
        Rect part = origin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        Rect uv = origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
        AppendQuad(out, part, uv);
        return;
    }
    if (method == FillMethod::Vertical) {
        float h = r.height * amount;
        Rect part = origin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        Rect uv = origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
        AppendQuad(out, part, uv);
        return;
    }
    if (amount >= 1) {
        AppendQuad(out, r, full);
        return;
    }
    // Radial: a fan from the centre, sweeping from the midpoint of the origin edge. Between two
    // corners the rectangle's edge is straight, so a fan through the corners is exact.
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    // origin 0 bottom (270 deg), 1 right (0), 2 top (90), 3 left (180)
    static const float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[((origin % 4) + 4) % 4];
    float sweep = 360.0f * amount;
    float sign = clockwise ? -1.0f : 1.0f;
    float cornerDeg = std::atan2(r.height, r.width) * kRad2Deg;
    const float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
    std::vector<float> steps{0.0f, sweep};  // offsets along the sweep
    for (float corner : corners) {
        float off = std::fmod((corner - start) * sign + 720.0f, 360.0f);
        if (off > 0 && off < sweep) steps.push_back(off);
    }
    std::sort(steps.begin(), steps.end());
    auto edgePoint = [&](float deg) {
        float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
        float hx = r.width / 2, hy = r.height / 2;
        float tx = std::fabs(dx) < 1e-6f ? 1e30f : hx / std::fabs(dx);
        float ty = std::fabs(dy) < 1e-6f ? 1e30f : hy / std::fabs(dy);
        float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    MeshVertex centre = At(r, full, c);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i + 1] - steps[i] <= 1e-5f) continue;
        float a0 = start + sign * steps[i], a1 = start + sign * steps[i + 1];
        Tri(out, centre, At(r, full, edgePoint(a0)), At(r, full, edgePoint(a1)));
    }
}

}  // namespace engine::mesh
