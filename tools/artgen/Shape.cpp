/*
 * Builds regions as functions from a point to a signed distance, each paired with a bounding
 * rectangle. Primitives capture their parameters by value and operators capture copies of their
 * operands, so a composed shape is a tree of closures that does not depend on its inputs staying
 * alive. Evaluating the root calls down the tree for each point, while the bounds are worked out
 * once, on construction. An operator that enlarges a region must therefore enlarge its bounds too,
 * or drawing that relies on them clips the result.
 */
#include "tools/artgen/Shape.h"

#include <limits>
#include <memory>

namespace artgen {
namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = dot(ba, ba);
  // Projects p onto the segment and clamps to its ends; a zero-length segment falls back to the
  // distance from a. For a (0,0), b (10,0) and p (13,4), h clamps to 1 and the result is 5.
  const float h = len2 > 0.0f ? clamp01(dot(pa, ba) / len2) : 0.0f;
  return length(pa - ba * h);
}

Rect pointsBounds(const std::vector<Vec2>& pts) {
  // Starts inside out so that the first point replaces all four sides. An empty list returns this
  // inverted rectangle.
  Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
         std::numeric_limits<float>::lowest()};
  for (const Vec2& p : pts) r = r.unite({p.x, p.y, p.x, p.y});
  return r;
}

constexpr float kHuge = 1.0e6f;

}  // namespace

Shape circle(Vec2 c, float radius) {
  return {[c, radius](Vec2 p) { return length(p - c) - radius; }, Rect::around(c, radius, radius)};
}

Shape ellipse(Vec2 c, float rx, float ry) {
  // Cheap bound-corrected approximation; accurate enough for one-pixel anti-aliasing.
  return {[c, rx, ry](Vec2 p) {
            const Vec2 q = p - c;
            const float k0 = length({q.x / rx, q.y / ry});
            const float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
            // At the centre the formula would be 0/0; the smaller radius is the true depth there.
            // Both radii must be non-zero.
            if (k1 <= 0.0f) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
          },
          Rect::around(c, rx, ry)};
}

