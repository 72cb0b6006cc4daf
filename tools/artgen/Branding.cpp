// The game logo, the splash screen and the chat-share icon.

#include <initializer_list>
#include <utility>

#include "tools/artgen/BottleFrame.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/FontOutline.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Scatter.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

// Paints the layers back to front, each narrower than the one below, so the rims are what stays
// uncovered. With weight 9 the navy shape reaches 12.15 pixels beyond the letters and the white
// one 7.2, which leaves a navy band of 4.95 around a white band of 7.2. The order must stay: a
// wider layer painted later would hide the lettering.
void bubblyText(Canvas& c, const Shape& text, Color top, Color bottom, float weight) {
  const Rect& b = text.bounds;
  dropShadow(c, offset(text, weight * 1.4f), {0.0f, weight * 0.7f}, weight * 0.6f, Color::black(0.3f));
  fill(c, offset(text, weight * 1.35f), ui::kNavy);
  fill(c, offset(text, weight * 0.8f), Color::white());
  fill(c, text, vertical(b.y0, b.y1, top, bottom));
  // Canvas y grows downwards, so subtracting half the weight puts the limit above the middle of
  // the text: 4.5 pixels above it for weight 9. The letters are shrunk first (by 3.15) to keep the
  // highlight off their edges.
  fill(c, above(offset(text, -weight * 0.35f), (b.y0 + b.y1) * 0.5f - weight * 0.5f), Color::white(0.32f));
}

// The circle's centre lies 1.6 r below the tip. The triangle's two lower corners are 0.8 r aside
// and 0.5 r up from that centre, about 0.94 r away, so they end inside the circle and make no
// corners of their own.
Shape drop(Vec2 tip, float r) {
  const Vec2 centre{tip.x, tip.y + r * 1.6f};
  return smoothUnite(circle(centre, r), polygon({tip, {tip.x + r * 0.8f, centre.y - r * 0.5f}, {tip.x - r * 0.8f, centre.y - r * 0.5f}}), r * 0.3f);
}

// The logo's water drop beside the lettering, and its bubbles: the same in every language.
void dropAndBubbles(Canvas& c, Vec2 tip, std::initializer_list<std::pair<Vec2, float>> bubbles) {
  const Shape d = drop(tip, 20.0f);
  dropShadow(c, offset(d, 8.0f), {0.0f, 5.0f}, 5.0f, Color::black(0.3f));
  fill(c, offset(d, 8.0f), ui::kNavy);
  fill(c, offset(d, 4.5f), Color::white());
  // 52 is the drop's full height for radius 20: 1.6 * 20 down to the centre plus 20 to the bottom.
  // Change it together with the radius above.
  fill(c, d, vertical(tip.y, tip.y + 52.0f, Color::hex(0x7EE3FF), Color::hex(0x2B8CFF)));
  fill(c, capsule({tip.x - 7.0f, tip.y + 26.0f}, {tip.x - 7.0f, tip.y + 37.0f}, 3.2f), Color::white(0.7f));
  for (auto [p, r] : bubbles) {
    // The navy disc is 3 pixels larger and goes first, so it remains as a ring around the pale
    // one.
    fill(c, circle(p, r + 3.0f), ui::kNavy);
    fill(c, circle(p, r), vertical(p.y - r, p.y + r, Color::white(), Color::hex(0xBFE8FF)));
  }
}

Canvas logo() {
  Canvas c(512, 256);
  const float weight = 9.0f;
  bubblyText(c, textLine("WATER", {256.0f, 78.0f}, 78.0f, weight, 5.0f), Color::hex(0x6FD3FF), Color::hex(0x2B7BFF), weight);
  // Painted after the first line, so where the rims of the two lines meet, this one lies on top.
  bubblyText(c, textLine("SORT", {292.0f, 180.0f}, 84.0f, weight, 5.0f), Color::hex(0xFFD45C), Color::hex(0xFF6F61), weight);
  // A water drop beside the second line, and a couple of bubbles.
  dropAndBubbles(c, {66.0f, 140.0f}, {{{450.0f, 150.0f}, 9.0f}, {{472.0f, 126.0f}, 6.0f}, {{30.0f, 120.0f}, 7.0f}});
  return c;
}

