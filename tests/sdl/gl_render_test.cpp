// Draws small known scenes offscreen and checks pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;

namespace {

bool Near(gltest::Pixel p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

class GLRender : public gltest::GLTest {
protected:
    // World: 1.6 x 2.4 units over 160 x 240 pixels, so 100 pixels a unit, origin in the middle.
    Camera* MakeCamera(Color bg) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->setPosition({0, 0, -10});
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = 1.2f;
        c->backgroundColor = bg;
        return c;
    }
    SpriteRenderer* Quad(const std::string& name, Vec3 pos, float sizeUnits, Color c, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->setPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Solid("white", 10, 10, 10.0f / sizeUnits);
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // World point to pixel.
    static int Px(float x) { return static_cast<int>(80 + x * 100); }
    static int Py(float y) { return static_cast<int>(120 + y * 100); }

    // A bottle's wave inside its mask, and another bottle's sprite outside a mask that does not reach it.
    void MaskScene() {
        MakeCamera({0, 0, 0, 1});
        GameObject* bottle = GameObject::Create("bottle");
        SpriteRenderer* wave = Quad("wave", {0, 0, 0}, 1.4f, {1, 1, 0, 1}, 3, bottle);
        wave->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        GameObject* maskGo = GameObject::Create("mask", bottle);
        maskGo->transform()->setPosition({0.35f, 0.35f, 0});
        maskGo->transform()->setLocalScale({0.5f, 0.5f, 1});
        maskGo->AddComponent<SpriteMask>()->sprite = Solid("white", 10, 10, 10);  // 1 unit, scaled to 0.5
        GameObject* other = GameObject::Create("other");
        SpriteRenderer* outside = Quad("outside", {0, -0.9f, 0}, 0.4f, {0, 1, 1, 1}, 3, other);
        outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    }

    void ExpectMaskScene() {
        EXPECT_TRUE(Near(At(Px(0.35f), Py(0.35f)), 255, 255, 0));  // inside the mask
        EXPECT_TRUE(Near(At(Px(-0.4f), Py(-0.4f)), 0, 0, 0));      // wave outside its mask: hidden
        EXPECT_TRUE(Near(At(Px(0), Py(-0.9f)), 0, 255, 255));      // no mask reaches it: outside = visible
    }
};

TEST_F(GLRender, CameraBackgroundSpritesInOrderAndUiOnTop) {
    MakeCamera({1, 0, 0, 1});
    Quad("blue", {0, 0, 0}, 1, {0, 0, 1, 1}, 0);
    Quad("half", {0.25f, 0.25f, 0}, 0.5f, {0, 1, 0, 0.5f}, 1);  // blended over the blue
    Canvas* canvas = ui::CreateCanvas("UI");
    // 160 / 720: a canvas unit is 0.222 pixels; 180 units = 40 pixels.
    Image* corner = ui::CreateImage("corner", canvas->gameObject(), nullptr, {1, 1, 0, 1});
    corner->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {180, 180});
    Frame();
    ASSERT_EQ(w_, 160);
    ASSERT_EQ(h_, 240);
    EXPECT_TRUE(Near(At(150, 230), 255, 0, 0));                  // background
    EXPECT_TRUE(Near(At(Px(-0.3f), Py(-0.3f)), 0, 0, 255));      // the blue square
    EXPECT_TRUE(Near(At(Px(0.3f), Py(0.3f)), 0, 128, 128, 20));  // half green over blue
    EXPECT_TRUE(Near(At(5, 5), 255, 255, 0));                    // UI over the world
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// The screenshot reads the frame a strip at a time: the strips, put together, are the frame read
// whole, whatever their height, and out-of-frame strips are refused.
TEST_F(GLRender, FrameReadInStripsEqualsTheWholeFrame) {
    MakeCamera({1, 0, 0, 1});
    Quad("blue", {-0.2f, 0.5f, 0}, 0.6f, {0, 0, 1, 1}, 0);
    Quad("half", {0.25f, -0.4f, 0}, 0.5f, {0, 1, 0, 0.5f}, 1);
    std::vector<std::uint8_t> whole;
    std::vector<std::vector<std::uint8_t>> stitched;
    const std::vector<int> strips = {1, 7, 64, 240};
    bool refused = false;
    engine::Engine::Get().SetRenderHook([&] {
        renderer_->BeginFrame();
        renderer_->DrawScene();
        int w = 0, h = 0;
        renderer_->ReadPixels(whole, w, h);
        for (int strip : strips) {
            std::vector<std::uint8_t> out(static_cast<size_t>(w * h * 4));
            for (int top = 0; top < h; top += strip)
                EXPECT_TRUE(renderer_->ReadRows(top, std::min(strip, h - top), out.data() + static_cast<size_t>(top * w * 4)));
            stitched.push_back(std::move(out));
        }
        std::vector<std::uint8_t> spare(static_cast<size_t>(w * 4 * 2));
        refused = !renderer_->ReadRows(h - 1, 2, spare.data()) && !renderer_->ReadRows(-1, 1, spare.data());
        renderer_->EndFrame();
        window_.Swap();
    });
    testsupport::StepFrames(1);
    ASSERT_EQ(whole.size(), 160u * 240u * 4u);
    ASSERT_EQ(stitched.size(), strips.size());
    for (size_t i = 0; i < strips.size(); ++i) EXPECT_TRUE(stitched[i] == whole) << "strips of " << strips[i];
    // The frame is the right way up: blue near the top, the red clear at the bottom-left corner.
    const size_t topBlue = (static_cast<size_t>(240 - 1 - Py(0.5f)) * 160 + static_cast<size_t>(Px(-0.2f))) * 4;
    EXPECT_EQ(whole[topBlue + 2], 255);
    EXPECT_EQ(whole[topBlue], 0);
    const size_t bottomLeft = static_cast<size_t>(239 * 160) * 4;
    EXPECT_EQ(whole[bottomLeft], 255);
    EXPECT_TRUE(refused);
    EXPECT_EQ(renderer_->glErrors(), 0);
}

TEST_F(GLRender, CanvasGroupAlphaAndGreyOut) {
    MakeCamera({0, 0, 0, 1});
    Canvas* canvas = ui::CreateCanvas("UI");
    Image* red = ui::CreateImage("red", canvas->gameObject(), nullptr, {1, 0, 0, 1});
    red->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {360, 360});
    red->gameObject()->AddComponent<UIGrey>()->factor = 1;
    Image* faded = ui::CreateImage("faded", canvas->gameObject(), nullptr, {1, 1, 1, 1});
    faded->rectTransform()->Place({1, 1}, {1, 1}, {0, 0}, {360, 360});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    gltest::Pixel g = At(10, 10);
    EXPECT_NEAR(g.r, g.g, 3);
    EXPECT_NEAR(g.g, g.b, 3);
    EXPECT_GT(g.r, 40);
    EXPECT_TRUE(Near(At(150, 230), 128, 128, 128, 3));
}

TEST_F(GLRender, SpriteMaskClipsOnlyItsOwnMaskedRenderers) {
    MaskScene();
    Frame();
    ExpectMaskScene();
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// The game's window has no stencil of its own: a frame with masks is drawn into the kept frame
// and copied, the first one too.
class GLRenderWithoutScreenStencil : public GLRender {
protected:
    void SetUp() override {
        screenStencil_ = false;
        GLRender::SetUp();
    }
};

TEST_F(GLRenderWithoutScreenStencil, MasksClipFromTheFirstFrameOn) {
    ASSERT_FALSE(engine::sdl::GLRenderer::NeedsScreenStencil());
    MaskScene();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        ExpectMaskScene();
    }
    EXPECT_EQ(renderer_->redraws().kept, 2);
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// Each mask set writes a stencil value of its own instead of clearing the stencil first; past 255
// sets the values start again after a clear, and no value left from before may show through:
// set 260 uses the value set 5 left in the top right corner.
TEST_F(GLRender, MoreMaskSetsThanStencilValuesStayApart) {
    MakeCamera({0, 0, 0, 1});
    constexpr int kBottles = 260;
    for (int i = 0; i < kBottles; ++i) {
        GameObject* bottle = GameObject::Create("bottle" + std::to_string(i));
        Color c = i == kBottles - 1 ? Color{0, 1, 0, 1} : i == 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        SpriteRenderer* wave = Quad("wave", {0, 0, 0}, 3.0f, c, 3, bottle);  // covers the view
        wave->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        GameObject* maskGo = GameObject::Create("mask", bottle);
        // The left half, but set 5 masks the top right corner and the sets past 255 the bottom right.
        const bool late = i >= 255;
        maskGo->transform()->setPosition({i == 4 || late ? 0.4f : -0.4f, i == 4 ? 0.6f : late ? -0.6f : 0.0f, 0});
        maskGo->transform()->setLocalScale({0.8f, i == 4 || late ? 1.2f : 2.4f, 1});
        maskGo->AddComponent<SpriteMask>()->sprite = Solid("white", 10, 10, 10);
    }
    Frame();
    EXPECT_TRUE(Near(At(Px(0.4f), Py(0.6f)), 255, 0, 0)) << "set 5's corner shows set 5";
    EXPECT_TRUE(Near(At(Px(0.4f), Py(-0.6f)), 0, 255, 0)) << "the bottom right shows the last set";
    EXPECT_TRUE(Near(At(Px(-0.4f), Py(0)), 0, 0, 255)) << "the left half shows the sets that masked it";
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// The mip chain is built on upload: a sprite of one-pixel stripes drawn at a sixth of its size
// reads as the stripes' average, not as whichever stripe a pixel happens to hit (nor black, as an
// incomplete chain would draw). Drawn twice: the second frame copies its cached first layer.
TEST_F(GLRender, MinifiedSpritesReadTheirMipChain) {
    MakeCamera({0, 0, 0, 1});
    ImageData img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = x % 2 ? 255 : 0;  // red stripes
            p[1] = 0;
            p[2] = y % 2 ? 255 : 0;  // blue stripes across them
            p[3] = 255;
        }
    GameObject* go = GameObject::Create("stripes");
    auto* r = go->AddComponent<SpriteRenderer>();
    // 10 pixels wide: unfiltered samples would land at every fraction between two stripes.
    r->sprite = Sprites::Create("stripes", std::move(img), {0.5f, 0.5f}, 64 / 0.10f);
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        for (int dx = -3; dx <= 3; dx += 2)
            EXPECT_TRUE(Near(At(Px(0) + dx, Py(0) + dx), 128, 0, 128, 3)) << "frame " << frame << " at " << dx;
    }
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// A sprite with wide transparent margins is drawn as a quad cut down to what can show at its
// scale: at every scale it must look as the same picture drawn whole (one stray texel in its
// far corner keeps that one from being cut), up to the rounding of the other corners.
TEST_F(GLRender, SpritesCutToWhatShowsLookAsIfDrawnWhole) {
    MakeCamera({0, 0, 0, 1});
    auto picture = [](bool stray) {
        ImageData img;
        img.width = img.height = 64;
        img.rgba.assign(64 * 64 * 4, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // A square at 24..40 with soft edges four texels wide.
                const int d = std::max(std::abs(2 * x - 63), std::abs(2 * y - 63)) / 2;  // 0 at the centre
                const int a = d < 8 ? 255 : d < 12 ? 255 * (12 - d) / 4 : 0;
                std::uint8_t* p = &img.rgba[static_cast<size_t>(y * 64 + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 4), p[1] = 255, p[2] = static_cast<std::uint8_t>(y * 4), p[3] = static_cast<std::uint8_t>(a);
            }
        if (stray) img.rgba[3] = 255;  // top left
        return img;
    };
    const Sprite* cut = Sprites::Create("margins", picture(false), {0.5f, 0.5f}, 100);
    const Sprite* whole = Sprites::Create("margins whole", picture(true), {0.5f, 0.5f}, 100);
    GameObject* a = GameObject::Create("cut");
    a->transform()->setPosition({-0.45f, 0, 0});
    a->AddComponent<SpriteRenderer>()->sprite = cut;
    GameObject* b = GameObject::Create("whole");
    b->transform()->setPosition({0.45f, 0, 0});
    b->AddComponent<SpriteRenderer>()->sprite = whole;
    for (float scale : {1.25f, 1.0f, 0.7f, 0.4f, 0.22f}) {
        a->transform()->setLocalScale({scale, scale, 1});
        b->transform()->setLocalScale({scale, scale, 1});
        Frame();
        // The square and its surroundings out to 20 texels from the centre, pixel for pixel.
        const int reach = static_cast<int>(std::ceil(20 * scale));
        int differing = 0, lit = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const gltest::Pixel p = At(Px(-0.45f) + dx, Py(0) + dy), q = At(Px(0.45f) + dx, Py(0) + dy);
                if (!Near(p, q.r, q.g, q.b, 2)) ++differing;
                if (q.g > 0) ++lit;
            }
        EXPECT_EQ(differing, 0) << "scale " << scale;
        EXPECT_GT(lit, 0) << "scale " << scale;
    }
    EXPECT_EQ(renderer_->glErrors(), 0);
}

TEST_F(GLRender, WaterLayersStayLevelWhileTheBottleTilts) {
    MakeCamera({0, 0, 0, 1});
    GameObject* bottle = GameObject::Create("bottle");
    bottle->transform()->setPosition({0, 0.1f, 0});
    bottle->transform()->setLocalEulerAngles({0, 0, -30});
    GameObject* waterGo = GameObject::Create("water", bottle);
    auto* water = waterGo->AddComponent<SpriteRenderer>();
    water->sprite = Solid("waterShape", 10, 20, 10);  // 1 x 2 units
    water->sharedMaterial = std::make_shared<Material>(kShaderWater);
    Material* m = water->material();
    m->SetFloat("_SurfaceLight", 0);
    m->SetColor("_Layer1Color", {0, 1, 0, 1});
    m->SetFloat("_Layer1Amount", -0.5f);
    for (int n = 2; n <= 4; ++n) {
        m->SetColor("_Layer" + std::to_string(n) + "Color", {0, 0, 1, 1});
        m->SetFloat("_Layer" + std::to_string(n) + "Amount", 0.0f);
    }
    Frame();
    // Heights are above the bottle's origin (y 0.1), straight up.
    EXPECT_TRUE(Near(At(Px(0), Py(-0.6f)), 0, 255, 0, 30));
    EXPECT_TRUE(Near(At(Px(-0.2f), Py(-0.2f)), 0, 0, 255, 30));
    EXPECT_TRUE(Near(At(Px(0.2f), Py(-0.2f)), 0, 0, 255, 30));  // same height, other side: same layer
    EXPECT_TRUE(Near(At(Px(0), Py(0.3f)), 0, 0, 0));            // above the surface: empty
    // Empty bottle: every top at the floor draws nothing.
    for (int n = 1; n <= 4; ++n) m->SetFloat("_Layer" + std::to_string(n) + "Amount", -1.0f);
    Frame();
    EXPECT_TRUE(Near(At(Px(0), Py(-0.6f)), 0, 0, 0));
    EXPECT_EQ(renderer_->glErrors(), 0);
}

TEST_F(GLRender, TextInChineseAndEnglishIsDrawnAndCached) {
    if (!std::filesystem::exists(FontConfig::path())) GTEST_SKIP() << "font missing: " << FontConfig::path();
    MakeCamera({0, 0, 0, 1});
    Canvas* canvas = ui::CreateCanvas("UI");
    Text* t = ui::CreateText("label", canvas->gameObject(), "水 Water", 200, Color::White());
    t->rectTransform()->StretchToParent();
    Frame();
    int bright = 0;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (At(x, y).r > 200) ++bright;
    EXPECT_GT(bright, 100);
    EXPECT_LT(bright, w_ * h_ / 2);
    EXPECT_EQ(renderer_->cachedTexts(), 1u);
    Frame();
    EXPECT_EQ(renderer_->cachedTexts(), 1u);  // same text, same texture
    t->text = "瓶子";
    Frame();
    EXPECT_EQ(renderer_->cachedTexts(), 2u);
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// A best-fit text that does not wrap shrinks until its one line fits the box's width, as a
// wrapped one fits its lines; it used to be checked against the box's height only and spilled
// out of narrow buttons.
TEST_F(GLRender, BestFitShrinksAnUnwrappedLineToItsBox) {
    if (!std::filesystem::exists(FontConfig::path())) GTEST_SKIP() << "font missing: " << FontConfig::path();
    MakeCamera({0, 0, 0, 1});
    Canvas* canvas = ui::CreateCanvas("UI");
    Text* t = ui::CreateText("label", canvas->gameObject(), "Not unlocked yet", 200, Color::White());
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 400});
    Frame();
    // Lit columns of the frame: the text's width on the screen.
    auto litColumns = [&] {
        int x0 = w_, x1 = -1;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (At(x, y).r > 100) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return std::pair<int, int>(x0, x1);
    };
    const float scale = canvas->scaleFactor();
    auto [x0, x1] = litColumns();
    ASSERT_GE(x1, x0) << "nothing drawn";
    EXPECT_LE(static_cast<float>(x1 - x0 + 1), 500 * scale + 2) << "the line is wider than its box";
    EXPECT_GT(static_cast<float>(x1 - x0 + 1), 300 * scale) << "shrunk further than it needed";
    // Without best fit the same line keeps its size and runs past the box.
    t->resizeTextForBestFit = false;
    Frame();
    auto [y0, y1] = litColumns();
    EXPECT_GT(static_cast<float>(y1 - y0 + 1), 500 * scale + 2);
    EXPECT_EQ(renderer_->glErrors(), 0);
}

}  // namespace
