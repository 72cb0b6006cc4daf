#pragma once
// A tiny rounded stroke font: just the letters the logo, badges and marks need.
// Glyphs are drawn as thick round-capped strokes, which gives the bubbly casual lettering.

#include <string_view>

#include "tools/artgen/Shape.h"

namespace artgen {

// One glyph with its top-left at `origin`, cap height `size` and stroke half-width `weight`.
// Known: A E O R S T W ? Y (the yen sign) and space. Returns the glyph's advance in pixels
// through `advance`. Throws std::invalid_argument for any other character.
Shape glyph(char c, Vec2 origin, float size, float weight, float* advance);

// Width of a line of text, letters separated by `spacing` pixels.
float textWidth(std::string_view text, float size, float weight, float spacing);
// A line of text centred horizontally on `centre.x` with its cap middle on `centre.y`.
Shape textLine(std::string_view text, Vec2 centre, float size, float weight, float spacing);

}  // namespace artgen
