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

// The board with `topRow` bottles above, in the band from `top` (share of the height under the
// window's top) down to `bottom`, `widthShare` of the window wide and centred.
BoardFit FitIn(int n, int topRow, bool wall, float aspect, float top, float bottom, float widthShare, float minOrtho,
               float extraFloor) {
    BoardFit fit;
    fit.perRow[0] = topRow;
    fit.perRow[1] = n - topRow;
    const int widest = std::max(fit.perRow[0], fit.perRow[1]);
    const float rowGap = fit.perRow[1] > 0 ? (wall ? kWallRowGap : kRowGap) : 0.0f;
    const float band = std::max(0.2f, 1.0f - top - bottom);
    const float wide = std::max(0.1f, aspect * widthShare);
    const float needH = kFlightHeadroom + rowGap + kFloorRoom + std::max(0.0f, extraFloor);
    const float needW = static_cast<float>(widest) * kPitch + 2 * kSideMargin;
    fit.ortho = std::max({minOrtho, needH / (2 * band), needW / (2 * wide)});
    // Centre the board's content (flight headroom to floor room) in the free band.
    const float hudLine = fit.ortho - 2 * fit.ortho * top;
    const float boosterLine = -fit.ortho + 2 * fit.ortho * bottom;
    const float spare = (hudLine - boosterLine) - needH;
    fit.rowY[0] = hudLine - kFlightHeadroom - spare / 2;
    fit.rowY[1] = fit.rowY[0] - rowGap;
    // Spread the bottles over the band's width, never closer than the pitch.
    const float viewW = 2 * fit.ortho * wide;
    for (int r = 0; r < 2; ++r) {
        const int k = fit.perRow[r];
        if (k > 0) fit.pitch[r] = std::clamp((viewW - 2 * kSideMargin) / static_cast<float>(k), kPitch, kWidestPitch);
    }
    return fit;
}
}  // namespace

BoardFit FitBoard(int n, bool wall, float aspect, const HudBands& hud, float minOrtho, float extraFloor) {
    // Taps pour into the row below them: a tap board is always two rows.
    const bool twoRowsOnly = wall && n > 5;
    // The habit of the board where sizes tie (the content's zoom caps them): one row for a few
    // bottles or a wide window, two rows otherwise.
    const int oneRow = n, twoRows = (n + 1) / 2;
    const int usual = (twoRowsOnly || (n > 5 && aspect <= 1.2f)) ? twoRows : oneRow;
    const int other = usual == oneRow ? twoRows : oneRow;
    BoardFit best;
    bool found = false;
    for (const bool between : {false, true}) {
        if (between && (hud.title >= hud.top || hud.column <= 0 || hud.column >= 0.4f)) continue;
        for (const int topRow : {usual, other}) {
            if ((twoRowsOnly && topRow != twoRows) || topRow <= 0 || (topRow == twoRows && n < 2)) continue;
            BoardFit fit = between ? FitIn(n, topRow, wall, aspect, hud.title, hud.bottom, 1 - 2 * hud.column, minOrtho, extraFloor)
                                   : FitIn(n, topRow, wall, aspect, hud.top, hud.bottom, 1, minOrtho, extraFloor);
            fit.betweenColumns = between;
            // Larger bottles are a smaller zoom; a near tie keeps the earlier, usual choice.
            if (!found || fit.ortho < best.ortho * 0.995f) best = fit, found = true;
        }
    }
    return best;
}
