// Button icons: a white glyph on a glossy round badge, 96x96 (smaller marks where noted).

#include <functional>
#include <string>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

constexpr int kSize = 96;
// Badge centre, 2 pixels above the canvas middle: the disc of radius 40 leaves 6 pixels above it
// and 10 below.
constexpr Vec2 kC{48.0f, 46.0f};

// Arc stroke with an arrow head at the `to` end, pointing the way the arc runs.
Shape arrowArc(Vec2 c, float r, float from, float to, float w) {
  const float t = radians(to);
  const Vec2 p{c.x + r * std::cos(t), c.y - r * std::sin(t)};
  const float dir = to > from ? 1.0f : -1.0f;
  // Derivative of the point on the circle by its angle, flipped for a clockwise arc so that the
  // tip leads in either direction.
  const Vec2 tangent = Vec2{-std::sin(t), -std::cos(t)} * dir;
  const Vec2 normal{std::cos(t), -std::sin(t)};
  // The tip lies 9 pixels ahead of the arc's end and the base 2 behind it, 18 wide; the offset
  // then rounds the corners.
  const Shape head = offset(polygon({p + tangent * 9.0f, p + normal * 9.0f - tangent * 2.0f, p - normal * 9.0f - tangent * 2.0f}), 1.5f);
  // Stop the shaft short of the head so the tip stays sharp.
  const float shaftEnd = to - dir * (4.0f / r) * 180.0f / std::numbers::pi_v<float>;
  // The shaft gives up 4 pixels of arc length, turned into degrees through the radius: at r = 17
  // that is about 13.5 degrees, so an arc to 130 stops near 116.5.
  return unite(arc(c, r, from, shaftEnd, w), head);
}

// Each tooth reaches from 14 to 26 pixels off the centre, so its root sinks into the 16-pixel disc
// and no gap opens. The hole is cut last, out of the whole union.
Shape gear(Vec2 c) {
  std::vector<Shape> teeth;
  for (int i = 0; i < 8; ++i) {
    teeth.push_back(rotateAbout(roundedBox({c.x, c.y - 20.0f}, {5.5f, 6.0f}, 2.0f), c, 45.0f * static_cast<float>(i)));
  }
  return subtract(unite(circle(c, 16.0f), unite(teeth)), circle(c, 7.0f));
}

Shape bag(Vec2 c) {
  const Shape body = offset(polygon({{c.x - 16.0f, c.y - 8.0f}, {c.x + 16.0f, c.y - 8.0f}, {c.x + 19.0f, c.y + 20.0f}, {c.x - 19.0f, c.y + 20.0f}}), 2.5f);
  const Shape handle = arc({c.x, c.y - 8.0f}, 9.0f, 0.0f, 180.0f, 2.8f);
  return unite(body, handle);
}

Shape trophy(Vec2 c) {
  const Shape cup = intersect(circle({c.x, c.y - 12.0f}, 17.0f), halfPlane({0.0f, c.y - 14.0f}, {0.0f, -1.0f}));
  const Shape rimBar = roundedBox({c.x, c.y - 14.0f}, {17.0f, 3.0f}, 2.0f);
  // Mirrored arcs: an angle a on the left becomes 180 - a on the right, so 60 to 260 turns into
  // 120 to -80 and both bulge outward.
  const Shape handles = unite(arc({c.x - 17.0f, c.y - 8.0f}, 6.5f, 60.0f, 260.0f, 2.4f), arc({c.x + 17.0f, c.y - 8.0f}, 6.5f, 120.0f, -80.0f, 2.4f));
  const Shape stem = roundedBox({c.x, c.y + 9.0f}, {3.5f, 6.0f}, 1.5f);
  const Shape base = roundedBox({c.x, c.y + 18.0f}, {12.0f, 4.0f}, 2.5f);
  return unite({cup, rimBar, handles, stem, base});
}

Shape flag(Vec2 c) {
  const Shape pole = capsule({c.x - 14.0f, c.y - 22.0f}, {c.x - 14.0f, c.y + 22.0f}, 3.0f);
  // The distance is the largest of four edge distances, with top and bottom shifted by the same
  // sine so that the cloth stays 22 pixels high. The sine repeats about every 31 pixels, close to
  // one wave over the 32-pixel width. It swings 3 pixels each way, so the bounds have to reach
  // past c.y - 24 and c.y + 4 or the crests are clipped.
  const Shape cloth{[c](Vec2 p) {
                      const float x0 = c.x - 12.0f;
                      const float x1 = c.x + 20.0f;
                      const float wave = 3.0f * std::sin((p.x - x0) * 0.2f);
                      const float top = c.y - 21.0f + wave;
                      const float bottom = c.y + 1.0f + wave;
                      return std::max({x0 - p.x, p.x - x1, top - p.y, p.y - bottom});
                    },
                    Rect{c.x - 13.0f, c.y - 26.0f, c.x + 21.0f, c.y + 6.0f}};
  return unite(pole, offset(cloth, 0.0f));
}

