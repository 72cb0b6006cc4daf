// Board backgrounds (portrait 720x1280) and their shop icons. The busy parts sit in the top and
// bottom borders; the middle band is a smooth gradient so nine-slice stretching stays invisible.

#include <cmath>
#include <string>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Scatter.h"
#include "tools/artgen/ShopTile.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

constexpr int kW = 720;
constexpr int kH = 1280;
// Used both as the nine-slice border of the sprites and as the depth of the bands that edgeY
// scatters into, so the two change together.
constexpr int kSliceBorder = 200;
constexpr int kBgCount = 6;
// The position in this list is the number in the file name bg_N, so the order has to match the
// pictures built in addBackgrounds.
const char* const kBgNames[kBgCount] = {"sky with bubbles", "mint hills", "peach sunset",
                                        "lavender polka dots", "starry night", "candy stripes"};

const Shape kWhole = roundedRect({0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)}, 0.0f);

void gradient(Canvas& c, std::vector<Stop> stops) {
  fill(c, kWhole, linear({0.0f, 0.0f}, {0.0f, static_cast<float>(kH)}, std::move(stops)));
}

void vignette(Canvas& c, float strength) {
  // The shade is clear up to 0.55 of the 960 px radius, 528 px from the centre. The corners lie
  // about 734 px out, so full strength is not reached inside the picture.
  fill(c, kWhole, radial({kW * 0.5f, kH * 0.5f}, kH * 0.75f, {{0.55f, Color::black(0.0f)}, {1.0f, Color::black(strength)}}));
}

// A y position inside the top or bottom border band.
float edgeY(Scatter& r) {
  // The first draw picks the band and the second the place in it: -40 to 180 at the top, 1100 to
  // 1320 at the bottom. Centres may lie up to 40 px off the picture, so some shapes are cut by its
  // edge.
  const bool top = r.next() < 0.5f;
  return top ? r.range(-40.0f, kSliceBorder - 20.0f) : r.range(kH - kSliceBorder + 20.0f, kH + 40.0f);
}

void softBubbles(Canvas& c, Scatter& r, int count, float alpha) {
  for (int i = 0; i < count; ++i) {
    // Braces evaluate x before y, which keeps the order of the draws fixed; as plain function
    // arguments the order would be left to the compiler.
    const Vec2 p{r.range(0.0f, kW), edgeY(r)};
    const float radius = r.range(24.0f, 90.0f);
    // The light sits up and to the left of the centre. The far edge of the bubble is about 1.42
    // radii from it, so a gradient of 1.4 radii spans nearly the whole disc. With alpha 0.16 it
    // runs from 0.224 down to 0.064, and the rim gets 0.256.
    fill(c, circle(p, radius), radial({p.x - radius * 0.3f, p.y - radius * 0.3f}, radius * 1.4f,
                                      {{0.0f, Color::white(alpha * 1.4f)}, {1.0f, Color::white(alpha * 0.4f)}}));
    stroke(c, circle(p, radius), 3.0f, Color::white(alpha * 1.6f));
  }
}

Canvas sky() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0x8ED1FF)}, {0.5f, Color::hex(0xC4E9FF)}, {1.0f, Color::hex(0xE9F8FF)}});
  Scatter r(11);
  softBubbles(c, r, 16, 0.16f);
  vignette(c, 0.10f);
  return c;
}

Canvas mint() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0xD8FBEA)}, {0.6f, Color::hex(0xB8F0D6)}, {1.0f, Color::hex(0x9BE3C2)}});
  // Rolling hills at the foot of the screen.
  auto hill = [](float base, float amp, float phase, float freq) {
    // A shape is negative inside, and y grows downward, so the area under the crest is filled:
    // with base 1130 and a sine of 0, y 1200 gives -70. The bounds start 2 px above the highest
    // crest to leave room for the soft edge.
    return Shape{[=](Vec2 p) { return (base - amp * std::sin(p.x * freq + phase)) - p.y; },
                 Rect{0.0f, base - amp - 2.0f, static_cast<float>(kW), static_cast<float>(kH)}};
  };
  // Painted from back to front, each hill lower, darker and more opaque than the one before. The
  // highest crest, 1130 - 34 = 1096, stays below the slice line at 1080.
  fill(c, hill(kH - 150.0f, 34.0f, 0.6f, 0.0105f), Color::hex(0x7FD6AE).withAlpha(0.75f));
  fill(c, hill(kH - 95.0f, 28.0f, 2.4f, 0.0135f), Color::hex(0x5EC798).withAlpha(0.8f));
  fill(c, hill(kH - 45.0f, 18.0f, 4.1f, 0.018f), Color::hex(0x45B585).withAlpha(0.85f));
  Scatter r(23);
  for (int i = 0; i < 12; ++i) {
    const Vec2 p{r.range(0.0f, kW), r.range(20.0f, kSliceBorder - 30.0f)};
    fill(c, circle(p, r.range(10.0f, 40.0f)), Color::white(0.22f));
  }
  vignette(c, 0.08f);
  return c;
}

