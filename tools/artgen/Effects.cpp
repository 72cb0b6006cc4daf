// Particle textures and small effect sprites.

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

Canvas sparkle() {
  Canvas c(32, 32);
  softFill(c, circle({16.0f, 16.0f}, 4.0f), 6.0f, Color::white(0.5f));
  fill(c, star({16.0f, 16.0f}, 4, 15.0f, 3.2f, 0.0f), Color::white());
  return c;
}

Canvas softDot() {
  Canvas c(32, 32);
  // The gradient reaches zero alpha at 15, the circle's own radius, so the dot fades out without a
  // visible rim.
  fill(c, circle({16.0f, 16.0f}, 15.0f), radial({16.0f, 16.0f}, 15.0f, {{0.0f, Color::white()}, {0.55f, Color::white(0.8f)}, {1.0f, Color::white(0.0f)}}));
  return c;
}

Canvas glow() {
  Canvas c(128, 128);
  fill(c, circle({64.0f, 64.0f}, 63.0f), radial({64.0f, 64.0f}, 63.0f, {{0.0f, Color::hex(0xFFF6C8, 0.95f)}, {0.35f, Color::hex(0xFFE27A, 0.55f)}, {1.0f, Color::hex(0xFFD24A, 0.0f)}}));
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart fill the full turn. Each is a thin triangle from the centre, 62
    // pixels long and 8 wide at its outer end, and its gradient is clear at that same length.
    const Shape ray = rotateAbout(polygon({{64.0f, 64.0f}, {60.0f, 2.0f}, {68.0f, 2.0f}}), {64.0f, 64.0f}, 30.0f * static_cast<float>(i));
    fill(c, ray, radial({64.0f, 64.0f}, 62.0f, {{0.0f, Color::white(0.35f)}, {1.0f, Color::white(0.0f)}}));
  }
  return c;
}

Canvas redDot() {
  Canvas c(28, 28);
  Gloss g;
  g.rim = 1.5f;
  g.depth = 2.0f;
  g.shadowBlur = 2.0f;
  g.shadow = 0.2f;
  // The ring goes down before the disc, so red wins where the two overlap. The centre sits at y =
  // 13, one pixel above the middle of the 28, which leaves more room for the shadow below.
  stroke(c, circle({14.0f, 13.0f}, 10.0f), 3.0f, Color::white());
  glossy(c, circle({14.0f, 13.0f}, 9.0f), ui::kRed, g);
  return c;
}

Canvas arrowDown() {
  Canvas c(64, 72);
  // The points run around the outline in order, and growing it by 3 rounds the corners. The arrow
  // then spans x = 3 to 61 and y = 3 to 65, leaving 7 pixels under the tip for the shadow.
  const Shape a = offset(polygon({{20.0f, 6.0f}, {44.0f, 6.0f}, {44.0f, 32.0f}, {58.0f, 32.0f}, {32.0f, 62.0f}, {6.0f, 32.0f}, {20.0f, 32.0f}}), 3.0f);
  Gloss g;
  g.rim = 2.5f;
  g.depth = 3.5f;
  g.shadow = 0.25f;
  g.shadowBlur = 3.0f;
  glossy(c, a, ui::kYellow, g);
  return c;
}

}  // namespace

void addEffects(SpriteSet& set) {
  set.add("particle_star.png", "sparkle particle (white, tinted by the particle system)", sparkle());
  set.add("particle_circle.png", "soft round particle (white)", softDot());
  set.add("glow.png", "warm light burst behind rewards", glow());
  set.add("red_dot.png", "notification dot", redDot());
  set.add("arrow.png", "bouncing arrow pointing down at a button", arrowDown());
}

}  // namespace artgen