Shape wallet(Vec2 c) {
  const Shape body = roundedBox({c.x, c.y + 3.0f}, {21.0f, 16.0f}, 5.0f);
  const Shape clasp = roundedBox({c.x + 16.0f, c.y + 3.0f}, {8.0f, 6.0f}, 3.0f);
  // Removes only the 2-pixel ring around the clasp, so the clasp stays as part of the body inside
  // a groove. Its right end lies past the body's edge at c.x + 21 and does not show.
  return subtract(body, subtract(offset(clasp, 2.0f), clasp));
}

Shape speaker(Vec2 c) {
  return offset(polygon({{c.x - 18.0f, c.y - 7.0f}, {c.x - 9.0f, c.y - 7.0f}, {c.x + 2.0f, c.y - 17.0f}, {c.x + 2.0f, c.y + 17.0f},
                         {c.x - 9.0f, c.y + 7.0f}, {c.x - 18.0f, c.y + 7.0f}}),
                2.0f);
}

Shape play(Vec2 c, float s) {
  return offset(polygon({{c.x - 0.7f * s, c.y - s}, {c.x + s, c.y}, {c.x - 0.7f * s, c.y + s}}), 2.0f);
}

// Paints in a fixed order: the disc, a dark translucent copy of the glyph 2 pixels lower as its
// shadow, then the glyph itself. The glyph is not moved onto the badge, so callers must build it
// around kC.
Canvas badge(Color base, const Shape& glyph, Color glyphColor = Color::white()) {
  Canvas c(kSize, kSize);
  Gloss g;
  g.rim = 3.0f;
  g.depth = 5.0f;
  g.shadow = 0.25f;
  g.highlight = 0.4f;
  glossy(c, circle(kC, 40.0f), base, g);
  fill(c, translate(glyph, {0.0f, 2.0f}), base.darker(0.4f).withAlpha(0.55f));
  fill(c, glyph, glyphColor);
  return c;
}

Canvas smallLock() {
  Canvas c(48, 56);
  const Shape shackle = outline(roundedBox({24.0f, 22.0f}, {10.0f, 15.0f}, 10.0f), 5.0f);
  fill(c, below(shackle, 6.0f), Color::hex(0x8FA3BA));
  Gloss g;
  g.rim = 2.0f;
  g.depth = 3.0f;
  g.shadowBlur = 3.0f;
  // Painted after the shackle so that the body, from y = 23 to 51, hides the shackle's lower end.
  glossy(c, roundedBox({24.0f, 37.0f}, {18.0f, 14.0f}, 6.0f), ui::kGold, g);
  fill(c, unite(circle({24.0f, 34.0f}, 3.6f), capsule({24.0f, 36.0f}, {24.0f, 43.0f}, 1.9f)), Color::hex(0x7A5200));
  return c;
}

Canvas videoMark() {
  Canvas c(64, 64);
  Gloss g;
  g.rim = 2.0f;
  g.depth = 3.0f;
  g.shadowBlur = 3.0f;
  glossy(c, circle({32.0f, 30.0f}, 27.0f), ui::kOrange, g);
  const Shape camera = unite(roundedBox({28.0f, 31.0f}, {12.0f, 9.0f}, 3.0f),
                             offset(polygon({{38.0f, 31.0f}, {47.0f, 24.0f}, {47.0f, 38.0f}}), 1.5f));
  fill(c, translate(camera, {0.0f, 1.5f}), ui::kOrange.darker(0.4f).withAlpha(0.5f));
  fill(c, camera, Color::white());
  return c;
}

}  // namespace