// Three round lobes on a flat base, blended in turn. All offsets, sizes and blend widths scale
// with s, so the outline keeps its form; before blending it reaches from -70s to 74s across and
// from -46s to 36s down.
Shape cloud(Vec2 p, float s) {
  Shape blob = smoothUnite(circle({p.x - 40.0f * s, p.y + 8.0f * s}, 28.0f * s), circle({p.x, p.y - 8.0f * s}, 38.0f * s), 10.0f * s);
  blob = smoothUnite(blob, circle({p.x + 44.0f * s, p.y + 6.0f * s}, 30.0f * s), 10.0f * s);
  return smoothUnite(blob, roundedBox({p.x, p.y + 22.0f * s}, {70.0f * s, 14.0f * s}, 14.0f * s), 8.0f * s);
}

Canvas peach() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0xFFB99A)}, {0.45f, Color::hex(0xFFE1C6)}, {1.0f, Color::hex(0xFFC2CF)}});
  const Vec2 sun{560.0f, 120.0f};
  // The glow ends at alpha 0 on its own radius, so it leaves no visible edge; the solid disc goes
  // on top of it.
  fill(c, circle(sun, 260.0f), radial(sun, 260.0f, {{0.0f, Color::hex(0xFFF4C2, 0.9f)}, {0.3f, Color::hex(0xFFE7A3, 0.5f)}, {1.0f, Color::hex(0xFFE0A0, 0.0f)}}));
  fill(c, circle(sun, 70.0f), radial(sun, 70.0f, {{0.0f, Color::hex(0xFFFBE6)}, {1.0f, Color::hex(0xFFE9A8)}}));
  // The list takes its type from the first entry, so std::pair has to be spelled out there and the
  // others convert to it.
  for (auto [p, s] : {std::pair{Vec2{150.0f, 110.0f}, 1.1f}, {Vec2{420.0f, 190.0f}, 0.7f}, {Vec2{130.0f, kH - 120.0f}, 1.0f},
                      {Vec2{560.0f, kH - 70.0f}, 1.3f}}) {
    const Shape cl = cloud(p, s);
    dropShadow(c, cl, {0.0f, 6.0f}, 10.0f, Color::hex(0xE08A7A, 0.18f));
    fill(c, cl, vertical(p.y - 50.0f * s, p.y + 40.0f * s, Color::white(0.95f), Color::hex(0xFFF0EC, 0.9f)));
  }
  vignette(c, 0.06f);
  return c;
}

Canvas lavender() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0xD2C4FF)}, {0.5f, Color::hex(0xE6DEFF)}, {1.0f, Color::hex(0xD6C8FF)}});
  constexpr float kStep = 60.0f;
  // Distance to the dot in the point's own 60 px cell, with odd rows shifted by half a cell. For
  // (100, 70) the row is 1, the shift 30 and the centre (120, 90), about 28.3 px away, so the
  // result is 21.3: outside. Looking at one cell is enough because the dot's radius of 7 is well
  // under half a cell.
  const Shape dots{[](Vec2 p) {
                     const float row = std::floor(p.y / kStep);
                     const float shift = std::fmod(row, 2.0f) == 0.0f ? 0.0f : kStep * 0.5f;
                     const float cx = std::floor((p.x - shift) / kStep) * kStep + shift + kStep * 0.5f;
                     const float cy = row * kStep + kStep * 0.5f;
                     return length(p - Vec2{cx, cy}) - 7.0f;
                   },
                   Rect{0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)}};
  // The wash that follows covers these dots at 0.7 from y 256 to 1024, which leaves 30% of their
  // contrast there.
  fill(c, dots, Color::white(0.45f));
  // Fade the dots out toward the middle so the board area stays calm.
  fill(c, kWhole, linear({0.0f, 0.0f}, {0.0f, static_cast<float>(kH)},
                         {{0.0f, Color::hex(0xE6DEFF, 0.0f)}, {0.2f, Color::hex(0xE6DEFF, 0.7f)}, {0.8f, Color::hex(0xE6DEFF, 0.7f)}, {1.0f, Color::hex(0xE6DEFF, 0.0f)}}));
  vignette(c, 0.08f);
  return c;
}

