/*
 * Builds lettering from thick strokes: each character is a few lines, arcs or rings in unit
 * coordinates, scaled to pixels and united into one shape. A line of text is first measured, then
 * placed glyph by glyph from its left edge. Both passes must add the same gap between letters, or
 * the line is no longer centred.
 */
#include "tools/artgen/Glyphs.h"

#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Glyph geometry is authored in a box one unit tall; x grows right, y grows down.
struct Builder {
  Vec2 origin;
  float size;
  // Half the stroke thickness, in pixels: it is not scaled by `size`, and ring() doubles it for
  // outline().
  float weight;
  std::vector<Shape> parts;

  Vec2 at(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
  void line(std::initializer_list<Vec2> unitPoints) {
    std::vector<Vec2> pts;
    for (Vec2 u : unitPoints) pts.push_back(at(u.x, u.y));
    parts.push_back(polyline(pts, weight));
  }
  void bow(float cx, float cy, float r, float from, float to) {
    parts.push_back(arc(at(cx, cy), r * size, from, to, weight));
  }
  void ring(float cx, float cy, float rx, float ry) {
    parts.push_back(outline(ellipse(at(cx, cy), rx * size, ry * size), weight * 2.0f));
  }
  // The centre is in units but `r` is already in pixels, since the dot follows the stroke weight.
  void dot(float cx, float cy, float r) { parts.push_back(circle(at(cx, cy), r)); }
};

// Widths are in units and leave out the stroke thickness, which textWidth() and textLine() add
// between letters. The throw also keeps unknown characters from reaching the switch in glyph().
float glyphWidth(char c) {
  switch (c) {
    case 'W': return 1.05f;
    case 'A': return 0.9f;
    case 'T': return 0.8f;
    case 'E': return 0.66f;
    case 'R': return 0.74f;
    case 'S': return 0.72f;
    case 'O': return 0.9f;
    case '?': return 0.66f;
    case 'Y': return 0.8f;
    case ' ': return 0.4f;
    default: throw std::invalid_argument(std::string("no glyph for '") + c + "'");
  }
}

}  // namespace

Shape glyph(char c, Vec2 origin, float size, float weight, float* advance) {
  const float w = glyphWidth(c);
  if (advance) *advance = w * size;
  Builder b{origin, size, weight, {}};
  switch (c) {
    case 'W': b.line({{0.0f, 0.0f}, {0.24f, 1.0f}, {0.525f, 0.3f}, {0.81f, 1.0f}, {1.05f, 0.0f}}); break;
    case 'A':
      b.line({{0.0f, 1.0f}, {0.45f, 0.0f}, {0.9f, 1.0f}});
      b.line({{0.2f, 0.64f}, {0.7f, 0.64f}});
      break;
    case 'T':
      b.line({{0.0f, 0.0f}, {0.8f, 0.0f}});
      b.line({{0.4f, 0.0f}, {0.4f, 1.0f}});
      break;
    case 'E':
      b.line({{0.66f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.66f, 1.0f}});
      b.line({{0.0f, 0.5f}, {0.55f, 0.5f}});
      break;
    case 'R':
      b.line({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.42f, 0.0f}});
      b.bow(0.42f, 0.27f, 0.27f, 90.0f, -90.0f);
      b.line({{0.42f, 0.54f}, {0.0f, 0.54f}});
      b.line({{0.36f, 0.54f}, {0.74f, 1.0f}});
      break;
    case 'S':
      // Angles run counter-clockwise from the right, so this bow goes over the top and down the
      // left to (0.36, 0.52); the lower one starts at (0.36, 0.48) and turns the other way.
      b.bow(0.36f, 0.26f, 0.26f, 25.0f, 270.0f);
      b.bow(0.36f, 0.74f, 0.26f, 90.0f, -155.0f);
      break;
    case 'O': b.ring(0.45f, 0.5f, 0.45f, 0.5f); break;
    case '?':
      b.bow(0.33f, 0.29f, 0.29f, 165.0f, -55.0f);
      // 0.574 and 0.819 are the cosine and sine of 55 degrees, so the stroke starts where the bow
      // ends, near (0.50, 0.53).
      b.line({{0.33f + 0.29f * 0.574f, 0.29f + 0.29f * 0.819f}, {0.33f, 0.66f}, {0.33f, 0.72f}});
      b.dot(0.33f, 0.95f, weight * 1.15f);
      break;
    case 'Y':
      b.line({{0.0f, 0.0f}, {0.4f, 0.45f}, {0.8f, 0.0f}});
      b.line({{0.4f, 0.45f}, {0.4f, 1.0f}});
      b.line({{0.12f, 0.56f}, {0.68f, 0.56f}});
      b.line({{0.12f, 0.78f}, {0.68f, 0.78f}});
      break;
    case ' ': return {[](Vec2) { return 1.0e6f; }, Rect{origin.x, origin.y, origin.x, origin.y}};
    default: break;
  }
  return unite(b.parts);
}

float textWidth(std::string_view text, float size, float weight, float spacing) {
  float total = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    total += glyphWidth(text[i]) * size;
    // Gaps go between letters only: "TE" at size 100, weight 10 and spacing 5 gives 80 + 25 + 66 =
    // 171 pixels.
    if (i + 1 < text.size()) total += spacing + weight * 2.0f;
  }
  return total;
}

Shape textLine(std::string_view text, Vec2 centre, float size, float weight, float spacing) {
  float x = centre.x - textWidth(text, size, weight, spacing) * 0.5f;
  const float y = centre.y - size * 0.5f;
  std::vector<Shape> parts;
  for (char c : text) {
    float adv = 0.0f;
    Shape g = glyph(c, {x, y}, size, weight, &adv);
    if (c != ' ') parts.push_back(g);
    x += adv + spacing + weight * 2.0f;
  }
  return unite(parts);
}

}  // namespace artgen