Shape roundedBox(Vec2 c, Vec2 half, float radius) {
  // A radius above a half extent would bend the shape, so it is capped, which turns a bar into a
  // pill.
  radius = std::min({radius, half.x, half.y});
  return {[c, half, radius](Vec2 p) {
            const Vec2 q = absv(p - c) - half + Vec2{radius, radius};
            // Outside, the first term measures to the inner corner; inside, only the second
            // counts. With half (10,6), radius 2 and p (13,2) from the centre, q is (5,-2) and the
            // distance 3.
            return length(maxv(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Rect::around(c, half.x, half.y)};
}

Shape roundedRect(const Rect& r, float radius) {
  return roundedBox({(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f}, {(r.x1 - r.x0) * 0.5f, (r.y1 - r.y0) * 0.5f},
                    radius);
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
  return {[a, b, radius](Vec2 p) { return segmentDistance(p, a, b) - radius; },
          Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.grown(radius)};
}

Shape polyline(const std::vector<Vec2>& points, float radius) {
  // Copies of the shape share one point list, so nesting it in operators stays cheap.
  auto pts = std::make_shared<const std::vector<Vec2>>(points);
  return {[pts, radius](Vec2 p) {
            float d = kHuge;
            // A single point has no segment and draws as a dot. With no points d stays at kHuge
            // and nothing is covered.
            if (pts->size() == 1) return length(p - (*pts)[0]) - radius;
            for (std::size_t i = 1; i < pts->size(); ++i) d = std::min(d, segmentDistance(p, (*pts)[i - 1], (*pts)[i]));
            return d - radius;
          },
          pointsBounds(points).grown(radius)};
}

Shape arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfThickness) {
  std::vector<Vec2> pts;
  // About one segment per 4 degrees and at least 8: 90 degrees gives 22, 10 degrees gives 8.
  const int steps = std::max(8, static_cast<int>(std::fabs(toDegrees - fromDegrees) / 4.0f));
  for (int i = 0; i <= steps; ++i) {
    const float t = radians(lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(steps)));
    pts.push_back({centre.x + radius * std::cos(t), centre.y - radius * std::sin(t)});
  }
  return polyline(pts, halfThickness);
}

// Needs at least one point, and neighbouring points must differ, since each edge divides by its
// squared length. The squared distance is kept until the end to take a single root.
Shape polygon(const std::vector<Vec2>& points) {
  auto pts = std::make_shared<const std::vector<Vec2>>(points);
  return {[pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            float d = dot(p - v[0], p - v[0]);
            float s = 1.0f;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
              const Vec2 e = v[j] - v[i];
              const Vec2 w = p - v[i];
              const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
              d = std::min(d, dot(b, b));
              const bool c1 = p.y >= v[i].y;
              const bool c2 = p.y < v[j].y;
              const bool c3 = e.x * w.y > e.y * w.x;
              // Flips the sign for each edge a horizontal ray from p crosses. Testing >= at one
              // end and < at the other counts a shared corner once.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          pointsBounds(points)};
}

Shape star(Vec2 c, int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    // Starts at 90 degrees, so a tip points up when unrotated; 5 points step by 36 degrees through
    // 10 corners.
    const float a = radians(90.0f + rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points));
    pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
  }
  return polygon(pts);
}

Shape halfPlane(Vec2 p, Vec2 normal) {
  const float len = length(normal);
  // Unit length keeps the distance in pixels, so the normal must not be zero.
  const Vec2 n = normal * (1.0f / len);
  return {[p, n](Vec2 q) { return dot(q - p, n); }, Rect{-kHuge, -kHuge, kHuge, kHuge}};
}

Shape unite(const Shape& a, const Shape& b) {
  return {[a, b](Vec2 p) { return std::min(a(p), b(p)); }, a.bounds.unite(b.bounds)};
}

Shape unite(const std::vector<Shape>& shapes) {
  // The list must not be empty.
  Shape out = shapes.front();
  for (std::size_t i = 1; i < shapes.size(); ++i) out = unite(out, shapes[i]);
  return out;
}

Shape smoothUnite(const Shape& a, const Shape& b, float k) {
  return {[a, b, k](Vec2 p) {
            const float da = a(p);
            const float db = b(p);
            // Blends only where the distances differ by less than k, and k must be positive. The
            // dip is deepest where they are equal, at k / 4: with k = 8 and both at 1 the result
            // is -1.
            const float h = clamp01(0.5f + 0.5f * (db - da) / k);
            return lerp(db, da, h) - k * h * (1.0f - h);
          },
          a.bounds.unite(b.bounds).grown(k)};
}

Shape intersect(const Shape& a, const Shape& b) {
  return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, a.bounds.intersect(b.bounds)};
}

Shape subtract(const Shape& a, const Shape& b) {
  return {[a, b](Vec2 p) { return std::max(a(p), -b(p)); }, a.bounds};
}

Shape offset(const Shape& a, float by) {
  // Shrinking keeps the old bounds, which stay valid but loose; code that reads bounds as the size
  // sees the unshrunk shape.
  return {[a, by](Vec2 p) { return a(p) - by; }, by > 0.0f ? a.bounds.grown(by) : a.bounds};
}

Shape outline(const Shape& a, float thickness) {
  const float h = thickness * 0.5f;
  return {[a, h](Vec2 p) { return std::fabs(a(p)) - h; }, a.bounds.grown(h)};
}

Shape translate(const Shape& a, Vec2 by) {
  return {[a, by](Vec2 p) { return a(p - by); }, a.bounds.moved(by)};
}

Shape rotateAbout(const Shape& a, Vec2 pivot, float degrees) {
  // Bounds of the rotated bounds' corners.
  const Rect& b = a.bounds;
  std::vector<Vec2> corners{{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
  for (Vec2& c : corners) c = pivot + rotate(c - pivot, degrees);
  // Moves the sample point by the opposite rotation instead of moving the shape.
  return {[a, pivot, degrees](Vec2 p) { return a(pivot + rotate(p - pivot, -degrees)); }, pointsBounds(corners)};
}

Shape scaleAbout(const Shape& a, Vec2 pivot, float factor) {
  const Rect& b = a.bounds;
  const Rect nb{pivot.x + (b.x0 - pivot.x) * factor, pivot.y + (b.y0 - pivot.y) * factor,
                pivot.x + (b.x1 - pivot.x) * factor, pivot.y + (b.y1 - pivot.y) * factor};
  // Distances found in the unscaled shape are multiplied back into pixels. The factor must be
  // positive: a circle of radius 5 doubled, sampled 14 px from the pivot at its centre, gives (7 -
  // 5) * 2 = 4.
  return {[a, pivot, factor](Vec2 p) { return a(pivot + (p - pivot) * (1.0f / factor)) * factor; }, nb};
}

}  // namespace artgen
