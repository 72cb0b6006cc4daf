/*
 * Gives each point a colour, either flat or by reducing its position to a number from 0 to 1 and
 * looking that up among colour stops. Gradient functions hold their stops through a shared
 * pointer, so copies of a paint use one list.
 */
#include "tools/artgen/Paint.h"

#include <memory>

namespace artgen {

// Needs at least one stop, in ascending order. With stops at 0, 0.4 and 1, t = 0.7 mixes the last
// two half and half.
Color sampleStops(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      const float u = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
      return stops[i - 1].color.mix(stops[i].color, u);
    }
  }
  return stops.back().color;
}

Paint solid(Color c) {
  return [c](Vec2) { return c; };
}

Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
  auto s = std::make_shared<const std::vector<Stop>>(std::move(stops));
  const Vec2 d = to - from;
  const float len2 = dot(d, d);
  // `from` and `to` must differ, since their squared distance is the divisor.
  return [s, from, d, len2](Vec2 p) { return sampleStops(*s, clamp01(dot(p - from, d) / len2)); };
}

Paint vertical(float yTop, float yBottom, Color top, Color bottom) {
  return linear({0.0f, yTop}, {0.0f, yBottom}, {{0.0f, top}, {1.0f, bottom}});
}

Paint radial(Vec2 centre, float radius, std::vector<Stop> stops) {
  auto s = std::make_shared<const std::vector<Stop>>(std::move(stops));
  return [s, centre, radius](Vec2 p) { return sampleStops(*s, clamp01(length(p - centre) / radius)); };
}

}  // namespace artgen
