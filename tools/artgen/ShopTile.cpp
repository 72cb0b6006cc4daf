/*
 * Frames artwork in a rounded square tile, either centred on a tinted face or spread over the face
 * itself. Both builders paint shadow, face and frame in that order on a new canvas. Centred
 * content goes on after the frame and so lies on top, while a filling picture is part of the face
 * and has its edge covered by the frame.
 */
#include "tools/artgen/ShopTile.h"

#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"

namespace artgen {
namespace {

constexpr float kInset = 8.0f;
constexpr float kRadius = 30.0f;

Shape tileFace() {
  const float s = static_cast<float>(kShopTileSize);
  return roundedRect({kInset, kInset, s - kInset, s - kInset}, kRadius);
}

void tileFrame(Canvas& c, const Shape& face) {
  stroke(c, face, 5.0f, Color::white(0.95f));
  stroke(c, offset(face, 2.5f), 1.6f, ui::kCreamEdge.darker(0.2f).withAlpha(0.8f));
}

}  // namespace

Canvas shopTile(const Canvas& content, Color accent, int maxContent) {
  Canvas c(kShopTileSize, kShopTileSize);
  const Shape face = tileFace();
  const float s = static_cast<float>(kShopTileSize);
  dropShadow(c, face, {0.0f, 4.0f}, 5.0f, Color::black(0.18f));
  fill(c, face, radial({s * 0.5f, s * 0.42f}, s * 0.7f, {{0.0f, Color::white()}, {0.55f, accent.lighter(0.78f)}, {1.0f, accent.lighter(0.5f)}}));
  tileFrame(c, face);
  // Capped at 1, so small content is never enlarged. Content of 272 by 136 with a limit of 136
  // becomes 136 by 68.
  const float scale = std::min(1.0f, static_cast<float>(maxContent) / static_cast<float>(std::max(content.width(), content.height())));
  const int w = std::max(1, static_cast<int>(static_cast<float>(content.width()) * scale + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(content.height()) * scale + 0.5f));
  const Canvas small = scale < 1.0f ? content.resized(w, h) : content;
  c.draw(small, (kShopTileSize - w) / 2, (kShopTileSize - h) / 2);
  return c;
}

Canvas shopTileFilled(const Canvas& picture, float anchor) {
  Canvas c(kShopTileSize, kShopTileSize);
  const Shape face = tileFace();
  const int inner = kShopTileSize - static_cast<int>(2.0f * kInset);
  // Fit the picture's width to the tile and take its middle.
  const int h = picture.height() * inner / picture.width();
  const Canvas small = picture.resized(inner, h);
  // A 180 by 220 picture becomes 144 by 176, so anchor 0.5 skips 16 rows. A wide picture makes
  // this negative, and the clamp in sample then repeats its edge rows.
  const int top = static_cast<int>(static_cast<float>(h - inner) * anchor);
  const Paint sample = [&small, top](Vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x - kInset), 0, small.width() - 1);
    const int y = std::clamp(static_cast<int>(p.y - kInset) + top, 0, small.height() - 1);
    const Pixel& px = small.at(x, y);
    // Stored colours are multiplied by alpha, so they are divided back here; zero alpha would
    // divide by zero.
    return px.a > 0.0f ? Color{px.r / px.a, px.g / px.a, px.b / px.a, px.a} : Color{0.0f, 0.0f, 0.0f, 0.0f};
  };
  dropShadow(c, face, {0.0f, 4.0f}, 5.0f, Color::black(0.18f));
  fill(c, face, sample);
  tileFrame(c, face);
  return c;
}

}  // namespace artgen
