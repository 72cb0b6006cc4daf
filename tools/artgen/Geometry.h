#pragma once
// Small 2D math for the art generator. Pixel space: x right, y down, pixel centres at +0.5.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 absv(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline Vec2 maxv(Vec2 a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float v) {
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
inline float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Rotation of a point about the origin, counter-clockwise on screen for positive angles.
inline Vec2 rotate(Vec2 p, float degrees) {
  const float r = radians(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// Axis-aligned pixel rectangle used to limit where a shape is evaluated.
struct Rect {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;

  static Rect around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
  Rect grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  Rect moved(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
  Rect unite(const Rect& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  Rect intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

}  // namespace artgen