// The title in Chinese (水排序, the game's Chinese name) in the game's CJK font, dressed like the
// English one: the water word blue, the sorting word warm, the drop and bubbles around them.
Canvas logoChinese(const std::string& fontPath) {
  Canvas c(512, 256);
  const float weight = 8.0f;
  // One shape comes back per visible character, in text order, which the indices below rely on: 0
  // is the water word, 1 and 2 are the sorting word.
  const FontLine line = fontLine(fontPath, "水排序", 128.0f, {290.0f, 132.0f});
  // The font's regular strokes, thickened to the weight of the bubbly lettering.
  auto bold = [](const Shape& s) { return offset(s, 3.5f); };
  const Shape water = bold(line.glyphs.at(0));
  const Shape sort = bold(unite(line.glyphs.at(1), line.glyphs.at(2)));
  // The rims are drawn once around both words. Dressing each word in turn would let the second
  // one's navy and white rims cover the first one's letters.
  const Shape whole = unite(water, sort);
  const Rect& b = whole.bounds;
  // The farthest reach beyond the font's own outline is 3.5 (bold) + 11.2 (offset) + 4.8 (blur) =
  // 19.5 pixels, which stays within the 24-pixel margin that fontLine samples around each glyph.
  dropShadow(c, offset(whole, weight * 1.4f), {0.0f, weight * 0.7f}, weight * 0.6f, Color::black(0.3f));
  fill(c, offset(whole, weight * 1.35f), ui::kNavy);
  fill(c, offset(whole, weight * 0.8f), Color::white());
  // Both words take the gradient's ends from the common bounds, so their shading runs level across
  // the line.
  fill(c, water, vertical(b.y0, b.y1, Color::hex(0x6FD3FF), Color::hex(0x2B7BFF)));
  fill(c, sort, vertical(b.y0, b.y1, Color::hex(0xFFD45C), Color::hex(0xFF6F61)));
  fill(c, above(offset(whole, -weight * 0.35f), (b.y0 + b.y1) * 0.5f - weight * 0.5f), Color::white(0.32f));
  dropAndBubbles(c, {44.0f, 150.0f}, {{{474.0f, 34.0f}, 9.0f}, {{496.0f, 58.0f}, 6.0f}, {{40.0f, 100.0f}, 7.0f}});
  return c;
}

Canvas splash(const WaterPalette& water) {
  Canvas c(720, 1280);
  const Shape whole = roundedRect({0.0f, 0.0f, 720.0f, 1280.0f}, 0.0f);
  fill(c, whole, linear({0.0f, 0.0f}, {0.0f, 1280.0f}, {{0.0f, Color::hex(0x5CC2FF)}, {0.55f, Color::hex(0x9ADCFF)}, {1.0f, Color::hex(0xD9F3FF)}}));
  softFill(c, circle({360.0f, 400.0f}, 210.0f), 160.0f, Color::white(0.35f));
  Scatter r(77);
  for (int i = 0; i < 22; ++i) {
    // Position and radius are drawn from one sequence, and braces evaluate left to right: x, y,
    // then radius. Reordering or adding a call changes the bubbles that follow.
    const Vec2 p{r.range(0.0f, 720.0f), r.range(0.0f, 1280.0f)};
    const float rad = r.range(10.0f, 46.0f);
    fill(c, circle(p, rad), Color::white(0.12f));
    stroke(c, circle(p, rad), 2.5f, Color::white(0.3f));
  }
  // The logo is 512 wide, so x = (720 - 512) / 2 = 104 centres it.
  c.draw(logo(), 104, 270);
  // The modulo lets a short palette serve: with 5 colours, index 6 becomes 1. The palette needs at
  // least one colour, because n is the divisor.
  const std::size_t n = water.colors.size();
  const std::vector<std::vector<Color>> fills{{water.colors[0 % n], water.colors[6 % n], water.colors[0 % n], water.colors[2 % n]},
                                              {water.colors[2 % n], water.colors[6 % n], water.colors[2 % n], water.colors[2 % n]},
                                              {water.colors[6 % n], water.colors[0 % n], water.colors[6 % n], water.colors[2 % n]}};
  for (int k = 0; k < 3; ++k) {
    const Canvas b = filledBottleForArt(0, fills[static_cast<std::size_t>(k)]);
    // The bottles' centres fall at x = 180, 360 and 540, and the middle one stands 20 pixels
    // higher.
    const int x = 180 + k * 180 - bottle::kWidth / 2;
    const int y = 640 + (k == 1 ? -20 : 0);
    // The ground shadow goes down before its bottle, so the glass covers the upper part of it.
    softFill(c, ellipse({static_cast<float>(x + bottle::kWidth / 2), static_cast<float>(y + bottle::kHeight)}, 46.0f, 10.0f), 8.0f, Color::black(0.15f));
    c.draw(b, x, y);
  }
  return c;
}

Canvas chatIcon() {
  Canvas c(96, 96);
  const Color green = Color::hex(0x3CC46E);
  Gloss g;
  g.rim = 3.0f;
  g.depth = 5.0f;
  glossy(c, roundedBox({48.0f, 46.0f}, {40.0f, 40.0f}, 22.0f), green, g);
  const Shape bubble = unite(ellipse({48.0f, 44.0f}, 26.0f, 20.0f), offset(polygon({{30.0f, 56.0f}, {40.0f, 60.0f}, {26.0f, 70.0f}}), 1.5f));
  // A darker copy 2 pixels lower, left visible only along the bubble's underside.
  fill(c, translate(bubble, {0.0f, 2.0f}), green.darker(0.4f).withAlpha(0.5f));
  fill(c, bubble, Color::white());
  for (float x : {36.0f, 48.0f, 60.0f}) fill(c, circle({x, 44.0f}, 4.0f), green);
  return c;
}

}  // namespace

// A font that cannot be read makes logoChinese throw, and the exception leaves this function after
// logo.png was added but before the other pictures.
void addBranding(SpriteSet& set, const WaterPalette& water, const std::string& cjkFont) {
  set.add("logo.png", "game logo (title lettering)", logo());
  set.add("logo_zh.png", "game logo in Chinese (水排序), lettering from the game's CJK font", logoChinese(cjkFont));
  set.add("splash.png", "splash and loading screen picture", splash(water));
  set.add("wechat.png", "chat-app share / account binding icon (generic chat bubble)", chatIcon());
}

}  // namespace artgen
