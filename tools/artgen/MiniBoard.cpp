/*
 * Paints small bottles and deals boards of them. A bottle is painted back to front: liquid, sheen,
 * glass wall, lip and outline, then a padlock or tap if flagged. A board draws its colours and
 * then its shuffle from one seeded generator, so changing the order of draws changes the board a
 * seed gives.
 */
#include "tools/artgen/MiniBoard.h"

#include "tools/artgen/Draw.h"
#include "tools/artgen/Scatter.h"
#include "tools/artgen/Style.h"

namespace artgen {

void drawMiniBottle(Canvas& c, Vec2 centre, float w, float h, const MiniBottle& b, const WaterPalette& water) {
  const float r = w * 0.5f;
  const float top = centre.y - h * 0.5f;
  const float bottom = centre.y + h * 0.5f;
  // The capsule's round top ends a full width above `top`, so cropping there leaves straight walls
  // and a flat mouth, while its round end touches `bottom` exactly.
  const Shape cavity = capsule({centre.x, top - r}, {centre.x, bottom - r}, r);
  const Shape inside = below(cavity, top);
  // Four layers fill 86% of the height: with h = 100 each is 21.5 tall and 14 stay free under the
  // mouth.
  const float unit = (h * 0.86f) / 4.0f;
  for (std::size_t i = 0; i < b.layers.size() && i < 4; ++i) {
    // Indices past the palette's end wrap round, so the palette must hold at least one colour.
    const Color col = water.colors[static_cast<std::size_t>(b.layers[i]) % water.colors.size()];
    const float y1 = bottom - static_cast<float>(i) * unit + (i == 0 ? r : 0.0f);
    const float y0 = bottom - static_cast<float>(i + 1) * unit;
    // The extra pixel at the lower edge overlaps the layer painted before, which hides the seam.
    fill(c, intersect(inside, roundedRect({centre.x - r - 2.0f, y0, centre.x + r + 2.0f, y1 + 1.0f}, 0.0f)),
         vertical(y0, y1, col.lighter(0.12f), col.darker(0.05f)));
  }
  fill(c, inside, Color::white(0.10f));
  fill(c, intersect(capsule({centre.x - r * 0.45f, top + r * 0.6f}, {centre.x - r * 0.45f, bottom - r * 1.2f}, std::max(1.0f, w * 0.07f)), inside),
       Color::white(0.55f));
  const float wall = std::max(1.5f, w * 0.09f);
  fill(c, below(subtract(offset(cavity, wall), cavity), top), Color::hex(0xEAF6FF, 0.9f));
  fill(c, roundedBox({centre.x, top}, {r + wall * 1.8f, wall * 1.1f}, wall), Color::white(0.95f));
  stroke(c, unite(below(offset(cavity, wall), top), roundedBox({centre.x, top}, {r + wall * 1.8f, wall * 1.1f}, wall)), std::max(1.0f, w * 0.05f),
         ui::kNavy.withAlpha(0.5f));
  if (b.locked) {
    const Vec2 m{centre.x, centre.y};
    fill(c, below(outline(roundedBox({m.x, m.y - w * 0.15f}, {w * 0.22f, w * 0.3f}, w * 0.22f), w * 0.12f), m.y - w * 0.45f), Color::hex(0x8FA3BA));
    Gloss g;
    g.rim = w * 0.04f;
    g.depth = w * 0.05f;
    g.shadowBlur = w * 0.06f;
    glossy(c, roundedBox({m.x, m.y + w * 0.15f}, {w * 0.36f, w * 0.28f}, w * 0.1f), ui::kGold, g);
  }
  if (b.tap) {
    const Color metal = Color::hex(0xAFC2D6);
    // The tap reaches 0.67 of the width past `bottom`, outside `h`, so the canvas needs room
    // there.
    fill(c, roundedBox({centre.x, bottom + w * 0.35f}, {w * 0.14f, w * 0.32f}, w * 0.06f), metal);
    fill(c, circle({centre.x, bottom + w * 0.3f}, w * 0.2f), ui::kRed);
  }
}

std::vector<MiniBottle> shuffledBoard(int colours, int empty, unsigned seed, int paletteSize) {
  Scatter r(seed);
  std::vector<int> units;
  // Pick distinct palette colours, then shuffle their units.
  std::vector<int> pool;
  for (int i = 0; i < paletteSize; ++i) pool.push_back(i);
  // Erasing each picked colour keeps the picks distinct; if the pool runs out first, there are
  // fewer full bottles than `colours`.
  for (int k = 0; k < colours && !pool.empty(); ++k) {
    const std::size_t at = static_cast<std::size_t>(r.below(static_cast<int>(pool.size())));
    for (int u = 0; u < 4; ++u) units.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  for (std::size_t i = units.size(); i > 1; --i) {
    const std::size_t j = static_cast<std::size_t>(r.below(static_cast<int>(i)));
    std::swap(units[i - 1], units[j]);
  }
  std::vector<MiniBottle> board;
  for (std::size_t i = 0; i < units.size(); i += 4) board.push_back({{units[i], units[i + 1], units[i + 2], units[i + 3]}, false, false});
  for (int e = 0; e < empty; ++e) board.push_back({});
  return board;
}

}  // namespace artgen
