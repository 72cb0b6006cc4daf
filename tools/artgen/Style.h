#pragma once
// The house look: soft, rounded, glossy bodies with a drop shadow, a darker rim and depth
// band at the bottom, and a gentle highlight on the top half.

#include "tools/artgen/Draw.h"

namespace artgen {

struct Gloss {
  float rim = 3.0f;          // darker edge around the face, px
  float depth = 5.0f;        // darker band under the face, px
  float shadow = 0.22f;      // drop shadow opacity (0 = none)
  float highlight = 0.42f;   // top highlight opacity
  float shadowBlur = 5.0f;
};

void glossy(Canvas& canvas, const Shape& shape, Color base, const Gloss& g = {});

// Region of `shape` above the horizontal line y (screen coordinates).
Shape above(const Shape& shape, float y);
Shape below(const Shape& shape, float y);

}  // namespace artgen
