// Bottle skins: glass, water body (white mask tinted by the water shader) and shop icon.

#include <string>

#include "tools/artgen/BottleFrame.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/ShopTile.h"
#include "tools/artgen/Style.h"

namespace artgen {
namespace {

// In the order of the skin numbers that interior switches on.
const char* const kSkinNames[bottle::kSkinCount] = {"classic tube", "round flask", "potion bottle",
                                                    "square jar", "slim tube", "crystal"};

// Gives a two-number array. The lip centre (50, 16) becomes (0, 1.04): 104 px above the image
// centre at 100 px per unit.
nlohmann::json unitsJson(Vec2 px) {
  const Vec2 u = bottle::toUnits(px);
  return {tidy(u.x), tidy(u.y)};
}

// Interior edges of the water mask on one image row (first and last covered pixel centres).
std::pair<float, float> rowExtent(const Canvas& mask, int row) {
  int left = -1;
  int right = -1;
  for (int x = 0; x < mask.width(); ++x) {
    if (mask.at(x, row).a >= 0.5f) {
      if (left < 0) left = x;
      right = x;
    }
  }
  // The right edge is one past the last covered pixel, so columns 25 to 74 give 25 and 75, a width
  // of 50. An uncovered row gives -1 and 0, a width of 1, which cannot beat a real row in the
  // search for the widest.
  return {static_cast<float>(left), static_cast<float>(right + 1)};
}

// The tap image's top edge sits on the bottle floor; its outlet (the pivot) is this far below.
constexpr float kTapOutletBelowTop = 61.0f;

nlohmann::json bottleMetrics(const Canvas& mask) {
  using namespace bottle;
  int widest = 0;
  for (int y = 0; y < mask.height(); ++y) {
    auto [l, r] = rowExtent(mask, y);
    widest = std::max(widest, static_cast<int>(r - l));
  }
  // Measured 8 px above the floor because a round bottom narrows to almost nothing on the floor
  // line itself. The points are still written with y at kFloorY.
  const auto [floorL, floorR] = rowExtent(mask, static_cast<int>(kFloorY) - 8);
  const Vec2 lipL{kCentreX - kMouthHalf, kLipY};
  const Vec2 lipR{kCentreX + kMouthHalf, kLipY};
  const Vec2 floorLeft{floorL, kFloorY};
  const Vec2 floorRight{floorR, kFloorY};
  nlohmann::json marks = nlohmann::json::array();
  for (int j = 0; j < kUnits; ++j) {
    // The middle of unit j, counted from the floor. A unit is 212 * 0.8 / 4 = 42.4 px, so unit 0
    // sits at y 206.8, or -0.868 in world units, and unit 3 at 79.6, or 0.404.
    marks.push_back(unitsJson({kCentreX, kFloorY - (static_cast<float>(j) + 0.5f) * unitHeightPx()}));
  }
  // Keys ending in _px are image pixels with y down; the lip, floor, mark, cap and tap points
  // without it are world units with y up. The open cap and the tap anchor lie outside the image,
  // at y 1.5 and -1.69.
  return {
      {"interior_top_px", kLipY},
      {"interior_bottom_px", kFloorY},
      {"interior_width_px", widest},
      {"lip_left_px", {lipL.x, lipL.y}},
      {"lip_right_px", {lipR.x, lipR.y}},
      {"floor_left_px", {floorLeft.x, floorLeft.y}},
      {"floor_right_px", {floorRight.x, floorRight.y}},
      {"lip_left", unitsJson(lipL)},
      {"lip_right", unitsJson(lipR)},
      {"floor_left", unitsJson(floorLeft)},
      {"floor_right", unitsJson(floorRight)},
      {"unit_height_px", tidy(unitHeightPx())},
      {"top_space", tidy(kTopSpace)},
      {"question_marks", marks},
      {"cap_close", unitsJson({kCentreX, kLipY})},
      {"cap_open", unitsJson({kCentreX, kLipY - 46.0f})},
      {"tap_anchor", unitsJson({kCentreX, kFloorY + kTapOutletBelowTop})},
  };
}

// A bottle filled with a few layers, for icons and the splash picture.
Canvas filledBottle(int skin, const std::vector<Color>& layers) {
  using namespace bottle;
  Canvas c(kWidth, kHeight);
  // Grown by 1 px so that the water runs under the edge of the glass and no gap shows; the mask in
  // addBottleSkins grows by the same amount.
  const Shape body = offset(waterBody(skin), 1.0f);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Layers go from the floor up, and each reaches 2 px into the one below, which hides the seam:
    // layer 0 spans 185.6 to 230 and layer 1 spans 143.2 to 187.6.
    const float bottom = kFloorY + 2.0f - static_cast<float>(i) * unitHeightPx();
    const float top = kFloorY - static_cast<float>(i + 1) * unitHeightPx();
    const Shape band = intersect(body, roundedRect({0.0f, top, static_cast<float>(kWidth), bottom + (i == 0 ? 20.0f : 0.0f)}, 0.0f));
    fill(c, band, vertical(top, bottom, layers[i].lighter(0.12f), layers[i].darker(0.06f)));
    // A lighter surface line on the top layer only.
    if (i + 1 == layers.size()) fill(c, intersect(body, roundedRect({0.0f, top, static_cast<float>(kWidth), top + 3.0f}, 0.0f)), layers[i].lighter(0.45f));
  }
  // The glass is translucent, so it has to go over the water.
  drawGlass(c, skin);
  return c;
}

}  // namespace

Canvas filledBottleForArt(int skin, const std::vector<Color>& layers) { return filledBottle(skin, layers); }

void addBottleSkins(SpriteSet& set, const WaterPalette& water) {
  using namespace bottle;
  // The palette must not be empty, since n is the divisor when the icon colours are picked.
  const std::size_t n = water.colors.size();
  for (int skin = 0; skin < kSkinCount; ++skin) {
    const std::string base = "skin_" + std::to_string(skin);

    Canvas mask(kWidth, kHeight);
    fill(mask, offset(waterBody(skin), 1.0f), Color::white());

    Canvas glass(kWidth, kHeight);
    drawGlass(glass, skin);
    Sprite& g = set.add(base + "_bottle.png", std::string("bottle glass, ") + kSkinNames[skin] + "; transparent interior, open mouth", glass);
    // Measured on the mask, not the glass, and stored with both sprites, so the two carry the same
    // numbers.
    g.extra = bottleMetrics(mask);

    Sprite& w = set.add(base + "_water.png", std::string("water body of the ") + kSkinNames[skin] + " (white; water shader mask)", mask);
    w.extra = bottleMetrics(mask);

    const std::size_t s = static_cast<std::size_t>(skin);
    // Each skin starts three colours further on and takes steps of four, wrapping at the end: with
    // 12 colours, skin 2 gets 6, 10 and 2.
    const Canvas sample = filledBottle(skin, {water.colors[(s * 3) % n], water.colors[(s * 3 + 4) % n], water.colors[(s * 3 + 8) % n]});
    set.add(base + "_shop.png", std::string("shop icon of the ") + kSkinNames[skin], shopTile(sample, ui::kBlue));
  }
}

}  // namespace artgen
