// Reward art: red envelopes, coin, cash badge and star.

#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

const Color kEnvelopeDark = Color::hex(0xB71C2C);

Shape yen(Vec2 centre, float size, float weight) { return textLine("Y", centre, size, weight, 0.0f); }

// Every measure scales with r, so the seal keeps its proportions: at r = 30 the rim is 3 px, the
// depth 3.6 and the ring's radius 21.6.
void goldSeal(Canvas& c, Vec2 at, float r) {
  Gloss g;
  g.rim = r * 0.1f;
  g.depth = r * 0.12f;
  g.shadow = 0.25f;
  g.shadowBlur = r * 0.15f;
  glossy(c, circle(at, r), ui::kGold, g);
  stroke(c, circle(at, r * 0.72f), r * 0.07f, Color::hex(0xC98A00, 0.55f));
  const Shape y = yen(at, r * 0.9f, r * 0.1f);
  // The pale copy goes first and 5% of r lower, so a light edge shows under the red glyph as if it
  // were pressed in.
  fill(c, translate(y, {0.0f, r * 0.05f}), Color::hex(0xFFF2B0));
  fill(c, y, Color::hex(0xC0392B));
}

Canvas envelope() {
  Canvas c(200, 260);
  const Shape body = roundedBox({100.0f, 132.0f}, {88.0f, 118.0f}, 22.0f);
  dropShadow(c, body, {0.0f, 7.0f}, 8.0f, Color::black(0.25f));
  fill(c, body, vertical(14.0f, 250.0f, ui::kEnvelopeRed.lighter(0.1f), kEnvelopeDark));
  // The flap: a soft curve across the top third.
  const Shape flap = intersect(body, circle({100.0f, -70.0f}, 180.0f));
  // The flap's circle reaches down to -70 + 180 = 110, the height where the seal is centred, and
  // meets the body's sides near y 87. Moving the circle means moving the seal and the gradient's
  // end too.
  dropShadow(c, flap, {0.0f, 5.0f}, 6.0f, Color::black(0.22f));
  fill(c, flap, vertical(14.0f, 110.0f, ui::kEnvelopeRed.lighter(0.18f), ui::kEnvelopeRed));
  // Outlines the whole circle and clips it to the body, so the trim follows just the curved edge
  // and not the flap's top and sides.
  fill(c, intersect(outline(circle({100.0f, -70.0f}, 180.0f), 2.5f), offset(body, -1.0f)), Color::hex(0xFFD7A0, 0.7f));
  fill(c, above(offset(body, -6.0f), 40.0f), Color::white(0.12f));
  stroke(c, offset(body, -7.0f), 2.0f, Color::hex(0xFFD27A, 0.55f));
  goldSeal(c, {100.0f, 110.0f}, 30.0f);
  return c;
}

