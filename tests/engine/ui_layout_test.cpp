// Rect transform maths and canvas scaling.
#include <gtest/gtest.h>

#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

// Checks how canvas scale, anchors, pivots, rotation and image shape turn into rectangles and
// corners. The CanvasScale tests call the static ScaleFor with plain numbers, while the LayoutTest
// ones build objects and need the engine reset of UiTest. That set-up gives a 720 x 1280 window,
// where the canvas scale is 1 and canvas units equal pixels; tests that resize the window must
// multiply by the new scale. Corner 0 is the bottom left and corner 2 the top right, with y
// pointing up.
class LayoutTest : public uitest::UiTest {};

TEST(CanvasScale, ModesForPortraitAndOtherWindows) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    const Vec2 ref{720, 1280};
    // Expand takes the smaller of width / 720 and height / 1280, Shrink the larger: 1080 x 2400
    // gives 1.5 and 1.875, so Expand yields 1.5. MatchWidthOrHeight blends the two by powers: for
    // ratios 2 and 1, a match of 0.5 gives the square root of 2 and not 1.5.
    for (Case c : {Case{{720, 1280}, ScreenMatchMode::Expand, 0, 1.0f},
                   Case{{1080, 1920}, ScreenMatchMode::Expand, 0, 1.5f},
                   Case{{1080, 2400}, ScreenMatchMode::Expand, 0, 1.5f},   // tall phone: width decides
                   Case{{1280, 720}, ScreenMatchMode::Expand, 0, 0.5625f}, // landscape: height decides
                   Case{{1280, 720}, ScreenMatchMode::Shrink, 0, 1280.0f / 720.0f},
                   Case{{1440, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
                   Case{{1440, 1280}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
                   Case{{1440, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)}}) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, ref, c.mode, c.match), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
    }
}

TEST(CanvasScale, ALandscapeHeightKeepsWideWindowsFromShrinkingTheLayout) {
    const Vec2 ref{720, 1280};
    // The last argument is the landscape height in canvas units.
    auto scale = [&](Vec2 screen) { return Canvas::ScaleFor(screen, ref, ScreenMatchMode::Expand, 0, 900); };
    // Portrait windows and a square one keep the plain fit.
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{1080, 2520}, Vec2{1200, 1600}, Vec2{1000, 1000}})
        EXPECT_FLOAT_EQ(scale(screen), Canvas::ScaleFor(screen, ref, ScreenMatchMode::Expand, 0)) << screen.x << "x" << screen.y;
    // From 4:3 on the canvas is 900 units tall...
    EXPECT_NEAR(scale({1280, 720}), 0.8f, 1e-5);
    // About 0.853, where the plain fit would give 768 / 1280 = 0.6.
    EXPECT_NEAR(scale({1024, 768}), 768.0f / 900.0f, 1e-5);
    EXPECT_NEAR(scale({2520, 1080}), 1.2f, 1e-5);
    // ...and it grows without a jump from the square window on.
    float last = scale({1000, 1000});
    // The scale climbs from 1000 / 1280 = 0.78 to 1000 / 900 = 1.11 at about width 1333, roughly
    // 0.001 a step, and then stays level.
    for (float w = 1001; w <= 1400; w += 1) {
        const float s = scale({w, 1000});
        // The small slack absorbs float rounding, and equal neighbours pass.
        EXPECT_GE(s, last - 1e-6f);
        EXPECT_LE(s - last, 0.01f) << w;
        last = s;
    }
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1280, 720}, ref, ScreenMatchMode::Expand, 0, 0), 0.5625f) << "0 is off";
}

