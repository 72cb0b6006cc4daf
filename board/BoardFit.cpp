// Where the board's rows sit and how far the camera zooms out so that every bottle, and a bottle in
// flight, stays clear of the HUD and inside the window at any shape.
#include "board/BoardFit.h"

#include <algorithm>

namespace {
// Room the board keeps, in world units: a glass is 1 x 2.4; a pouring bottle flies 2 above its
// target and tilts, so its top reaches 3.3 above the target's centre; taps hang 1.7 under the top
// row and their pipes reach the row below.
constexpr float kPitch = 1.1f;          // centre to centre, so no two glasses touch
constexpr float kWidestPitch = 2.0f;    // few bottles spread, but stay one board
constexpr float kSideMargin = 0.3f;     // from the outer glass to the window's edge
constexpr float kFlightHeadroom = 3.3f; // above the top row's centres, below the HUD
constexpr float kFloorRoom = 1.45f;     // under the bottom row's centres, above the boosters
constexpr float kRowGap = 3.0f;         // between the centres of two rows
constexpr float kWallRowGap = 4.1f;     // the same with taps and pipes between the rows
}  // namespace

BoardFit FitBoard(int n, bool wall, float aspect, float hudTopFraction, float hudBottomFraction, float minOrtho,
                  float extraFloor) {
    BoardFit fit;
    // Wide windows take one row unless taps need a row below them.
    fit.perRow[0] = (n <= 5 || (aspect > 1.2f && !wall && n <= 14)) ? n : (n + 1) / 2;
    fit.perRow[1] = n - fit.perRow[0];
    const int widest = std::max(fit.perRow[0], fit.perRow[1]);
    const float rowGap = fit.perRow[1] > 0 ? (wall ? kWallRowGap : kRowGap) : 0.0f;
    const float band = std::max(0.2f, 1.0f - hudTopFraction - hudBottomFraction);
    const float needH = kFlightHeadroom + rowGap + kFloorRoom + std::max(0.0f, extraFloor);
    const float needW = static_cast<float>(widest) * kPitch + 2 * kSideMargin;
    fit.ortho = std::max({minOrtho, needH / (2 * band), needW / (2 * std::max(0.1f, aspect))});
    // Centre the board's content (flight headroom to floor room) in the free band.
    const float top = fit.ortho - 2 * fit.ortho * hudTopFraction;
    const float bottom = -fit.ortho + 2 * fit.ortho * hudBottomFraction;
    const float spare = (top - bottom) - needH;
    fit.rowY[0] = top - kFlightHeadroom - spare / 2;
    fit.rowY[1] = fit.rowY[0] - rowGap;
    // Spread the bottles over the window's width, never closer than the pitch.
    const float viewW = 2 * fit.ortho * aspect;
    for (int r = 0; r < 2; ++r) {
        const int k = fit.perRow[r];
        if (k > 0) fit.pitch[r] = std::clamp((viewW - 2 * kSideMargin) / static_cast<float>(k), kPitch, kWidestPitch);
    }
    return fit;
}

