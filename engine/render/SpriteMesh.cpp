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
    Rect inner = r;
    Rect innerUv{0, 0, 1, 1};
    if (!s.border.empty()) {
        // Frame as sliced, centre tiled.
        AppendSliced(out, r, s, unitsPerPixel, false);
        Grid gx = SliceAxis(r.x, r.width, s.border.left, s.border.right, static_cast<float>(s.width), unitsPerPixel);
        Grid gy = SliceAxis(r.y, r.height, s.border.bottom, s.border.top, static_cast<float>(s.height), unitsPerPixel);
        inner = {gx.pos[1], gy.pos[1], gx.pos[2] - gx.pos[1], gy.pos[2] - gy.pos[1]};
        innerUv = {gx.uv[1], gy.uv[1], gx.uv[2] - gx.uv[1], gy.uv[2] - gy.uv[1]};
    }
    float tileW = (s.width - s.border.left - s.border.right) * unitsPerPixel;
    float tileH = (s.height - s.border.bottom - s.border.top) * unitsPerPixel;
    if (inner.width <= 0 || inner.height <= 0) return;
    if (tileW <= 0 || tileH <= 0) {
        AppendQuad(out, inner, innerUv);
        return;
    }
    // Guard against absurd tile counts (a tiny tile on a huge rectangle).
    constexpr int kMaxTiles = 4096;
    int nx = static_cast<int>(std::ceil(inner.width / tileW));
    int ny = static_cast<int>(std::ceil(inner.height / tileH));
    if (static_cast<long>(nx) * ny > kMaxTiles) {
        AppendQuad(out, inner, innerUv);
        return;
    }
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix) {
            float x0 = inner.x + ix * tileW, y0 = inner.y + iy * tileH;
            float w = std::min(tileW, inner.xMax() - x0), h = std::min(tileH, inner.yMax() - y0);
            if (w <= 0 || h <= 0) continue;
            Rect uv{innerUv.x, innerUv.y, innerUv.width * w / tileW, innerUv.height * h / tileH};
            AppendQuad(out, {x0, y0, w, h}, uv);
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
    // Radial: a fan from the centre, sweeping from the origin edge's midpoint. The sweep is cut
    // into small steps and each step's end point is pushed out to the rectangle's edge.
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    // origin 0 bottom (270 deg), 1 right (0), 2 top (90), 3 left (180)
    static const float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    float startDeg = kStart[((origin % 4) + 4) % 4];
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    constexpr int kSteps = 48;
    int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    auto edgePoint = [&](float deg) {
        float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
        float hx = r.width / 2, hy = r.height / 2;
        float tx = std::fabs(dx) < 1e-6f ? 1e30f : hx / std::fabs(dx);
        float ty = std::fabs(dy) < 1e-6f ? 1e30f : hy / std::fabs(dy);
        float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    MeshVertex centre = At(r, full, c);
    for (int i = 0; i < steps; ++i) {
        float a0 = startDeg + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = startDeg + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        Tri(out, centre, At(r, full, edgePoint(a0)), At(r, full, edgePoint(a1)));
    }
}

}  // namespace engine::mesh
