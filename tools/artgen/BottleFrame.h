#pragma once
// The shared frame of every bottle skin. The bottle template's pivots are set once, so all
// skins keep the lip, the mouth width and the floor line in the same place.

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Shape.h"

namespace artgen::bottle {

inline constexpr int kWidth = 100;
inline constexpr int kHeight = 240;
inline constexpr float kCentreX = 50.0f;
inline constexpr float kPivotY = 120.0f;   // image centre
inline constexpr float kLipY = 16.0f;      // top of the interior, where water leaves the mouth
inline constexpr float kMouthHalf = 25.0f; // half the inner width of the mouth
inline constexpr float kFloorY = 228.0f;   // lowest point of the interior
inline constexpr float kWall = 5.0f;       // glass thickness
inline constexpr float kTopSpace = 0.2f;   // share of the inner height left empty above a full bottle
inline constexpr int kUnits = 4;

inline float unitHeightPx() { return (kFloorY - kLipY) * (1.0f - kTopSpace) / static_cast<float>(kUnits); }
// Image pixel to world units from the pivot (y up).
inline Vec2 toUnits(Vec2 px) { return {(px.x - kCentreX) / 100.0f, (kPivotY - px.y) / 100.0f}; }

inline constexpr int kSkinCount = 6;

// The cavity of skin `skin`; its neck runs on above the top of the image so cuts are clean.
Shape interior(int skin);
// Water body of a skin: the cavity up to the lip.
Shape waterBody(int skin);
// Glass, rim and highlights of a skin, drawn onto a kWidth x kHeight canvas.
void drawGlass(Canvas& canvas, int skin);

}  // namespace artgen::bottle
