#pragma once
// Lettering from a TrueType font (the game's CJK font) as signed-distance shapes, so that a
// Chinese title gets the same outlines, rims and highlights as the stroke-font lettering.

#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/Shape.h"

namespace artgen {

// The font the game draws its texts with; generated art takes its Chinese lettering from it.
inline constexpr const char* kDefaultCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FontLine {
  std::vector<Shape> glyphs;  // one shape per character, in order
  Rect bounds;                // of the glyphs' outlines
};

// The UTF-8 `text` set in the font at `emPixels`, its ink box centred on `centre`. Throws
// std::runtime_error naming the file when the font cannot be read or lacks a character.
FontLine fontLine(const std::string& fontPath, std::string_view text, float emPixels, Vec2 centre);

}  // namespace artgen