void addIcons(SpriteSet& set) {
  const Vec2 c = kC;
  const Shape undo = arrowArc({c.x + 2.0f, c.y + 2.0f}, 17.0f, -110.0f, 130.0f, 4.0f);
  // The end is written as 400 rather than 40 to keep `to` above `from`: arrowArc() then sweeps 280
  // degrees counter-clockwise instead of 80 clockwise.
  const Shape reset = arrowArc(c, 18.0f, 120.0f, 400.0f, 4.0f);
  const Shape tube = roundedBox({c.x - 7.0f, c.y + 3.0f}, {10.0f, 21.0f}, 10.0f);
  // Cutting the tube's outline at c.y - 16 opens its top, and the bar at c.y - 18 forms a lip over
  // the cut. The tube shrunk by 5 and cut at c.y + 6 is the liquid, clear of the wall. The last
  // two strokes cross at (c.x + 17, c.y + 12) as a plus.
  const Shape addBottle = unite({below(outline(tube, 4.5f), c.y - 16.0f), capsule({c.x - 21.0f, c.y - 18.0f}, {c.x + 7.0f, c.y - 18.0f}, 3.0f),
                                 below(offset(tube, -5.0f), c.y + 6.0f),
                                 capsule({c.x + 17.0f, c.y + 2.0f}, {c.x + 17.0f, c.y + 22.0f}, 3.4f),
                                 capsule({c.x + 7.0f, c.y + 12.0f}, {c.x + 27.0f, c.y + 12.0f}, 3.4f)});
  const Shape skip = unite({play({c.x - 10.0f, c.y}, 11.0f), play({c.x + 6.0f, c.y}, 11.0f), roundedBox({c.x + 20.0f, c.y}, {3.0f, 13.0f}, 2.0f)});
  const Shape speed = unite(play({c.x - 8.0f, c.y}, 12.0f), play({c.x + 10.0f, c.y}, 12.0f));
  const Shape cross = unite(capsule({c.x - 13.0f, c.y - 13.0f}, {c.x + 13.0f, c.y + 13.0f}, 5.0f),
                            capsule({c.x - 13.0f, c.y + 13.0f}, {c.x + 13.0f, c.y - 13.0f}, 5.0f));
  const Shape waves = unite(arc({c.x + 2.0f, c.y}, 10.0f, -45.0f, 45.0f, 2.8f), arc({c.x + 2.0f, c.y}, 19.0f, -45.0f, 45.0f, 2.8f));
  const Shape mute = unite(capsule({c.x + 10.0f, c.y - 8.0f}, {c.x + 24.0f, c.y + 8.0f}, 2.8f),
                           capsule({c.x + 10.0f, c.y + 8.0f}, {c.x + 24.0f, c.y - 8.0f}, 2.8f));
  const Shape check = polyline({{c.x - 16.0f, c.y + 1.0f}, {c.x - 4.0f, c.y + 13.0f}, {c.x + 17.0f, c.y - 11.0f}}, 5.5f);

  struct Entry {
    const char* file;
    const char* what;
    Canvas image;
  };
  // The badges are painted while this array is built; the loop below then adds them in this order,
  // ahead of the two smaller marks.
  const Entry entries[] = {
      {"icon_undo.png", "undo button icon", badge(ui::kOrange, undo)},
      {"icon_reset.png", "restart-level button icon", badge(ui::kBlue, reset)},
      {"icon_add_bottle.png", "extra-bottle button icon", badge(ui::kGreen, addBottle)},
      {"icon_skip.png", "skip-level button icon", badge(ui::kPurple, skip)},
      {"icon_speed.png", "double-speed button icon", badge(ui::kTeal, speed)},
      {"icon_settings.png", "settings button icon", badge(Color::hex(0x7D8FB3), gear(c))},
      {"icon_shop.png", "shop button icon", badge(ui::kPink, bag({c.x, c.y}))},
      {"icon_challenge.png", "daily challenge button icon", badge(Color::hex(0xFF7A45), trophy({c.x, c.y + 2.0f}), ui::kGold.lighter(0.55f))},
      {"icon_normal_challenge.png", "challenge ladder button icon", badge(Color::hex(0x6C7BFF), flag({c.x + 2.0f, c.y}))},
      {"icon_wallet.png", "wallet (cash) button icon", badge(ui::kEnvelopeRed, wallet(c), ui::kGold.lighter(0.5f))},
      {"icon_close.png", "close button icon", badge(ui::kRed, cross)},
      {"icon_sound_on.png", "sound on", badge(ui::kBlue, unite(speaker({c.x - 4.0f, c.y}), waves))},
      {"icon_sound_off.png", "sound off", badge(ui::kGrey, unite(speaker({c.x - 4.0f, c.y}), mute))},
      {"icon_check.png", "check mark (item in use, done)", badge(ui::kGreen, check)},
  };
  for (const Entry& e : entries) set.add(e.file, e.what, e.image);
  set.add("icon_lock_small.png", "small padlock over locked items", smallLock());
  set.add("icon_video.png", "video mark (this action plays a rewarded video)", videoMark());
}

}  // namespace artgen
