// The HUD and a full board at every window shape from 4:3 to 21:9, portrait and landscape: every
// HUD label is drawn at least 16 pixels high (at its smallest best-fit size), every HUD widget is
// inside the window, and no glass of a 14-bottle board is cut off or touches a HUD widget.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardFit.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/services/CameraController.h"
#include "tests/flow/main_page_fixture.h"

namespace mainpagetest {
namespace {

// Lays out the main page and the board at nine window sizes and compares everything as pixel boxes
// in window coordinates. Collect walks the page for visible graphics and ScreenBox turns each into
// a Box; bottles and the tutorial hand are projected into the same space by the board camera, so
// Overlaps can compare them with the HUD. Each test sets the screen size and updates the layouts
// before starting a level, then updates them again before measuring. The screen size is shared
// state, so TearDown puts it back.
struct Shape {
    int w, h;
};

struct Box {
    float x0, y0, x1, y1;
    // Strict comparisons, so boxes that only share an edge do not overlap: 0 to 10 and 10 to 20
    // are clear of each other.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(engine::RectTransform* rt) {
    const auto c = rt->GetWorldCorners();
    // Starts from the first corner and widens over all of them, so x0 <= x1 and y0 <= y1 hold
    // whatever the corner order or rotation.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

void Collect(engine::Transform* t, std::vector<engine::Graphic*>& out) {
    // An inactive object drops its whole subtree, so activeSelf is enough on the way down. A
    // disabled or nearly transparent graphic is left out too, but its children are still visited.
    if (!t->gameObject()->activeSelf()) return;
    if (auto* g = t->gameObject()->GetComponent<engine::Graphic>(); g && g->enabled() && g->finalColor().a > 0.01f)
        out.push_back(g);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

// The HUD's widgets on screen; a full-screen cover is not a widget.
std::vector<Box> HudBoxes(MainPage* page, float W, float H) {
    std::vector<engine::Graphic*> hud;
    Collect(page->transform(), hud);
    std::vector<Box> boxes;
    for (engine::Graphic* g : hud) {
        const Box b = ScreenBox(g->rectTransform());
        if ((b.x1 - b.x0) * (b.y1 - b.y0) <= 0.5f * W * H) boxes.push_back(b);
    }
    return boxes;
}

engine::Camera* BoardCamera() {
    engine::Camera* cam = CameraController::MainCamera();
    return cam ? cam : engine::Camera::main();
}

class MainPageFitTest : public MainPageFixture, public ::testing::WithParamInterface<Shape> {
protected:
    static constexpr int kFullBoard = kMainLevels;  // the level index of the 14-bottle board
    void BuildDatabase(WaterPuzzle::PuzzleDatabase& database) override {
        std::vector<testsupport::BottleSpec> bottles;
        // Six passes of two bottles make 12 filled ones, and the 2 empty ones bring the board to
        // 14. Each pass uses its own two colours in opposite order, so each colour has 2 + 2 = 4
        // layers.
        for (int i = 0; i < 12; i += 2) {
            bottles.push_back({{{i, 2}, {i + 1, 2}}});
            bottles.push_back({{{i + 1, 2}, {i, 2}}});
        }
        database.LevelData.push_back(testsupport::MakeLevel(bottles, 2));
    }
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        MainPageFixture::TearDown();
    }
};

TEST_P(MainPageFitTest, LabelsStayReadableAndTheFullBoardStaysClearOfTheHud) {
    const Shape shape = GetParam();
    engine::Screen::SetSize(shape.w, shape.h);
    engine::Canvas::UpdateAllLayouts();
    // Gives the level title three digits, "Level 452" in English, so that a long label is measured
    // rather than a short one.
    Record().MaxCurLevelIndex = 451;
    MainPage* page = StartMain(kFullBoard);
    ASSERT_EQ(BottlesManager::bottleControllers.size(), 14u);
    // Starting the level changes texts and widgets after the first layout, so corners read without
    // this pass could be out of date.
    engine::Canvas::UpdateAllLayouts();
    const float W = static_cast<float>(shape.w), H = static_cast<float>(shape.h);

    std::vector<engine::Graphic*> hud;
    Collect(page->transform(), hud);
    ASSERT_FALSE(hud.empty());
    std::vector<Box> boxes;
    for (engine::Graphic* g : hud) {
        const Box b = ScreenBox(g->rectTransform());
        const std::string name = g->gameObject()->name();
        if ((b.x1 - b.x0) * (b.y1 - b.y0) > 0.5f * W * H) continue;  // a full-screen cover, not a widget
        EXPECT_GE(b.x0, -1.0f) << name << " is cut off at the left";
        EXPECT_LE(b.x1, W + 1.0f) << name << " is cut off at the right";
        EXPECT_GE(b.y0, -1.0f) << name << " is cut off at the bottom";
        EXPECT_LE(b.y1, H + 1.0f) << name << " is cut off at the top";
        boxes.push_back(b);
        if (auto* text = dynamic_cast<engine::Text*>(g); text && !text->text.empty()) {
            // Best fit may shrink a text to its minimum size, so that size is judged: font size 40
            // with minimum 18 counts as 18, and at scale 0.9 gives 16.2 pixels, just enough.
            const float smallest = text->resizeTextForBestFit ? std::min(text->fontSize, text->resizeTextMinSize) : text->fontSize;
            const float scale = g->transform()->lossyScale().y;  // window pixels per unit of the text
            EXPECT_GE(smallest * scale, 16.0f) << name << " \"" << text->text << "\" may be drawn " << smallest * scale
                                               << " px high";
        }
    }

    engine::Camera* cam = BoardCamera();
    ASSERT_NE(cam, nullptr);
    for (std::size_t i = 0; i < BottlesManager::bottleControllers.size(); ++i) {
        BottleController* bottle = BottlesManager::bottleControllers[i];
        const engine::Vec3 p = bottle->transform()->position();
        const engine::Vec3 s = bottle->transform()->lossyScale();
        // The glass is taken as 1 unit wide and 2.4 high at scale 1, centred on the bottle's
        // position; two opposite corners are projected to window pixels.
        const engine::Vec3 lo = cam->WorldToScreenPoint({p.x - 0.5f * s.x, p.y - 1.2f * s.y, 0});
        const engine::Vec3 hi = cam->WorldToScreenPoint({p.x + 0.5f * s.x, p.y + 1.2f * s.y, 0});
        const Box glass{lo.x, lo.y, hi.x, hi.y};
        EXPECT_GE(glass.x0, 0.0f) << "bottle " << i;
        EXPECT_LE(glass.x1, W) << "bottle " << i;
        EXPECT_GE(glass.y0, 0.0f) << "bottle " << i;
        EXPECT_LE(glass.y1, H) << "bottle " << i;
        for (const Box& b : boxes) EXPECT_FALSE(glass.Overlaps(b)) << "bottle " << i << " touches a HUD widget";
    }
}

TEST_P(MainPageFitTest, TheFirstLevelsTutorialHandStaysOffTheHud) {
    const Shape shape = GetParam();
    engine::Screen::SetSize(shape.w, shape.h);
    engine::Canvas::UpdateAllLayouts();
    MainPage* page = StartMain(0);
    testsupport::StepSeconds(1.0);  // the hand is placed 0.8 s after the page opens
    engine::Canvas::UpdateAllLayouts();
    engine::GameObject* hand = engine::GameObject::Find("GuideHand");
    ASSERT_TRUE(hand && hand->activeInHierarchy()) << "no tutorial hand on the first level";
    auto* picture = hand->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // Its box at the largest of its pulse.
    const engine::Rect local = picture->localBounds();
    const engine::Vec3 p = hand->transform()->position();
    // Lossy scale divided by the hand's own scale leaves the parents' share, so the moment of the
    // pulse does not matter. With own scale 1.2 under a parent of 0.5, 0.6 / 1.2 = 0.5 and grown
    // is 0.7. The floor of 0.001 prevents a division by zero.
    const float grown = 1.4f * hand->transform()->lossyScale().x / std::max(1e-3f, hand->transform()->localScale().x);
    engine::Camera* cam = BoardCamera();
    ASSERT_NE(cam, nullptr);
    const engine::Vec3 lo = cam->WorldToScreenPoint({p.x + local.x * grown, p.y + local.y * grown, 0});
    const engine::Vec3 hi = cam->WorldToScreenPoint({p.x + (local.x + local.width) * grown, p.y + (local.y + local.height) * grown, 0});
    const Box box{lo.x, lo.y, hi.x, hi.y};
    EXPECT_GE(box.y0, 0.0f) << "the hand leaves the window";
    for (const Box& b : HudBoxes(page, static_cast<float>(shape.w), static_cast<float>(shape.h)))
        EXPECT_FALSE(box.Overlaps(b)) << "the hand (" << box.x0 << "," << box.y0 << ")-(" << box.x1 << "," << box.y1
                                      << ") covers a HUD widget at (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainPageFitTest,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 1920}, Shape{1200, 1600}, Shape{1080, 2520},
                                           Shape{1280, 720}, Shape{1024, 768}, Shape{1600, 1200}, Shape{1920, 1080},
                                           Shape{2520, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& shot) {
                             // GoogleTest names take letters, digits and underscores and must be
                             // unique within the suite, so the size becomes, for example,
                             // 720x1280.
                             return std::to_string(shot.param.w) + "x" + std::to_string(shot.param.h);
                         });

}  // namespace
}  // namespace mainpagetest
