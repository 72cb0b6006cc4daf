#pragma once
// The board's fit to a window: camera zoom, rows and spacing, from the bottle count, the window's
// shape and the share of its height that the HUD takes at the top and at the bottom.
#include <array>

struct BoardFit {
    float ortho = 6;                 // the camera's half height in world units
    std::array<int, 2> perRow{};     // bottles in the top and the bottom row
    std::array<float, 2> rowY{};     // centre height of each row, world units from the view's centre
    std::array<float, 2> pitch{};    // centre to centre within each row
};

// `minOrtho` is the content's zoom for the board size: the board never draws larger than that.
// `extraFloor` is room kept under the bottom row beyond the glasses' own, in world units.
BoardFit FitBoard(int bottles, bool wall, float aspect, float hudTopFraction, float hudBottomFraction, float minOrtho,
                  float extraFloor = 0.0f);

// How far the first level's tutorial hand, pulsing under a glass's foot, reaches below the room the
// bottom row keeps anyway: the hand is 1.18 units under its pivot and pulses to 1.4 times that.
inline constexpr float kGuideHandReach = 1.5f;

// The HUD's bands in canvas units of the 720 x 1280 reference: the top buttons with their labels,
// and the booster row at the bottom.
inline constexpr float kHudTop = 340.0f, kHudBottom = 310.0f, kCanvasHeight = 1280.0f;
