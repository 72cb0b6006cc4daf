/*
 * Turns a line of UTF-8 text into one distance shape per visible character, using the outlines in
 * a font file. FreeType walks each glyph and calls back to collect its contours as straight
 * segments. These are flipped to canvas direction, set side by side along a pen position and
 * centred as a whole. Each glyph is then sampled into a grid of signed distances, and the finished
 * shapes read only that grid, so they need neither the font nor FreeType afterwards.
 */
#include "tools/artgen/FontOutline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace artgen {
namespace {

using Contour = std::vector<Vec2>;

// Handed to the FreeType callbacks as their user pointer. moveTo opens a contour and the other
// callbacks append to the last one, so they rely on moveTo having come first.
struct Outline {
  std::vector<Contour> contours;
  float scale = 1.0f / 64.0f;  // 26.6 fixed point to pixels
};

Vec2 toVec(const FT_Vector* v, float scale) { return {static_cast<float>(v->x) * scale, static_cast<float>(v->y) * scale}; }

int moveTo(const FT_Vector* to, void* user) {
  auto* o = static_cast<Outline*>(user);
  o->contours.push_back({toVec(to, o->scale)});
  // Zero tells FreeType to go on; any other value would stop the walk.
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  auto* o = static_cast<Outline*>(user);
  o->contours.back().push_back(toVec(to, o->scale));
  return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* o = static_cast<Outline*>(user);
  const Vec2 a = o->contours.back().back(), c = toVec(control, o->scale), b = toVec(to, o->scale);
  constexpr int kSteps = 8;
  // Starts at 1 because the curve's first point is already the contour's last. At i = 8, t is
  // exactly 1 and the curve ends on its target point.
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1.0f - t;
    o->contours.back().push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
  }
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* o = static_cast<Outline*>(user);
  const Vec2 a = o->contours.back().back(), p = toVec(c1, o->scale), q = toVec(c2, o->scale), b = toVec(to, o->scale);
  constexpr int kSteps = 10;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1.0f - t;
    o->contours.back().push_back(a * (u * u * u) + p * (3 * u * u * t) + q * (3 * u * t * t) + b * (t * t * t));
  }
  return 0;
}

// Non-zero winding of the contours around p.
int winding(const std::vector<Contour>& contours, Vec2 p) {
  int w = 0;
  for (const Contour& c : contours) {
    // j begins at the last point, so the closing edge from last to first is counted as well.
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      const Vec2 a = c[j], b = c[i];
      const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      // An edge counts when it starts at or below p.y in value and ends above it, or the reverse.
      // This half-open test counts a corner shared by two edges once and skips horizontal edges.
      if (a.y <= p.y) {
        if (b.y > p.y && side > 0) ++w;
      } else if (b.y <= p.y && side < 0) {
        --w;
      }
    }
  }
  return w;
}

float edgeDistance(const std::vector<Contour>& contours, Vec2 p) {
  float best = std::numeric_limits<float>::max();
  for (const Contour& c : contours) {
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      const Vec2 e = c[i] - c[j], w = p - c[j];
      const float len2 = dot(e, e);
      // Clamping keeps the nearest point on the segment, not on its endless line. A contour that
      // repeats its first point at the end has an edge of zero length, which would otherwise
      // divide by zero.
      const float h = len2 > 0.0f ? clamp01(dot(w, e) / len2) : 0.0f;
      const Vec2 d = w - e * h;
      best = std::min(best, dot(d, d));
    }
  }
  return std::sqrt(best);
}

