// Pieces of the board around the bottles: hidden-colour marks, lock, tap frames, pipe, wall,
// pour stream, surface wave, bubbles and the tutorial hand.

#include <string>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

const Color kMetal = Color::hex(0xAFC2D6);

Canvas questionMark() {
  Canvas c(44, 44);
  const Shape q = textLine("?", {22.0f, 22.0f}, 30.0f, 3.8f, 0.0f);
  dropShadow(c, q, {0.0f, 1.5f}, 2.5f, Color::black(0.25f));
  // The mark grown by 2.6 px goes under the mark itself, so navy shows just as a rim around the
  // white.
  fill(c, offset(q, 2.6f), ui::kNavy.withAlpha(0.75f));
  fill(c, q, vertical(6.0f, 38.0f, Color::white(), Color::hex(0xE4ECF7)));
  return c;
}

Canvas lock() {
  Canvas c(64, 76);
  // The loop is closed and its box runs down to y 50. The body starts at y 30 and is painted
  // later, which hides the lower part and leaves an arch.
  const Shape shackle = outline(roundedBox({32.0f, 30.0f}, {14.0f, 20.0f}, 14.0f), 7.0f);
  fill(c, below(shackle, 8.0f), kMetal.darker(0.35f));
  // Shrinking the lighter copy by 1.5 px leaves the dark one showing as an edge.
  fill(c, below(offset(shackle, -1.5f), 8.0f), vertical(8.0f, 40.0f, kMetal.lighter(0.4f), kMetal));
  Gloss g;
  g.rim = 2.5f;
  g.depth = 4.0f;
  glossy(c, roundedBox({32.0f, 50.0f}, {25.0f, 20.0f}, 8.0f), ui::kGold, g);
  const Shape hole = unite(circle({32.0f, 46.0f}, 5.0f), capsule({32.0f, 48.0f}, {32.0f, 58.0f}, 2.6f));
  fill(c, hole, Color::hex(0x7A5200));
  return c;
}

// A front view of the tap: a short metal pipe under the bottle, a red valve wheel on it that
// turns a quarter of its four-fold symmetry per frame, and the outlet at the bottom.
Canvas tapFrame(int frame) {
  Canvas c(56, 64);
  Gloss g;
  g.rim = 1.8f;
  g.depth = 2.5f;
  g.shadow = 0.18f;
  g.shadowBlur = 3.0f;
  glossy(c, roundedBox({28.0f, 6.0f}, {16.0f, 6.0f}, 3.0f), kMetal, g);   // collar on the bottle's foot
  glossy(c, roundedBox({28.0f, 32.0f}, {7.0f, 26.0f}, 4.0f), kMetal, g);  // pipe
  // The nozzle ends at y 56 + 5 = 61. The pivot set in addBoardPieces and kTapOutletBelowTop in
  // the bottle skins both rest on that number, so they move with it.
  glossy(c, roundedBox({28.0f, 56.0f}, {10.0f, 5.0f}, 3.0f), kMetal.darker(0.08f), g);  // outlet nozzle
  const Vec2 hub{28.0f, 28.0f};
  // Four spokes look the same after 90 degrees, so frames 0 to 3 at 0, 22.5, 45 and 67.5 degrees
  // loop without a jump; a frame 4 would equal frame 0.
  const float angle = 22.5f * static_cast<float>(frame);
  std::vector<Shape> spokes;
  for (int i = 0; i < 4; ++i) {
    // The first spoke points up, as y grows downward, and its length equals the radius of the ring
    // it has to meet.
    const Vec2 d = rotate({0.0f, -15.0f}, angle + 90.0f * static_cast<float>(i));
    spokes.push_back(capsule(hub, hub + d, 3.2f));
  }
  // Ring and spokes are joined before shading, so the gloss treats them as one body and no rims
  // cross at the joints.
  const Shape wheel = unite(outline(circle(hub, 15.0f), 5.0f), unite(spokes));
  glossy(c, wheel, ui::kRed, g);
  glossy(c, circle(hub, 5.0f), ui::kRed.lighter(0.1f), g);
  return c;
}