TEST_F(LayoutTest, CanvasCoversTheWindowInPixels) {
    // Set before the canvas is created, because nothing here calls UpdateLayout afterwards.
    Screen::SetSize(1080, 2400);
    Canvas* canvas = ui::CreateCanvas("c");
    RectTransform* rt = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The rectangle is in canvas units, 1080 / 1.5 and 2400 / 1.5, while the world corners below
    // are in pixels.
    EXPECT_FLOAT_EQ(rt->rect().width, 720);
    EXPECT_FLOAT_EQ(rt->rect().height, 1600);
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(corners[2].x, 1080, 1e-3);
    EXPECT_NEAR(corners[2].y, 2400, 1e-3);
}

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheRectangle) {
    Canvas* canvas = ui::CreateCanvas("c");
    GameObject* panel = ui::CreateObject("panel", canvas->gameObject());
    RectTransform* p = ui::Rect(panel);
    // Top strip: full width minus 20 each side, 100 high, hanging 10 below the top.
    p->setAnchors({0, 1}, {1, 1});
    p->setPivot({0.5f, 1});
    // The size is added to the span between the anchors: 720 - 40 = 680 wide. Vertically the
    // anchors coincide, so 100 is the height itself.
    p->setSizeDelta({-40, 100});
    p->setAnchoredPosition({0, -10});
    auto c = p->GetWorldCorners();
    // The 680 units are centred in 720, from 20 to 700; the top is 1280 - 10 = 1270 and the bottom
    // 1170.
    EXPECT_NEAR(c[0].x, 20, 1e-3);
    EXPECT_NEAR(c[2].x, 700, 1e-3);
    EXPECT_NEAR(c[2].y, 1270, 1e-3);
    EXPECT_NEAR(c[0].y, 1170, 1e-3);
    EXPECT_EQ(p->anchoredPosition(), (Vec2{0, -10}));

    GameObject* child = ui::CreateObject("child", panel);
    // The insets are left, bottom, right and top: 5 + 7 = 12 comes off the width and 6 + 8 = 14
    // off the height.
    ui::Rect(child)->StretchToParent(5, 6, 7, 8);
    Rect r = ui::Rect(child)->rect();
    EXPECT_FLOAT_EQ(r.width, 680 - 12);
    EXPECT_FLOAT_EQ(r.height, 100 - 14);
    auto cc = ui::Rect(child)->GetWorldCorners();
    EXPECT_NEAR(cc[0].x, 25, 1e-3);
    EXPECT_NEAR(cc[0].y, 1176, 1e-3);
}

TEST_F(LayoutTest, AnchoredPositionsSurviveAWindowResize) {
    Canvas* canvas = ui::CreateCanvas("c");
    GameObject* corner = ui::CreateObject("corner", canvas->gameObject());
    // Anchor and pivot are both the top-right corner, so the position is the offset of corner 2
    // from the canvas corner.
    ui::Rect(corner)->Place({1, 1}, {1, 1}, {-30, -40}, {100, 50});
    Screen::SetSize(1080, 1920);
    // Brings the existing canvas up to the new window size, scale 1.5, before the corners are
    // read.
    canvas->UpdateLayout();
    EXPECT_EQ(ui::Rect(corner)->anchoredPosition(), (Vec2{-30, -40}));
    auto c = ui::Rect(corner)->GetWorldCorners();
    // The offset stays -30 canvas units but covers 45 pixels, giving 1035.
    EXPECT_NEAR(c[2].x, 1080 - 30 * 1.5f, 1e-2);  // still hugging the top-right corner
    EXPECT_NEAR(c[2].y, 1920 - 40 * 1.5f, 1e-2);
}

TEST_F(LayoutTest, RotatedAndScaledRectanglesHitTestInTheirOwnSpace) {
    Canvas* canvas = ui::CreateCanvas("c");
    GameObject* bar = ui::CreateObject("bar", canvas->gameObject());
    ui::Rect(bar)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    // The bar is centred at (360, 640) and reaches 200 units to each side, so 190 is inside.
    EXPECT_TRUE(ui::Rect(bar)->ContainsWorldPoint({360 + 190, 640}));
    // A quarter turn swaps the long and short sides: 190 sideways now misses the half width of 20.
    bar->transform()->setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(ui::Rect(bar)->ContainsWorldPoint({360 + 190, 640}));
    EXPECT_TRUE(ui::Rect(bar)->ContainsWorldPoint({360, 640 + 190}));
    // Half scale cuts the reach from 200 to 100, so 190 falls outside and 90 inside.
    bar->transform()->setLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(ui::Rect(bar)->ContainsWorldPoint({360, 640 + 190}));
    EXPECT_TRUE(ui::Rect(bar)->ContainsWorldPoint({360, 640 + 90}));
}

TEST_F(LayoutTest, ImagePreserveAspectAndNativeSize) {
    Sprite s;
    s.width = 200;
    s.height = 100;
    Canvas* canvas = ui::CreateCanvas("c");
    Image* img = ui::CreateImage("i", canvas->gameObject(), &s);
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{200, 100}));  // native size on creation
    img->rectTransform()->setSizeDelta({100, 100});
    img->preserveAspect = true;
    // The 2:1 sprite is fitted into 100 x 100 as 100 x 50 and centred, so its lower edge lies at
    // -25.
    Rect r = img->drawRect();
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FLOAT_EQ(r.y, -25);
    img->type = ImageType::Filled;
    img->fillAmount = 0.5f;
    std::vector<MeshVertex> v;
    img->BuildMesh(v);
    // Starts below any real vertex, so an empty mesh fails the check too.
    float maxX = -1e9f;
    for (auto& m : v) maxX = std::max(maxX, m.pos.x);
    EXPECT_FLOAT_EQ(maxX, 0);  // half of the 100-wide drawn rectangle from its left
}

}  // namespace
