// The colour-blind aid's symbols: one shape per water colour, white with a dark outline so that it
// reads on light and dark water alike. Shapes differ in outline, not in detail, so that they stay
// apart when drawn some 25 screen pixels tall; colours that colour-blind players confuse most
// (the reds, oranges and greens at indices 0, 1, 3, 8, 11) get the most unlike shapes.

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"

namespace artgen {
namespace {

constexpr int kSize = 64;
constexpr Vec2 kCentre{32.0f, 32.0f};
constexpr float kOutline = 4.5f;
const Color kEdge = Color::hex(0x1B1F33);

// A polygon with its corners rounded by `r` pixels (it keeps its size).
Shape rounded(const std::vector<Vec2>& points, float r) { return offset(offset(polygon(points), -r), r); }

struct Mark {
  const char* name;
  Shape shape;
};

std::vector<Mark> marks() {
  return {
      {"circle", circle(kCentre, 22.5f)},
      {"triangle", rounded({{32.0f, 7.0f}, {57.0f, 51.0f}, {7.0f, 51.0f}}, 3.0f)},
      {"square", roundedBox(kCentre, {20.0f, 20.0f}, 3.5f)},
      {"star", offset(star({32.0f, 34.0f}, 5, 26.0f, 11.0f, 0.0f), -0.5f)},
      {"diamond", rounded({{32.0f, 5.0f}, {55.0f, 32.0f}, {32.0f, 59.0f}, {9.0f, 32.0f}}, 2.5f)},
      {"cross", unite(roundedBox(kCentre, {23.0f, 8.0f}, 2.5f), roundedBox(kCentre, {8.0f, 23.0f}, 2.5f))},
      {"heart", smoothUnite(unite(circle({21.5f, 24.0f}, 12.5f), circle({42.5f, 24.0f}, 12.5f)),
                            rounded({{10.5f, 29.0f}, {53.5f, 29.0f}, {32.0f, 55.0f}}, 2.5f), 3.0f)},
      {"moon", subtract(circle(kCentre, 22.0f), circle({44.0f, 24.0f}, 17.5f))},
      {"bars", unite({roundedBox({32.0f, 15.0f}, {22.0f, 5.0f}, 2.5f), roundedBox(kCentre, {22.0f, 5.0f}, 2.5f),
                      roundedBox({32.0f, 49.0f}, {22.0f, 5.0f}, 2.5f)})},
      {"ring", outline(circle(kCentre, 18.5f), 9.0f)},
      {"hourglass", rounded({{9.0f, 7.0f}, {55.0f, 7.0f}, {37.0f, 32.0f}, {55.0f, 57.0f}, {9.0f, 57.0f}, {27.0f, 32.0f}}, 2.0f)},
      {"bolt", rounded({{40.0f, 4.0f}, {13.0f, 36.0f}, {29.0f, 36.0f}, {22.0f, 60.0f}, {51.0f, 26.0f}, {35.0f, 26.0f}, {46.0f, 4.0f}}, 1.5f)},
  };
}

Canvas markCanvas(const Shape& shape) {
  Canvas c(kSize, kSize);
  fill(c, offset(shape, kOutline), kEdge.withAlpha(0.9f));
  fill(c, shape, Color::white());
  return c;
}

}  // namespace

void addColorMarks(SpriteSet& set, const WaterPalette& water) {
  const std::vector<Mark> all = marks();
  // A colour without a symbol would leave colour-blind players guessing: refuse the palette.
  if (water.colors.size() > all.size())
    throw std::runtime_error("the water palette has " + std::to_string(water.colors.size()) + " colours but there are only " +
                             std::to_string(all.size()) + " colour-blind aid symbols (tools/artgen/ColorMarks.cpp)");
  for (std::size_t k = 0; k < all.size(); ++k) {
    set.add("color_mark_" + std::to_string(k) + ".png",
            std::string("colour-blind aid: ") + all[k].name + ", drawn on water of palette colour " + std::to_string(k),
            markCanvas(all[k].shape));
  }
}

}  // namespace artgen