Canvas pipe() {
  Canvas c(44, 120);
  const Color body = Color::hex(0x8FB3CC);
  // Horizontal shading makes it read as a round pipe.
  const Shape tube = roundedBox({22.0f, 60.0f}, {11.0f, 58.0f}, 3.0f);
  dropShadow(c, tube, {2.0f, 2.0f}, 3.0f, Color::black(0.18f));
  // The brightest stop at 0.35 falls at x 18.7, left of the middle at 22, so the light seems to
  // come from the left. The flanges use the same stop to match.
  fill(c, tube, linear({11.0f, 0.0f}, {33.0f, 0.0f}, {{0.0f, body.darker(0.25f)}, {0.35f, body.lighter(0.45f)}, {1.0f, body.darker(0.3f)}}));
  for (float y : {10.0f, 110.0f}) {
    const Shape flange = roundedBox({22.0f, y}, {17.0f, 7.0f}, 3.5f);
    fill(c, flange, linear({5.0f, 0.0f}, {39.0f, 0.0f}, {{0.0f, body.darker(0.3f)}, {0.35f, body.lighter(0.5f)}, {1.0f, body.darker(0.35f)}}));
    stroke(c, flange, 1.2f, body.darker(0.45f).withAlpha(0.6f));
  }
  stroke(c, tube, 1.2f, body.darker(0.45f).withAlpha(0.5f));
  return c;
}

Canvas wall() {
  Canvas c(128, 32);
  Gloss g;
  g.rim = 2.5f;
  g.depth = 4.0f;
  g.shadowBlur = 3.0f;
  g.shadow = 0.2f;
  glossy(c, roundedBox({64.0f, 15.0f}, {60.0f, 11.0f}, 9.0f), Color::hex(0x9AA9D8), g);
  return c;
}

Canvas stream() {
  Canvas c(24, 100);
  // Full height, soft sides: stretched vertically at run time to the stream's length.
  const Shape body{[](Vec2 p) { return std::fabs(p.x - 12.0f) - 7.0f; }, Rect{0.0f, 0.0f, 24.0f, 100.0f}};
  // The shape's distance, |x - 12| - 7, ignores y: a column 14 px wide whose rows are alike, which
  // is why stretching it in height does not distort it.
  softFill(c, body, 1.2f, Color::white());
  return c;
}

Canvas wave() {
  Canvas c(300, 48);
  const Shape surface{[](Vec2 p) {
                        // Two sines with periods of 75 and 31 px keep the crest from looking
                        // regular. It stays within 24 - 7 = 17 and 24 + 7 = 31, so water fills the
                        // picture from y 31 down.
                        const float crest = 24.0f - 5.0f * std::sin(p.x * 2.0f * std::numbers::pi_v<float> / 75.0f) -
                                            2.0f * std::sin(p.x * 2.0f * std::numbers::pi_v<float> / 31.0f + 1.3f);
                        // Positive above the crest and negative below it. The factor brings the
                        // vertical gap nearer to the true distance where the surface slopes, which
                        // evens out the soft edge.
                        return (crest - p.y) * 0.9f;
                      },
                      Rect{0.0f, 0.0f, 300.0f, 48.0f}};
  fill(c, surface, Color::white());
  return c;
}

Canvas bubble() {
  Canvas c(24, 24);
  fill(c, circle({12.0f, 12.0f}, 10.0f), Color::white(0.18f));
  stroke(c, circle({12.0f, 12.0f}, 9.5f), 1.8f, Color::white(0.8f));
  fill(c, arc({12.0f, 12.0f}, 6.0f, 100.0f, 170.0f, 1.4f), Color::white(0.95f));
  return c;
}

