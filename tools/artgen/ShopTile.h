#pragma once
// The square tile that frames an item in the shop and on reward pages.

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Color.h"

namespace artgen {

inline constexpr int kShopTileSize = 160;

// A soft rounded tile with `content` centred on it, scaled down to fit `maxContent` pixels.
Canvas shopTile(const Canvas& content, Color accent, int maxContent = 136);
// A tile whose face shows `picture` fitted to the tile's width and cropped; `anchor` picks the
// crop from the top (0) to the bottom (1).
Canvas shopTileFilled(const Canvas& picture, float anchor);

}  // namespace artgen
