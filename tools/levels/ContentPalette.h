#pragma once
// The water colours and the hidden-layer colour. Found by a search over sRGB for twelve colours,
// one each of red, orange, yellow, green, blue, violet and pink among them, all with CIELAB L* of
// at least 36 (dark water reads as an empty or shadowed bottle), and every pair, the hidden colour
// included, at least 20.4 apart (CIEDE2000) for normal sight and 14.3 under simulated protanopia,
// deuteranopia and tritanopia, and at least 10.2 from the mean tone of every background picture
// (the validator demands 35, 20, 14 and 10), then polished channel by channel in 8-bit steps. The art tool reads these values from
// content/palette.json.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace WaterLevels {

struct Rgb8 {
    int r, g, b;
};

const std::vector<Rgb8>& PaletteRgb();
Rgb8 HiddenRgb();

engine::Color ToColor(Rgb8 rgb);
std::vector<engine::Color> PaletteColors();
engine::Color HiddenColor();

// {"Palette": [[r,g,b,a],...], "PuzzleColor": [r,g,b,a]} with components in 0..1.
std::string PaletteJson();

}  // namespace WaterLevels
