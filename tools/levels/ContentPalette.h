#pragma once
// The water colours and the hidden-layer colour. Chosen so that every pair stays apart (CIEDE2000
// of at least 15) for normal sight and under simulated protanopia, deuteranopia and tritanopia,
// and every colour at least 12 from the mean tone of each background picture; the validator
// re-measures both. Twelve colours that stay apart for dichromats leave no room for both an orange
// and a green, hence the gold and the teal. The art tool reads these values from content/palette.json.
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
