/*
 * Paints a body in layers, each over the last: shadow, dark silhouette, lighter face, highlight.
 */
#include "tools/artgen/Style.h"

namespace artgen {

Shape above(const Shape& shape, float y) { return intersect(shape, halfPlane({0.0f, y}, {0.0f, 1.0f})); }
Shape below(const Shape& shape, float y) { return intersect(shape, halfPlane({0.0f, y}, {0.0f, -1.0f})); }

void glossy(Canvas& canvas, const Shape& shape, Color base, const Gloss& g) {
  const Rect& b = shape.bounds;
  const float h = b.y1 - b.y0;
  if (g.shadow > 0.0f) dropShadow(canvas, shape, {0.0f, g.depth * 0.5f + 2.0f}, g.shadowBlur, Color::black(g.shadow));
  fill(canvas, shape, base.darker(0.3f));
  const Shape inner = offset(shape, -g.rim);
  // Intersecting with a copy moved up trims only the bottom, so rim 3 and depth 5 leave 3 px of
  // dark edge on top and 8 below.
  const Shape face = intersect(inner, translate(inner, {0.0f, -g.depth}));
  fill(canvas, face, vertical(b.y0, b.y1, base.lighter(0.22f), base.darker(0.04f)));
  if (g.highlight > 0.0f) {
    const Shape shine = above(offset(face, -g.rim * 0.7f), b.y0 + h * 0.46f);
    fill(canvas, shine, vertical(b.y0, b.y0 + h * 0.46f, Color::white(g.highlight), Color::white(g.highlight * 0.08f)));
  }
}

}  // namespace artgen
