#pragma once
// One function per family of sprites; each adds its pictures to the set.

#include <string>

#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteSet.h"

namespace artgen {

void addBottleSkins(SpriteSet& set, const WaterPalette& water);
void addCaps(SpriteSet& set);
void addBackgrounds(SpriteSet& set);
void addPreviews(SpriteSet& set, const WaterPalette& water);
void addBoardPieces(SpriteSet& set);
// One symbol per palette colour for the colour-blind aid: color_mark_<k>.png (a palette with more
// colours than there are symbols is refused).
void addColorMarks(SpriteSet& set, const WaterPalette& water);
void addPanelsAndButtons(SpriteSet& set);
void addIcons(SpriteSet& set);
void addRewards(SpriteSet& set);
void addEffects(SpriteSet& set);
// The Chinese logo takes its lettering from the CJK font file `cjkFont`.
void addBranding(SpriteSet& set, const WaterPalette& water, const std::string& cjkFont);

}  // namespace artgen

namespace artgen {
// A bottle of skin `skin` holding the given layers (bottom first), glass on top.
Canvas filledBottleForArt(int skin, const std::vector<Color>& layers);
}  // namespace artgen
