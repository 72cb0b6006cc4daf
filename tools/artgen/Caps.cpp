// Bottle caps: the cap that closes a finished bottle, and its shop icon.

#include <string>

#include "tools/artgen/BottleFrame.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/ShopTile.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

constexpr int kCapW = 80;
constexpr int kCapH = 60;
// Where the bottle's lip centre lies in the cap image; the cap's skirt hangs over the rim below it.
constexpr Vec2 kLipPoint{40.0f, 44.0f};
// Must agree with the names below and the cases in drawCap: a missing name would be a null pointer
// handed to std::string, and a missing case would leave an empty picture.
constexpr int kCapCount = 6;

const char* const kCapNames[kCapCount] = {"cork", "red screw cap", "gold crown cap", "blue stopper with ring",
                                          "wax seal", "crystal stopper"};

// Small deterministic sequence for speckles.
float hashUnit(int i) {
  std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x & 0xFFFFu) / 65535.0f;
}

// All shapes are laid out on the 80 x 60 grid and scaled by k, positions through P and lengths
// through L. A length that skips L would look half as thick in the double-size picture. Drawing
// larger, instead of enlarging the small image, keeps the edges sharp.
void drawCap(Canvas& c, int cap, float k) {
  auto P = [k](float x, float y) { return Vec2{x * k, y * k}; };
  auto L = [k](float v) { return v * k; };
  Gloss gloss;
  gloss.rim = L(2.0f);
  gloss.depth = L(3.0f);
  gloss.shadowBlur = L(3.0f);
  gloss.shadow = 0.2f;
  switch (cap) {
    case 0: {  // cork
      const Shape body = offset(polygon({P(13, 10), P(67, 10), P(62, 50), P(18, 50)}), L(3.0f));
      glossy(c, body, Color::hex(0xD9A066), gloss);
      // Indices 2i and 2i + 1 (0 to 51) place a speckle and i + 100 (100 to 125) sizes it, so no
      // value is used twice. The intersection trims speckles at the cork's slanted sides.
      for (int i = 0; i < 26; ++i) {
        const Vec2 p = P(18.0f + 44.0f * hashUnit(i * 2), 16.0f + 32.0f * hashUnit(i * 2 + 1));
        fill(c, intersect(circle(p, L(1.0f + 1.3f * hashUnit(i + 100))), body), Color::hex(0x8A5A2B).withAlpha(0.45f));
      }
      // Painted after the speckles so that the cork's top face stays plain.
      fill(c, ellipse(P(40, 11), L(30.0f), L(5.0f)), vertical(L(6), L(16), Color::hex(0xF1C79A), Color::hex(0xD9A066)));
      stroke(c, ellipse(P(40, 11), L(30.0f), L(5.0f)), L(1.2f), Color::hex(0x8A5A2B).withAlpha(0.5f));
      break;
    }
    case 1: {  // red screw cap with ridges
      const Shape body = roundedBox(P(40, 31), {L(33.0f), L(20.0f)}, L(8.0f));
      glossy(c, body, ui::kRed, gloss);
      // The ridges run from x = 14 to 14 + 6.5 * 8 = 66, evenly about the middle at 40.
      for (int i = 0; i < 9; ++i) {
        const float x = 14.0f + 6.5f * static_cast<float>(i);
        fill(c, capsule(P(x, 30), P(x, 46), L(1.2f)), ui::kRed.darker(0.35f).withAlpha(0.55f));
      }
      fill(c, roundedBox(P(40, 14), {L(28.0f), L(2.0f)}, L(2.0f)), Color::white(0.35f));
      break;
    }
    case 2: {  // gold crown cap
      std::vector<Vec2> crimp;
      const int teeth = 11;
      // 11 teeth take 23 points from x = 6 to 74. Even points lie low at 51 and odd ones high at
      // 45, so both ends are low. The two points added after the loop close the outline along the
      // top, right corner first; swapping them would make it cross itself.
      for (int i = 0; i <= teeth * 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(teeth * 2);
        crimp.push_back(P(6.0f + 68.0f * t, (i % 2 == 0) ? 51.0f : 45.0f));
      }
      crimp.push_back(P(74, 30));
      crimp.push_back(P(6, 30));
      const Shape skirt = offset(polygon(crimp), L(1.5f));
      const Shape top = roundedBox(P(40, 26), {L(33.0f), L(14.0f)}, L(10.0f));
      const Shape body = unite(skirt, top);
      glossy(c, body, ui::kGold, gloss);
      fill(c, star(P(40, 26), 5, L(9.0f), L(4.2f), 0.0f), ui::kGold.darker(0.25f).withAlpha(0.6f));
      // Smaller and one unit higher than the dark star, so the dark one shows below it like a
      // raised edge.
      fill(c, star(P(40, 25), 5, L(8.0f), L(3.6f), 0.0f), Color::white(0.45f));
      break;
    }
    case 3: {  // blue rubber stopper with a pull ring
      // The ring goes first because the stopper's body, whose top edge is at y = 17 after the
      // offset, has to cover its lower end.
      stroke(c, circle(P(40, 11), L(7.5f)), L(4.0f), ui::kBlue.darker(0.3f));
      stroke(c, circle(P(40, 10.5f), L(7.5f)), L(2.6f), ui::kBlue.lighter(0.25f));
      const Shape body = offset(polygon({P(12, 20), P(68, 20), P(63, 50), P(17, 50)}), L(3.0f));
      glossy(c, body, ui::kBlue, gloss);
      fill(c, roundedBox(P(40, 22), {L(30.0f), L(2.2f)}, L(2.0f)), Color::white(0.4f));
      break;
    }
    case 4: {  // wax seal with drips
      const Color wax = Color::hex(0xC2407A);
      std::vector<Shape> parts{ellipse(P(40, 30), L(35.0f), L(20.0f))};
      parts.push_back(capsule(P(17, 38), P(17, 53), L(4.0f)));
      parts.push_back(capsule(P(33, 44), P(33, 56), L(3.5f)));
      parts.push_back(capsule(P(55, 42), P(55, 52), L(4.0f)));
      parts.push_back(capsule(P(66, 36), P(66, 47), L(3.0f)));
      Shape body = parts[0];
      // Joins the drips to the seal one at a time, with a soft fillet where each of them leaves
      // it.
      for (std::size_t i = 1; i < parts.size(); ++i) body = smoothUnite(body, parts[i], L(4.0f));
      glossy(c, body, wax, gloss);
      stroke(c, circle(P(40, 30), L(11.0f)), L(2.4f), wax.darker(0.3f).withAlpha(0.7f));
      fill(c, star(P(40, 30), 5, L(6.5f), L(3.0f), 0.0f), wax.darker(0.3f).withAlpha(0.7f));
      break;
    }
    case 5: {  // crystal stopper: a silver plug with a cut gem on top
      // The plug's top edge is at y = 36 and the gem's lower edge at 37, so the gem painted later
      // overlaps it and no gap shows.
      glossy(c, roundedBox(P(40, 44), {L(30.0f), L(8.0f)}, L(4.0f)), Color::hex(0xC9D3E0), gloss);
      const Color gem = ui::kTeal;
      const Shape stone = polygon({P(40, 2), P(60, 14), P(54, 36), P(26, 36), P(20, 14)});
      glossy(c, offset(stone, L(1.0f)), gem, gloss);
      fill(c, polygon({P(40, 4), P(52, 14), P(40, 34), P(28, 14)}), Color::white(0.25f));
      fill(c, polygon({P(22, 14), P(40, 4), P(28, 14)}), Color::white(0.5f));
      break;
    }
    default: break;
  }
}

}  // namespace

void addCaps(SpriteSet& set) {
  for (int cap = 0; cap < kCapCount; ++cap) {
    Canvas img(kCapW, kCapH);
    drawCap(img, cap, 1.0f);
    Sprite& s = set.add("cap_" + std::to_string(cap) + ".png", std::string("bottle cap: ") + kCapNames[cap], img);
    // The pivot is a fraction of the image with y counted from the bottom, hence the flip: (40 /
    // 80, (60 - 44) / 60), about (0.5, 0.27). Moving the cap inside its image means moving
    // kLipPoint too.
    s.pivot = {kLipPoint.x / kCapW, (static_cast<float>(kCapH) - kLipPoint.y) / kCapH};

    // The shop icon starts from a 160 x 120 drawing and sets no pivot of its own.
    Canvas big(kCapW * 2, kCapH * 2);
    drawCap(big, cap, 2.0f);
    set.add("cap_" + std::to_string(cap) + "_shop.png", std::string("shop icon of the ") + kCapNames[cap],
            shopTile(big, ui::kOrange, 120));
  }
}

}  // namespace artgen
