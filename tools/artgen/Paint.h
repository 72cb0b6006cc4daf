#pragma once
// What colour a shape is painted in at each pixel: flat colours and soft gradients.

#include <functional>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Geometry.h"

namespace artgen {

using Paint = std::function<Color(Vec2)>;

struct Stop {
  float at;  // 0..1 along the gradient
  Color color;
};

Paint solid(Color c);
// Gradient along the segment from `from` to `to`; beyond the ends the end colours hold.
Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
Paint vertical(float yTop, float yBottom, Color top, Color bottom);
Paint radial(Vec2 centre, float radius, std::vector<Stop> stops);

Color sampleStops(const std::vector<Stop>& stops, float t);

}  // namespace artgen