// The glyph's distance sampled once on a pixel grid (exact distances are slow to ask per pixel
// of every layer), read back with bilinear interpolation; far outside it is the distance to the box.
Shape gridShape(const std::vector<Contour>& contours, Rect ink, float margin) {
  const Rect box = ink.grown(margin);
  // One sample per pixel, plus one to reach the far side: a box 50.3 wide gets 52 samples at
  // offsets 0 to 51.
  const int w = static_cast<int>(std::ceil(box.x1 - box.x0)) + 1, h = static_cast<int>(std::ceil(box.y1 - box.y0)) + 1;
  auto field = std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 p{box.x0 + static_cast<float>(x), box.y0 + static_cast<float>(y)};
      // Negative inside, positive outside. Testing the winding for non-zero, not for a sign, makes
      // the result independent of the direction in which the contours run.
      const float d = edgeDistance(contours, p);
      (*field)[static_cast<std::size_t>(y * w + x)] = winding(contours, p) != 0 ? -d : d;
    }
  // The closure shares ownership of the samples, so copies of it use one grid and keep it alive.
  return {[field, box, w, h, margin](Vec2 p) {
            const float fx = p.x - box.x0, fy = p.y - box.y0;
            if (fx < 0 || fy < 0 || fx > static_cast<float>(w - 1) || fy > static_cast<float>(h - 1)) {
              const float dx = std::max({box.x0 - p.x, 0.0f, p.x - box.x1}), dy = std::max({box.y0 - p.y, 0.0f, p.y - box.y1});
              // The ink lies `margin` inside the box, so the margin is added to continue the
              // sampled distances: 10 pixels to the right of the box with margin 24 gives 34.
              return margin + std::sqrt(dx * dx + dy * dy);
            }
            // Stopping at w - 2 keeps x0 + 1 within the grid; a point on the last column reads the
            // cell before it with tx = 1.
            const int x0 = std::min(static_cast<int>(fx), w - 2), y0 = std::min(static_cast<int>(fy), h - 2);
            const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
            auto at = [&](int x, int y) { return (*field)[static_cast<std::size_t>(y * w + x)]; };
            const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
            const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
            return top + (bottom - top) * ty;
          },
          ink};
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + len > s.size()) throw std::runtime_error("broken UTF-8 in a logo text");
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    // Each further byte adds six bits. 水 is E6 B0 B4: 6, then 0x1B0, then 0x6C34. A sequence cut
    // short by the end of the text was refused above.
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace

FontLine fontLine(const std::string& fontPath, std::string_view text, float emPixels, Vec2 centre) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryGuard(library, &FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot read the font " + fontPath + " (install fonts-wqy-microhei or pass --font FILE)");
  // Declared after the library's guard so that it is destroyed first: the face has to be released
  // while its library still exists.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, &FT_Done_Face);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(emPixels)));

  struct Placed {
    std::vector<Contour> contours;
    Rect ink;
  };
  std::vector<Placed> placed;
  float penX = 0.0f;
  // Starts inside out, so the first rectangle united with it sets all four sides.
  Rect all{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
  for (char32_t cp : decodeUtf8(text)) {
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      throw std::runtime_error("the font " + fontPath + " has no outline for U+" + std::to_string(static_cast<unsigned>(cp)));
    Outline outline;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &outline);
    Placed p;
    p.ink = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};
    // Font units grow upwards from the baseline; the canvas grows downwards.
    for (Contour& c : outline.contours) {
      for (Vec2& v : c) {
        v = {v.x + penX, -v.y};
        p.ink = p.ink.unite({v.x, v.y, v.x, v.y});
      }
      if (c.size() >= 3) p.contours.push_back(std::move(c));
    }
    // The pen moves before the check for empty contours, so a space widens the line although it
    // yields no shape. Positions in line.glyphs therefore count visible characters only.
    penX += static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (p.contours.empty()) continue;
    all = all.unite(p.ink);
    placed.push_back(std::move(p));
  }
  if (placed.empty()) throw std::runtime_error("a logo text without visible characters");

  // Centres the drawn ink, not the advance widths or the font's line height, so `centre` is the
  // visual middle of the lettering.
  const Vec2 shift{centre.x - (all.x0 + all.x1) * 0.5f, centre.y - (all.y0 + all.y1) * 0.5f};
  FontLine line;
  line.bounds = all.moved(shift);
  constexpr float kMargin = 24.0f;  // the widest rim drawn around the lettering
  for (Placed& p : placed) {
    for (Contour& c : p.contours)
      for (Vec2& v : c) v = v + shift;
    // Points and ink rectangle get the same shift before sampling, so the grid is already in
    // canvas coordinates.
    line.glyphs.push_back(gridShape(p.contours, p.ink.moved(shift), kMargin));
  }
  return line;
}

}  // namespace artgen
