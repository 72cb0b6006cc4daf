#pragma once
// Painting shapes onto a canvas with analytic anti-aliasing, plus soft shadows and glows.

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Shape.h"

namespace artgen {

// Coverage of a pixel whose centre lies `d` pixels from the edge (one-pixel ramp).
inline float coverageAt(float d) { return clamp01(0.5f - d); }

void fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity = 1.0f, Blend mode = Blend::Over);
void fill(Canvas& canvas, const Shape& shape, Color color, float opacity = 1.0f, Blend mode = Blend::Over);
void stroke(Canvas& canvas, const Shape& shape, float width, Color color, float opacity = 1.0f);
// A blurred copy of the shape: `blur` is the half width of the soft edge in pixels.
void softFill(Canvas& canvas, const Shape& shape, float blur, Color color, Blend mode = Blend::Over);
void dropShadow(Canvas& canvas, const Shape& shape, Vec2 offsetBy, float blur, Color color);

}  // namespace artgen
