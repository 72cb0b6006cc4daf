#pragma once
// Colours of the game: the UI scheme and the water colours used by the board thumbnails.

#include <string>
#include <vector>

#include "tools/artgen/Color.h"

namespace artgen {

namespace ui {
inline const Color kGreen = Color::hex(0x4CCB5E);
inline const Color kYellow = Color::hex(0xFFC23D);
inline const Color kRed = Color::hex(0xFF5B5B);
inline const Color kGrey = Color::hex(0xB4BCC8);
inline const Color kBlue = Color::hex(0x45AEFF);
inline const Color kPurple = Color::hex(0x9B7BFF);
inline const Color kOrange = Color::hex(0xFF9A3D);
inline const Color kPink = Color::hex(0xFF7BAC);
inline const Color kTeal = Color::hex(0x2EC4B6);
inline const Color kCream = Color::hex(0xFFF8EC);
inline const Color kCreamEdge = Color::hex(0xF0C88E);
inline const Color kNavy = Color::hex(0x34416A);
inline const Color kInk = Color::hex(0x4A3426);  // warm dark brown for outlines on light art
inline const Color kGold = Color::hex(0xFFD24A);
inline const Color kEnvelopeRed = Color::hex(0xE8363B);
inline const Color kGlass = Color::hex(0xDDF3FF);
}  // namespace ui

// The water colours; read from content/palette.json when it exists, else the built-in twelve.
struct WaterPalette {
  std::vector<Color> colors;
  std::string source;  // where the colours came from, for the log
};

WaterPalette builtInWaterPalette();
// Reads an array of colours ("#RRGGBB" strings or [r, g, b(, a)] arrays of 0..1 floats, or
// objects with r, g, b), either at the top level or under a "Palette"/"palette"/"colors" key.
// Throws std::runtime_error with the reason when the file is there but unusable.
WaterPalette loadWaterPalette(const std::string& path);

}  // namespace artgen
