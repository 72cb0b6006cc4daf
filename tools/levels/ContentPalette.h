#pragma once
// The water colours and the hidden-layer colour. Chosen so that every pair stays apart (CIEDE2000
// of at least 15) for normal sight and under simulated protanopia, deuteranopia and tritanopia;
// the validator re-measures this. The art tool reads the same values from content/palette.json.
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