// A white glove pointing up, the casual-game tutorial hand.
Canvas hand() {
  Canvas c(100, 124);  // finger tip at (40, 6): the pivot
  // The parts are blended one by one. The knuckles get a narrow blend of 3 so that they stay
  // visible as bumps, while the palm and thumb get wider ones for a smooth join.
  Shape glove = capsule({40.0f, 17.0f}, {40.0f, 62.0f}, 10.5f);                              // index finger
  glove = smoothUnite(glove, roundedBox({58.0f, 82.0f}, {26.0f, 24.0f}, 16.0f), 6.0f);        // palm
  glove = smoothUnite(glove, circle({56.0f, 60.0f}, 10.0f), 3.0f);                          // knuckles
  glove = smoothUnite(glove, circle({70.0f, 62.0f}, 10.0f), 3.0f);
  glove = smoothUnite(glove, circle({81.0f, 68.0f}, 9.0f), 3.0f);
  glove = smoothUnite(glove, capsule({36.0f, 86.0f}, {20.0f, 66.0f}, 9.5f), 5.0f);          // thumb
  const Shape cuff = roundedBox({60.0f, 112.0f}, {24.0f, 8.0f}, 6.0f);
  // Glove and cuff share one shadow and one navy outline, so no outline is drawn between them. The
  // cuff is painted after the glove because the palm reaches y 106 and the cuff starts at 104.
  const Shape all = unite(glove, cuff);
  dropShadow(c, all, {3.0f, 4.0f}, 4.0f, Color::black(0.25f));
  fill(c, offset(all, 2.5f), ui::kNavy);
  fill(c, glove, linear({20.0f, 20.0f}, {90.0f, 110.0f}, {{0.0f, Color::white()}, {0.7f, Color::hex(0xF1F4FA)}, {1.0f, Color::hex(0xD9E0EE)}}));
  // Creases between the folded fingers.
  for (auto [a, b] : {std::pair{Vec2{63.0f, 56.0f}, Vec2{63.0f, 70.0f}}, {Vec2{76.0f, 60.0f}, Vec2{76.0f, 74.0f}}}) {
    fill(c, capsule(a, b, 1.1f), ui::kNavy.withAlpha(0.45f));
  }
  fill(c, capsule({40.0f, 16.0f}, {40.0f, 40.0f}, 3.0f), Color::white(0.9f));
  fill(c, cuff, vertical(104.0f, 120.0f, ui::kBlue.lighter(0.3f), ui::kBlue));
  return c;
}

}  // namespace

void addBoardPieces(SpriteSet& set) {
  set.add("question_mark.png", "mark over one hidden water unit", questionMark());
  set.add("lock.png", "padlock over a locked bottle", lock());
  for (int k = 0; k < 4; ++k) {
    Sprite& s = set.add("tap_" + std::to_string(k) + ".png", "tap at a bottle's foot, turning frame " + std::to_string(k), tapFrame(k));
    // Pivots are fractions with y counted from the bottom, while the drawing counts from the top:
    // the outlet at y 61 of 64 becomes 3 / 64.
    s.pivot = {0.5f, 3.0f / 64.0f};
  }
  set.add("pipe.png", "pipe through the dividing wall under a tap bottle", pipe());
  Sprite& w = set.add("wall.png", "dividing wall between the rows of a tap level", wall());
  // The wall's round ends finish 13 px in, inside the 18 px side borders, so stretching it in
  // length leaves them alone.
  w.border = {18, 8, 18, 8};
  Sprite& st = set.add("stream.png", "pour stream (white, tinted at run time), one unit tall", stream());
  // Pivot at the top centre: when stretched, the stream grows downward from the point where it is
  // placed.
  st.pivot = {0.5f, 1.0f};
  Sprite& wv = set.add("wave.png", "surface wave (white, tinted at run time), clipped by the water mask", wave());
  wv.pivot = {0.5f, 0.5f};
  set.add("bubble.png", "rising bubble inside the water", bubble());
  Sprite& h = set.add("hand.png", "pointing hand of the tutorial", hand());
  // The finger tip (40, 6) turned into fractions, about (0.4, 0.952). It has to follow the index
  // finger if that is moved.
  h.pivot = {40.0f / 100.0f, (124.0f - 6.0f) / 124.0f};
  Canvas white(8, 8);
  fill(white, roundedRect({0.0f, 0.0f, 8.0f, 8.0f}, 0.0f), Color::white());
  set.add("white.png", "plain white block for tinted fills and masks", white);
}

}  // namespace artgen
