/*
 * Composites, resizes and exports pictures whose colours are stored already multiplied by their
 * alpha. Straight colours are multiplied on the way in and divided out again only when the bytes
 * for the file are made, so everything between can add and average the four channels alike.
 * Painting outside the picture is skipped pixel by pixel, which lets callers place shapes and
 * canvases partly off the edge.
 */
#include "tools/artgen/Canvas.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
}

void Canvas::blend(int x, int y, const Color& c, float coverage, Blend mode) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Colour alpha and coverage merge into one weight, and the formulas below use it to premultiply
  // the straight colour.
  const float a = clamp01(c.a * coverage);
  if (a <= 0.0f) return;
  Pixel& d = at(x, y);
  switch (mode) {
    case Blend::Over:
      d.r = c.r * a + d.r * (1.0f - a);
      d.g = c.g * a + d.g * (1.0f - a);
      d.b = c.b * a + d.b * (1.0f - a);
      d.a = a + d.a * (1.0f - a);
      break;
    case Blend::Atop:
      // The paint is scaled by the coverage already there and d.a stays as it was. With a = 0.5,
      // white paint, d.a = 0.4 and d.r = 0.2, the new d.r is 0.5 * 0.4 + 0.2 * 0.5 = 0.3, still no
      // more than the alpha.
      d.r = c.r * a * d.a + d.r * (1.0f - a);
      d.g = c.g * a * d.a + d.g * (1.0f - a);
      d.b = c.b * a * d.a + d.b * (1.0f - a);
      break;
    case Blend::Erase:
      // Scaling all four channels alike thins the pixel without shifting its straight colour.
      d.r *= 1.0f - a;
      d.g *= 1.0f - a;
      d.b *= 1.0f - a;
      d.a *= 1.0f - a;
      break;
  }
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.height(); ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < src.width(); ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const Pixel& s = src.at(x, y);
      // The source colours already contain their own alpha, so below they are multiplied by
      // opacity alone; using a there would apply the alpha twice. The opacity is not clamped, so
      // pass 0..1.
      const float a = s.a * opacity;
      Pixel& d = at(tx, ty);
      d.r = s.r * opacity + d.r * (1.0f - a);
      d.g = s.g * opacity + d.g * (1.0f - a);
      d.b = s.b * opacity + d.b * (1.0f - a);
      d.a = a + d.a * (1.0f - a);
    }
  }
}

Canvas Canvas::resized(int newWidth, int newHeight) const {
  Canvas out(newWidth, newHeight);
  const float sx = static_cast<float>(width_) / static_cast<float>(newWidth);
  const float sy = static_cast<float>(height_) / static_cast<float>(newHeight);
  for (int y = 0; y < newHeight; ++y) {
    const float fy0 = static_cast<float>(y) * sy;
    const float fy1 = fy0 + sy;
    for (int x = 0; x < newWidth; ++x) {
      const float fx0 = static_cast<float>(x) * sx;
      const float fx1 = fx0 + sx;
      Pixel acc;
      float weight = 0.0f;
      // Each source pixel counts by the area it shares with the target pixel. Going from 3 columns
      // to 2, target column 0 spans 0 to 1.5 and takes column 0 with weight 1 and column 1 with
      // weight 0.5.
      for (int iy = static_cast<int>(fy0); iy < static_cast<int>(std::ceil(fy1)) && iy < height_; ++iy) {
        const float wy = std::min(fy1, static_cast<float>(iy + 1)) - std::max(fy0, static_cast<float>(iy));
        for (int ix = static_cast<int>(fx0); ix < static_cast<int>(std::ceil(fx1)) && ix < width_; ++ix) {
          const float wx = std::min(fx1, static_cast<float>(ix + 1)) - std::max(fx0, static_cast<float>(ix));
          const float w = wx * wy;
          const Pixel& p = at(ix, iy);
          acc.r += p.r * w;
          acc.g += p.g * w;
          acc.b += p.b * w;
          acc.a += p.a * w;
          weight += w;
        }
      }
      // Dividing by the weight really gathered, rather than by sx * sy, keeps the brightness right
      // when rounding trims the last row or column.
      if (weight > 0.0f) {
        Pixel& o = out.at(x, y);
        o = {acc.r / weight, acc.g / weight, acc.b / weight, acc.a / weight};
      }
    }
  }
  return out;
}

std::vector<unsigned char> Canvas::toRgba8() const {
  std::vector<unsigned char> out(pixels_.size() * 4);
  auto quantise = [](float v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255.0f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Pixel& p = pixels_[i];
    const unsigned char alpha = quantise(p.a);
    if (alpha == 0) continue;  // fully clear pixels stay 0,0,0,0 so the files compress and compare cleanly
    // p.a cannot be zero here, since its rounded byte is at least 1.
    const float inv = 1.0f / p.a;
    out[i * 4 + 0] = quantise(p.r * inv);
    out[i * 4 + 1] = quantise(p.g * inv);
    out[i * 4 + 2] = quantise(p.b * inv);
    out[i * 4 + 3] = alpha;
  }
  return out;
}

}  // namespace artgen
