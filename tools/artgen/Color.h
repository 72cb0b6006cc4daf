/*
 * A plain value type for unpremultiplied colour, whose helpers return changed copies and leave the
 * original alone.
 */
#pragma once
// Straight (not premultiplied) linear-ish RGBA colour, components 0..1.

#include <cstdint>

#include "tools/artgen/Geometry.h"

namespace artgen {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // Takes 0xRRGGBB: 0x2B8CFF gives 43/255, 140/255 and 1. Bits above the lowest 24 are ignored.
  static Color hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static Color white(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }
  static Color black(float alpha = 1.0f) { return {0.0f, 0.0f, 0.0f, alpha}; }

  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Mixes towards white of the same alpha, so the transparency stays unchanged.
  Color lighter(float t) const { return mix(white(a), t); }
  Color darker(float t) const { return mix(Color{0.0f, 0.0f, 0.0f, a}, t); }
  Color mix(const Color& o, float t) const {
    return {lerp(r, o.r, t), lerp(g, o.g, t), lerp(b, o.b, t), lerp(a, o.a, t)};
  }
};

}  // namespace artgen
