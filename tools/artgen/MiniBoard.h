#pragma once
// Small drawn boards of bottles for previews and the splash screen.

#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Palette.h"

namespace artgen {

struct MiniBottle {
  std::vector<int> layers;  // palette indices, bottom first, at most 4
  bool locked = false;
  bool tap = false;
};

// A simple tube of width `w` and height `h` centred at `centre`, with its layers.
void drawMiniBottle(Canvas& canvas, Vec2 centre, float w, float h, const MiniBottle& bottle, const WaterPalette& water);

// A shuffled but fair board: `colours` colours of four units each spread over the first
// bottles, then `empty` empty bottles.
std::vector<MiniBottle> shuffledBoard(int colours, int empty, unsigned seed, int paletteSize);

}  // namespace artgen
