/*
 * Builds the glass of the six bottle skins from distance shapes. The cavity of a skin is the
 * single source: the water body is the cavity cut at the lip, and the walls are the cavity grown
 * outward with the cavity taken away. The glass is then painted in translucent layers, from the
 * body over the water to the navy outline, so the order of the fills decides what shows. All
 * cavities share the mouth width and the floor line, so one set of pivots fits them all.
 */
#include <stdexcept>

#include "tools/artgen/BottleFrame.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Style.h"

namespace artgen::bottle {
namespace {

// Cavities start this far above the image or higher, so a rounded or blended top end never shows
// and the cut at the lip crosses straight sides.
constexpr float kAboveImage = -20.0f;

Shape neck(float bottomY) {
  return roundedRect({kCentreX - kMouthHalf, kAboveImage - 10.0f, kCentreX + kMouthHalf, bottomY}, 0.0f);
}

// Unknown skins get the default tint and, in highlights, no reflections. The range check is in
// interior, which drawGlass calls first.
Color glassTint(int skin) {
  switch (skin) {
    case 2: return Color::hex(0xFFE6F1);
    case 3: return Color::hex(0xE4FBEA);
    case 5: return Color::hex(0xEEE6FF);
    default: return Color::hex(0xE2F4FF);
  }
}

// Long soft reflections on the glass, different per shape.
std::vector<Shape> highlights(int skin) {
  switch (skin) {
    case 0: return {capsule({36.0f, 36.0f}, {36.0f, 196.0f}, 3.6f), capsule({64.0f, 40.0f}, {64.0f, 72.0f}, 2.2f)};
    case 1:
      // The arc shares its centre, y 174, with the belly ellipse in interior (228 - 54), so the
      // reflection follows the round side.
      return {capsule({36.0f, 30.0f}, {36.0f, 112.0f}, 3.2f),
              arc({50.0f, 174.0f}, 33.0f, 205.0f, 125.0f, 3.6f), capsule({63.0f, 36.0f}, {63.0f, 62.0f}, 2.0f)};
    case 2:
      return {capsule({36.0f, 30.0f}, {36.0f, 76.0f}, 3.0f), capsule({22.0f, 118.0f}, {22.0f, 200.0f}, 3.6f),
              capsule({76.0f, 118.0f}, {76.0f, 140.0f}, 2.2f)};
    case 3:
      return {capsule({22.0f, 62.0f}, {22.0f, 210.0f}, 3.6f), capsule({78.0f, 62.0f}, {78.0f, 92.0f}, 2.2f)};
    case 4: return {capsule({40.0f, 50.0f}, {40.0f, 204.0f}, 3.0f), capsule({60.0f, 56.0f}, {60.0f, 80.0f}, 1.8f)};
    case 5:
      return {polyline({{31.0f, 64.0f}, {19.0f, 98.0f}, {19.0f, 164.0f}}, 3.2f),
              capsule({74.0f, 104.0f}, {76.0f, 126.0f}, 2.0f)};
    default: return {};
  }
}

}  // namespace

Shape interior(int skin) {
  switch (skin) {
    case 0:  // classic tube
      // The lower end's centre is one radius above the floor: 203 + 25 = 228. The other skins work
      // back from kFloorY in the same way, so their lowest point is also 228.
      return capsule({kCentreX, kAboveImage}, {kCentreX, kFloorY - kMouthHalf}, kMouthHalf);
    case 1:  // round flask
      return smoothUnite(neck(110.0f), ellipse({kCentreX, kFloorY - 54.0f}, 42.0f, 54.0f), 12.0f);
    case 2:  // potion: shoulders and a soft square belly
      return smoothUnite(neck(96.0f), roundedBox({kCentreX, kFloorY - 68.0f}, {38.0f, 68.0f}, 22.0f), 12.0f);
    case 3:  // square jar with a short neck
      return smoothUnite(neck(48.0f), roundedBox({kCentreX, (44.0f + kFloorY) * 0.5f}, {38.0f, (kFloorY - 44.0f) * 0.5f}, 12.0f),
                         6.0f);
    case 4: {  // slim tube with a funnel mouth
      const Shape funnel = polygon({{kCentreX - kMouthHalf, kAboveImage - 10.0f},
                                    {kCentreX + kMouthHalf, kAboveImage - 10.0f},
                                    {kCentreX + kMouthHalf, 22.0f},
                                    {kCentreX + 17.0f, 44.0f},
                                    {kCentreX + 17.0f, 70.0f},
                                    {kCentreX - 17.0f, 70.0f},
                                    {kCentreX - 17.0f, 44.0f},
                                    {kCentreX - kMouthHalf, 22.0f}});
      return smoothUnite(funnel, capsule({kCentreX, 50.0f}, {kCentreX, kFloorY - 17.0f}, 17.0f), 5.0f);
    }
    case 5:  // crystal: cut facets
      // The corners at y 96 and 168 are repeated as girdle lines and a lit facet in drawGlass;
      // move them together.
      return polygon({{kCentreX - kMouthHalf, kAboveImage - 10.0f},
                      {kCentreX + kMouthHalf, kAboveImage - 10.0f},
                      {kCentreX + kMouthHalf, 58.0f},
                      {kCentreX + 38.0f, 96.0f},
                      {kCentreX + 38.0f, 168.0f},
                      {kCentreX + 16.0f, kFloorY},
                      {kCentreX - 16.0f, kFloorY},
                      {kCentreX - 38.0f, 168.0f},
                      {kCentreX - 38.0f, 96.0f},
                      {kCentreX - kMouthHalf, 58.0f}});
    default: throw std::out_of_range("no bottle skin " + std::to_string(skin));
  }
}

// below keeps the part with larger y, as y grows downward.
Shape waterBody(int skin) { return below(interior(skin), kLipY); }

void drawGlass(Canvas& canvas, int skin) {
  const Shape cavity = interior(skin);
  // The widest cavity, the round flask, has a half width of 42; with the wall it reaches 47 of the
  // 50 px available, and the floor reaches 233 of 240. A thicker wall or wider belly soon runs off
  // the image.
  const Shape outer = offset(cavity, kWall);
  const Shape walls = below(subtract(outer, cavity), kLipY);
  // The cavity is cut out of the rim so that the mouth stays open. The silhouette below uses the
  // same box uncut, so both boxes must keep the same numbers.
  const Shape rim = subtract(roundedBox({kCentreX, kLipY + 1.0f}, {kMouthHalf + kWall + 3.0f, 5.5f}, 4.5f), cavity);
  const Shape silhouette = unite(below(outer, kLipY), roundedBox({kCentreX, kLipY + 1.0f}, {kMouthHalf + kWall + 3.0f, 5.5f}, 4.5f));
  const Color tint = glassTint(skin);

  // Faint body of glass over the water, brighter at the sides like a real tube.
  const Shape inside = waterBody(skin);
  // The side-to-side gradients span the cavity's own bounds, so the bright edges sit at the sides
  // of wide and slim skins alike.
  const Rect& ib = cavity.bounds;
  fill(canvas, inside,
       linear({ib.x0, 0.0f}, {ib.x1, 0.0f},
              {{0.0f, tint.withAlpha(0.34f)}, {0.22f, Color::white(0.10f)}, {0.7f, Color::white(0.04f)}, {1.0f, tint.withAlpha(0.30f)}}));
  // A soft bottom glint where the glass curves.
  fill(canvas, intersect(offset(inside, -4.0f), below(inside, kFloorY - 22.0f)), vertical(kFloorY - 22.0f, kFloorY, Color::white(0.0f), Color::white(0.22f)));

  fill(canvas, walls, linear({ib.x0, 0.0f}, {ib.x1, 0.0f}, {{0.0f, tint.withAlpha(0.95f)}, {0.5f, tint.withAlpha(0.72f)}, {1.0f, tint.withAlpha(0.9f)}}));
  fill(canvas, rim, vertical(kLipY - 5.0f, kLipY + 7.0f, Color::white(0.98f), tint.darker(0.06f)));
  // The mouth seen slightly from above: back edge faint, front edge firmer.
  const Shape mouthRing = outline(ellipse({kCentreX, kLipY - 0.5f}, kMouthHalf + kWall * 0.5f, 4.0f), 2.2f);
  fill(canvas, above(mouthRing, kLipY - 0.5f), Color::white(0.55f));
  fill(canvas, below(mouthRing, kLipY - 0.5f), tint.darker(0.05f).withAlpha(0.9f));

  // Reflections are clipped 1 px inside the cavity, so one that is too long for its shape cannot
  // spill onto the wall.
  for (const Shape& h : highlights(skin)) fill(canvas, intersect(h, offset(inside, -1.0f)), Color::white(0.62f));
  if (skin == 5) {
    // Girdle lines where the crystal's facets meet.
    for (float y : {96.0f, 168.0f}) fill(canvas, intersect(capsule({0.0f, y}, {100.0f, y}, 0.9f), inside), Color::white(0.35f));
    fill(canvas, intersect(inside, polygon({{12.0f, 96.0f}, {30.0f, 96.0f}, {30.0f, 168.0f}, {12.0f, 168.0f}})), Color::white(0.12f));
  }
  // A faint line where the glass meets the cavity gives the wall its thickness.
  fill(canvas, below(outline(cavity, 1.0f), kLipY + 2.0f), ui::kNavy.withAlpha(0.16f));
  // Stroked last and around the joined silhouette, so the outline lies over the other layers and
  // has no line where rim and wall meet.
  stroke(canvas, silhouette, 2.4f, ui::kNavy.withAlpha(0.55f));
}

}  // namespace artgen::bottle
