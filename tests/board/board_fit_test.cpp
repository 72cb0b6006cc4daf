// The board's fit to the window: at every shape from 4:3 to 21:9, portrait or landscape, every
// glass stays inside the window and off its neighbours, the top row leaves room for a bottle in
// flight under the HUD (under the title when the board rises between the button columns), the
// bottom row stays above the boosters, and the board takes the room a wide window leaves.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "board/BoardFit.h"
#include "engine/ui/Canvas.h"
#include "flow/HudScale.h"

namespace {

struct Window {
    float w, h;
};

float HudUnit(Window win) {
    return engine::Canvas::ScaleFor({win.w, win.h}, {720.0f, 1280.0f}, engine::ScreenMatchMode::Expand, 0.0f,
                                    HudScale::kLandscapeHeight);
}

// The HUD's shares of the window at the HUD's scale (720 x 1280 fitted inside the window, and
// shorter on wide windows).
HudBands HudFractions(Window win) {
    const float scale = HudUnit(win);
    const float canvasH = win.h / scale, canvasW = win.w / scale;
    return {kHudTop / canvasH, kHudBottom / canvasH, kHudTitle / canvasH, kHudColumn / canvasW};
}

class BoardFitTest : public ::testing::TestWithParam<Window> {};

TEST_P(BoardFitTest, EveryBoardFitsClearOfTheHudAndTheEdges) {
    const Window win = GetParam();
    const float aspect = win.w / win.h;
    const HudBands hud = HudFractions(win);
    for (int n = 2; n <= 15; ++n) {
        for (bool wall : {false, true}) {
            if (wall && (n < 6 || n % 2)) continue;
            SCOPED_TRACE("bottles " + std::to_string(n) + (wall ? " with wall" : ""));
            for (float extra : {0.0f, kGuideHandReach}) {
                const BoardFit fit = FitBoard(n, wall, aspect, hud, 6.0f, extra);
                ASSERT_GE(fit.ortho, 6.0f);
                EXPECT_EQ(fit.perRow[0] + fit.perRow[1], n);
                if (wall) {
                    EXPECT_EQ(fit.perRow[0], fit.perRow[1]) << "taps pour into the bottle below";
                }
                // Between the columns the board keeps to the middle and may rise to the title.
                const float halfW = fit.ortho * aspect * (fit.betweenColumns ? 1 - 2 * hud.column : 1.0f);
                const float hudLine = fit.ortho - 2 * fit.ortho * (fit.betweenColumns ? hud.title : hud.top);
                const float boosterLine = -fit.ortho + 2 * fit.ortho * hud.bottom;
                // A flying bottle's top reaches 3.3 above its target's centre.
                EXPECT_LE(fit.rowY[0] + 3.3f, hudLine + 1e-3f);
                const float lowest = fit.perRow[1] > 0 ? fit.rowY[1] : fit.rowY[0];
                EXPECT_GE(lowest - 1.2f, boosterLine) << "the glass's foot touches the boosters";
                // The tutorial hand hangs 1.18 units under the foot and pulses to 1.4 times that.
                if (extra > 0) {
                    EXPECT_GE(lowest - 1.2f - 1.18f * 1.4f, boosterLine) << "the tutorial hand reaches the boosters";
                }
                if (fit.perRow[1] > 0) {
                    EXPECT_GE(fit.rowY[0] - fit.rowY[1], wall ? 4.0f : 2.9f);
                }
                for (int r = 0; r < 2; ++r) {
                    const int k = fit.perRow[r];
                    if (k == 0) continue;
                    EXPECT_GE(fit.pitch[r], 1.1f - 1e-4f) << "glasses touch";
                    const float outer = (static_cast<float>(k - 1) / 2) * fit.pitch[r] + 0.5f;
                    EXPECT_LE(outer, halfW + 1e-3f) << "row " << r << " straddles the window's edge";
                }
            }
        }
    }
}

// Boards that wasted a wide window: the first level's two bottles (with the tutorial hand) drawn
// smaller than a booster button, and fourteen bottles in one thin row under half an empty window.
struct Wide {
    Window win;
    int bottles;
    float extra;
    float leastGlassOverBooster;  // the glass's height over a booster button's (124 HUD units)
};

class BoardFillsWideWindowsTest : public ::testing::TestWithParam<Wide> {};

TEST_P(BoardFillsWideWindowsTest, BottlesAreDrawnLargerThanTheBoosters) {
    const Wide c = GetParam();
    const BoardFit fit = FitBoard(c.bottles, false, c.win.w / c.win.h, HudFractions(c.win), 4.0f, c.extra);
    const float glassPx = 2.4f / (2 * fit.ortho) * c.win.h;
    const float boosterPx = 124.0f * HudUnit(c.win);
    EXPECT_GE(glassPx / boosterPx, c.leastGlassOverBooster) << "ortho " << fit.ortho << ", rows " << fit.perRow[0] << "+"
                                                            << fit.perRow[1];
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardFillsWideWindowsTest,
                         ::testing::Values(Wide{{1920, 1080}, 2, kGuideHandReach, 1.0f},
                                           Wide{{2560, 1080}, 2, kGuideHandReach, 1.0f},
                                           Wide{{1280, 720}, 14, 0.0f, 1.3f},
                                           Wide{{2560, 1080}, 14, 0.0f, 1.3f},
                                           Wide{{720, 1280}, 14, 0.0f, 1.1f}));

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFitTest,
                         ::testing::Values(Window{720, 1280}, Window{1080, 1920}, Window{1200, 1600}, Window{1080, 2520},
                                           Window{1280, 720}, Window{1024, 768}, Window{1600, 1200}, Window{2520, 1080}));

}  // namespace
