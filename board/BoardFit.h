#pragma once
// The board's fit to a window: camera zoom, rows and spacing, from the bottle count, the window's
// shape and the room the HUD leaves.
#include <array>

struct BoardFit {
    float ortho = 6;                 // the camera's half height in world units
    std::array<int, 2> perRow{};     // bottles in the top and the bottom row
    std::array<float, 2> rowY{};     // centre height of each row, world units from the view's centre
    std::array<float, 2> pitch{};    // centre to centre within each row
    bool betweenColumns = false;     // the board rises between the HUD's button columns
};

// The HUD's room as shares of the window: the band at the top with its button columns and the
// band at the bottom with the boosters (of the height); the title line, which is all the HUD
// holds between the columns (of the height); and each column's width (of the width).
struct HudBands {
    float top = 0, bottom = 0, title = 0, column = 0;
};

// Of the ways to place the board (one row or two, below the columns or between them) the one
// that draws the bottles largest. `minOrtho` is the content's zoom for the board size: the board
// never draws larger than that. `extraFloor` is room kept under the bottom row beyond the
// glasses' own, in world units.
BoardFit FitBoard(int bottles, bool wall, float aspect, const HudBands& hud, float minOrtho, float extraFloor = 0.0f);

// How far the first level's tutorial hand, pulsing under a glass's foot, reaches below the room the
// bottom row keeps anyway: the hand is 1.18 units under its pivot and pulses to 1.4 times that.
inline constexpr float kGuideHandReach = 1.5f;

// The HUD's bands in canvas units of the 720 x 1280 reference: the top buttons with their labels,
// the booster row at the bottom, the title with the step line under it, and the reach of each
// button column (with its labels) from the window's side.
inline constexpr float kHudTop = 340.0f, kHudBottom = 310.0f, kCanvasHeight = 1280.0f;
inline constexpr float kHudTitle = 250.0f, kHudColumn = 240.0f;