Canvas night() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0x1B2656)}, {0.55f, Color::hex(0x33357A)}, {1.0f, Color::hex(0x523C8E)}});
  Scatter r(47);
  for (int i = 0; i < 90; ++i) {
    const Vec2 p{r.range(0.0f, kW), r.range(0.0f, kH)};
    const float a = r.range(0.25f, 0.85f);
    // Either branch makes one more range call, so a star takes five calls whichever kind it is.
    if (r.next() < 0.18f) {
      const float s = r.range(5.0f, 9.0f);
      fill(c, star(p, 4, s, s * 0.3f, 0.0f), Color::white(a));
      softFill(c, circle(p, s * 0.4f), s, Color::white(a * 0.35f));
    } else {
      fill(c, circle(p, r.range(1.0f, 2.4f)), Color::white(a * 0.8f));
    }
  }
  const Vec2 moon{140.0f, 130.0f};
  softFill(c, circle(moon, 70.0f), 40.0f, Color::hex(0xFFF3C4, 0.25f));
  // A crescent: the cutting circle is about 29.5 px up and to the right, so it opens that side and
  // leaves 56 - (48 - 29.5) = 37.5 px at the thickest point opposite.
  fill(c, subtract(circle(moon, 56.0f), circle({moon.x + 26.0f, moon.y - 14.0f}, 48.0f)), vertical(70.0f, 190.0f, Color::hex(0xFFF6D2), Color::hex(0xFFE08A)));
  fill(c, kWhole, linear({0.0f, kH - 260.0f}, {0.0f, static_cast<float>(kH)}, {{0.0f, Color::hex(0x8E6CD8, 0.0f)}, {1.0f, Color::hex(0x8E6CD8, 0.35f)}}));
  return c;
}

Canvas candy() {
  Canvas c(kW, kH);
  gradient(c, {{0.0f, Color::hex(0xFFEFC2)}, {0.5f, Color::hex(0xFFF6DD)}, {1.0f, Color::hex(0xFFDDA6)}});
  constexpr float kPeriod = 90.0f;
  // x + y is constant along a stripe, and f is the place within one 90 px period. The gap from the
  // stripe's middle is measured along x, so 0.7071 turns it into the distance across the 45 degree
  // slant. Stripes are 39.6 px wide along x and 28 px across; (45, 0) is a middle and gives -14.
  const Shape stripes{[](Vec2 p) {
                        const float u = (p.x + p.y) / kPeriod;
                        const float f = u - std::floor(u);
                        return (std::fabs(f - 0.5f) * kPeriod - kPeriod * 0.22f) * 0.7071f;
                      },
                      Rect{0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)}};
  fill(c, stripes, Color::white(0.35f));
  fill(c, kWhole, linear({0.0f, 0.0f}, {0.0f, static_cast<float>(kH)},
                         {{0.0f, Color::hex(0xFFF6DD, 0.0f)}, {0.25f, Color::hex(0xFFF6DD, 0.7f)}, {0.75f, Color::hex(0xFFF6DD, 0.7f)}, {1.0f, Color::hex(0xFFF6DD, 0.0f)}}));
  Scatter r(5);
  const Color sprinkles[] = {ui::kPink, ui::kBlue, ui::kGreen, ui::kPurple, ui::kOrange};
  for (int i = 0; i < 40; ++i) {
    const Vec2 p{r.range(0.0f, kW), edgeY(r)};
    // Half a turn covers all directions, since a capsule looks the same from both ends.
    const float angle = r.range(0.0f, 180.0f);
    const Vec2 d = rotate({9.0f, 0.0f}, angle);
    fill(c, capsule(p - d, p + d, 4.0f), sprinkles[i % 5].withAlpha(0.7f));
  }
  vignette(c, 0.07f);
  return c;
}

}  // namespace

void addBackgrounds(SpriteSet& set) {
  const std::vector<Canvas> pictures{sky(), mint(), peach(), lavender(), night(), candy()};
  for (int i = 0; i < kBgCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    Sprite& s = set.add("bg_" + std::to_string(i) + ".png", std::string("board background: ") + kBgNames[i], pictures[k]);
    // Only the top and bottom have borders, so the 880 px between them stretch. The border is set
    // before the next add, so nothing here relies on the reference after that.
    s.border = {0, kSliceBorder, 0, kSliceBorder};
    // The second argument of shopTileFilled differs for index 1, the mint hills; it has to follow
    // that picture if the order changes.
    set.add("bg_" + std::to_string(i) + "_shop.png", std::string("shop icon of the ") + kBgNames[i] + " background",
            shopTileFilled(pictures[k], i == 1 ? 1.0f : 0.0f));
  }
}

}  // namespace artgen
