/*
 * Paints shapes by asking each pixel centre near them for its distance to the edge, negative
 * inside, and turning that into coverage for Canvas::blend. Hard fills, strokes, soft fills and
 * shadows all come down to this one walk over the shape's bounds, so bounds that are too small cut
 * the painting off.
 */
#include "tools/artgen/Draw.h"

#include <cmath>

namespace artgen {
namespace {

template <typename CoverageFn>
void forEachPixel(Canvas& canvas, const Rect& area, CoverageFn&& fn) {
  // One spare pixel on each side catches the anti-aliased edge. Clamping to the canvas leaves an
  // empty loop for a shape wholly outside it.
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y0)) - 1);
  const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(area.x1)) + 1);
  const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(area.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) fn(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
  }
}

}  // namespace

void fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity, Blend mode) {
  forEachPixel(canvas, shape.bounds, [&](int x, int y, Vec2 p) {
    const float cov = coverageAt(shape(p));
    if (cov <= 0.0f) return;
    canvas.blend(x, y, paint(p), cov * opacity, mode);
  });
}

void fill(Canvas& canvas, const Shape& shape, Color color, float opacity, Blend mode) {
  fill(canvas, shape, solid(color), opacity, mode);
}

void stroke(Canvas& canvas, const Shape& shape, float width, Color color, float opacity) {
  fill(canvas, outline(shape, width), color, opacity);
}

void softFill(Canvas& canvas, const Shape& shape, float blur, Color color, Blend mode) {
  // Keeps the two ends of the smoothstep apart even for a blur of 0.
  blur = std::max(blur, 0.5f);
  forEachPixel(canvas, shape.bounds.grown(blur), [&](int x, int y, Vec2 p) {
    // Coverage is half on the edge itself and fades out `blur` pixels beyond it, which is why the
    // bounds are grown by the same amount.
    const float cov = 1.0f - smoothstep(-blur, blur, shape(p));
    if (cov <= 0.0f) return;
    canvas.blend(x, y, color, cov, mode);
  });
}

void dropShadow(Canvas& canvas, const Shape& shape, Vec2 offsetBy, float blur, Color color) {
  softFill(canvas, translate(shape, offsetBy), blur, color);
}

}  // namespace artgen