// Painted from back to front: flap, back, slip, pocket, seal. The order is what makes the slip
// look tucked in.
Canvas openEnvelope() {
  Canvas c(200, 300);
  const Shape back = roundedBox({100.0f, 178.0f}, {88.0f, 112.0f}, 22.0f);
  // The opened flap stands up behind the envelope.
  const Shape flap = offset(polygon({{18.0f, 90.0f}, {100.0f, 22.0f}, {182.0f, 90.0f}}), 8.0f);
  // One shadow for the joined shape, as two separate ones would darken twice where flap and back
  // overlap.
  dropShadow(c, unite(back, flap), {0.0f, 7.0f}, 8.0f, Color::black(0.25f));
  fill(c, flap, vertical(14.0f, 100.0f, kEnvelopeDark.lighter(0.12f), kEnvelopeDark));
  fill(c, back, kEnvelopeDark.darker(0.12f));
  // Cash slip coming out.
  const Shape slip = roundedBox({100.0f, 104.0f}, {64.0f, 56.0f}, 10.0f);
  dropShadow(c, slip, {0.0f, 3.0f}, 4.0f, Color::black(0.2f));
  // The slip ends at y 160, while the pocket's mouth dips to 40 + 112 = 152 at its lowest. The
  // pocket therefore hides the slip's bottom edge; a shorter slip would appear to float.
  fill(c, slip, vertical(48.0f, 160.0f, Color::hex(0xFFFBEA), Color::hex(0xFFE9B0)));
  stroke(c, offset(slip, -6.0f), 1.6f, Color::hex(0xE7B64B, 0.8f));
  fill(c, yen({100.0f, 88.0f}, 38.0f, 4.2f), Color::hex(0xD33B2C));
  // Front pocket with a curved mouth.
  const Shape front = subtract(back, circle({100.0f, 40.0f}, 112.0f));
  // The shadow is moved up, not down, so that it falls on the slip behind the mouth.
  dropShadow(c, front, {0.0f, -2.0f}, 5.0f, Color::black(0.2f));
  fill(c, front, vertical(140.0f, 290.0f, ui::kEnvelopeRed.lighter(0.1f), kEnvelopeDark));
  fill(c, intersect(outline(circle({100.0f, 40.0f}, 112.0f), 2.5f), offset(back, -1.0f)), Color::hex(0xFFD7A0, 0.7f));
  // The half-plane keeps only what lies below y 165, so the trim stays clear of the mouth.
  stroke(c, intersect(offset(back, -7.0f), halfPlane({0.0f, 165.0f}, {0.0f, -1.0f})), 2.0f, Color::hex(0xFFD27A, 0.55f));
  goldSeal(c, {100.0f, 208.0f}, 30.0f);
  return c;
}

Canvas coin() {
  Canvas c(64, 64);
  Gloss g;
  g.rim = 3.0f;
  g.depth = 4.0f;
  g.shadow = 0.25f;
  g.shadowBlur = 3.0f;
  glossy(c, circle({32.0f, 30.0f}, 27.0f), ui::kGold, g);
  // Centred at 29, above the disc's 30, because glossy() takes its depth band from the bottom: the
  // visible face runs from y 6 to 50.
  stroke(c, circle({32.0f, 29.0f}, 19.0f), 2.0f, Color::hex(0xC98A00, 0.6f));
  const Shape s = offset(star({32.0f, 29.5f}, 5, 13.0f, 6.0f, 0.0f), 1.0f);
  fill(c, translate(s, {0.0f, 1.5f}), Color::hex(0xC98A00, 0.7f));
  fill(c, s, Color::hex(0xFFF3B8));
  return c;
}

Canvas cash() {
  Canvas c(64, 64);
  Gloss g;
  g.rim = 3.0f;
  g.depth = 4.0f;
  g.shadow = 0.25f;
  g.shadowBlur = 3.0f;
  // Uses the same disc and gloss numbers as coin(), so the two badges match in size and weight.
  glossy(c, circle({32.0f, 30.0f}, 27.0f), ui::kEnvelopeRed, g);
  stroke(c, circle({32.0f, 29.0f}, 20.0f), 2.0f, Color::hex(0xFFD27A, 0.7f));
  const Shape y = yen({32.0f, 29.0f}, 24.0f, 3.0f);
  fill(c, translate(y, {0.0f, 1.5f}), kEnvelopeDark.darker(0.2f).withAlpha(0.7f));
  fill(c, y, Color::hex(0xFFE27A));
  return c;
}

Canvas goldStar() {
  Canvas c(64, 64);
  // Growing the star by 2.5 px rounds its tips and lifts the top one to 33 - 29.5 = 3.5, still
  // inside the canvas.
  const Shape s = offset(star({32.0f, 33.0f}, 5, 27.0f, 12.5f, 0.0f), 2.5f);
  Gloss g;
  g.rim = 2.5f;
  g.depth = 3.5f;
  g.shadow = 0.25f;
  g.shadowBlur = 3.0f;
  glossy(c, s, ui::kGold, g);
  return c;
}

}  // namespace

void addRewards(SpriteSet& set) {
  set.add("red_envelope.png", "red envelope, closed", envelope());
  set.add("red_envelope_open.png", "red envelope, opened with the cash slip showing", openEnvelope());
  set.add("coin.png", "game coin", coin());
  set.add("cash.png", "cash (RMB) badge", cash());
  set.add("star.png", "gold star", goldStar());
}

}  // namespace artgen
