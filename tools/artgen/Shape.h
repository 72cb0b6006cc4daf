#pragma once
// Signed-distance shapes: negative inside, positive outside, in pixels. Each shape also
// carries the rectangle outside which it is certainly empty, so drawing stays cheap.

#include <functional>
#include <vector>

#include "tools/artgen/Geometry.h"

namespace artgen {

struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;

  float operator()(Vec2 p) const { return distance(p); }
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float rx, float ry);
// Box centred at `centre` with half extents `half` and corner radius `radius`.
Shape roundedBox(Vec2 centre, Vec2 half, float radius);
Shape roundedRect(const Rect& r, float radius);
Shape capsule(Vec2 a, Vec2 b, float radius);
// Thick round-capped path through the points.
Shape polyline(const std::vector<Vec2>& points, float radius);
// Round-capped arc stroke; angles in degrees, 0 = right, growing counter-clockwise on screen.
Shape arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfThickness);
// Exact distance to a simple polygon (either winding).
Shape polygon(const std::vector<Vec2>& points);
Shape star(Vec2 centre, int points, float outer, float inner, float rotationDegrees);
// Everything on the side of the line through `p` that `normal` points away from.
Shape halfPlane(Vec2 p, Vec2 normal);

Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& shapes);
Shape smoothUnite(const Shape& a, const Shape& b, float k);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks (negative) the shape.
Shape offset(const Shape& a, float by);
// The band of width `thickness` centred on the outline.
Shape outline(const Shape& a, float thickness);
Shape translate(const Shape& a, Vec2 by);
Shape rotateAbout(const Shape& a, Vec2 pivot, float degrees);
Shape scaleAbout(const Shape& a, Vec2 pivot, float factor);

}  // namespace artgen
