// The renderer redraws only what changed since the frame it keeps: after frames in which things
// move, fade, come and go, the screen must equal the same scene drawn whole (no trails, nothing
// stale, nothing missing).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;

namespace {

class GLPartialRedraw : public gltest::GLTest {
protected:
    SpriteRenderer* Quad(const std::string& name, Vec3 pos, Vec2 size, Color c, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->setPosition(pos);
        go->transform()->setLocalScale({size.x, size.y, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Solid("white", 10, 10, 10);  // 1 unit, scaled
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // The pixels of the scene as it is now, drawn whole by a renderer that keeps nothing yet (its
    // first frame, drawn whole into its kept frame). The test goes on with that renderer.
    std::vector<std::uint8_t> DrawnWhole() {
        renderer_ = std::make_unique<engine::sdl::GLRenderer>();
        Frame();
        EXPECT_EQ(renderer_->redraws().kept, 1);
        EXPECT_EQ(renderer_->redraws().whole, 1);
        return pixels_;
    }
    // Pixels that differ between two frames, with the first of them for the message.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, std::string& first) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
                if (n++ == 0) {
                    const size_t p = i / 4;
                    first = "first at x " + std::to_string(p % static_cast<size_t>(w)) + ", row " + std::to_string(p / static_cast<size_t>(w)) +
                            " from the top";
                }
            }
        return n;
    }
};

TEST_F(GLPartialRedraw, FramesDrawnInPartsEqualTheSceneDrawnWhole) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1.2f;  // 1.6 x 2.4 units over 160 x 240 pixels
    camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    Quad("backdrop", {0, 0, 0}, {1.6f, 2.4f}, {0.2f, 0.4f, 0.3f, 1}, -10);
    SpriteRenderer* mover = Quad("mover", {-0.6f, 0.8f, 0}, {0.3f, 0.3f}, {1, 0, 0, 1}, 0);
    SpriteRenderer* fader = Quad("fader", {0.5f, 0.8f, 0}, {0.3f, 0.3f}, {1, 1, 0, 1}, 0);
    // A bottle: water inside its mask; the mask slides, the bottle is lifted.
    GameObject* bottle = GameObject::Create("bottle");
    SpriteRenderer* water = Quad("water", {0, -0.5f, 0}, {0.5f, 0.8f}, {0, 0.5f, 1, 1}, 2, bottle);
    water->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* maskGo = GameObject::Create("mask", bottle);
    maskGo->transform()->setPosition({0, -0.6f, 0});
    maskGo->transform()->setLocalScale({0.4f, 0.4f, 1});
    maskGo->AddComponent<SpriteMask>()->sprite = Solid("white", 10, 10, 10);
    Canvas* canvas = ui::CreateCanvas("UI");
    Image* toast = ui::CreateImage("toast", canvas->gameObject(), nullptr, {1, 1, 1, 0.9f});
    toast->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
    Image* page = ui::CreateImage("page", canvas->gameObject(), nullptr, {0.8f, 0.3f, 0.8f, 1});
    page->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 60}, {500, 200});
    page->gameObject()->SetActive(false);
    Frame();  // whole into the kept frame, textures uploaded
    Frame();  // the held background made

    const std::vector<std::function<void(int)>> steps = {
        [&](int n) { mover->transform()->setPosition({-0.6f + 0.12f * static_cast<float>(n), 0.8f - 0.05f * static_cast<float>(n), 0}); },
        [&](int n) { fader->color.a = std::max(0.0f, 1 - 0.3f * static_cast<float>(n)); },
        [&](int n) { maskGo->transform()->setPosition({0.05f * static_cast<float>(n), -0.6f + 0.04f * static_cast<float>(n), 0}); },
        [&](int n) { bottle->transform()->setPosition({0, 0.03f * static_cast<float>(n), 0}); },
        [&](int n) { toast->color.a = std::max(0.0f, 0.9f - 0.25f * static_cast<float>(n)); },
        [&](int n) {
            toast->gameObject()->SetActive(n < 4);  // faded out, then gone
            page->gameObject()->SetActive(n >= 3);  // a page opens over the board
        },
    };
    for (int round = 0; round < 2; ++round) {
        const long kept = renderer_->redraws().kept, whole = renderer_->redraws().whole;
        for (int n = 1; n <= 5; ++n) {
            for (const auto& step : steps) step(n + 5 * round);
            Frame();
        }
        const std::vector<std::uint8_t> parts = pixels_;
        ASSERT_EQ(renderer_->redraws().kept - kept, 5);
        EXPECT_EQ(renderer_->redraws().whole - whole, 0) << "the frames were drawn in parts";
        std::string where;
        const std::vector<std::uint8_t> reference = DrawnWhole();
        EXPECT_EQ(Differing(parts, reference, w_, where), 0) << "round " << round << ": " << where;
    }
    // A frame with nothing changed redraws nothing and still shows the frame.
    const double share = renderer_->redraws().share;
    Frame();
    EXPECT_EQ(renderer_->redraws().share, share);
    std::string where;
    EXPECT_EQ(Differing(pixels_, DrawnWhole(), w_, where), 0) << where;
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// A picture made anew (its old texture freed and another uploaded, often under the same name)
// damages where it is drawn, and no more than that: the frame is still drawn in parts.
TEST_F(GLPartialRedraw, NewTexturesDamageOnlyWhereTheyAreDrawn) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 1.2f;
    Quad("backdrop", {0, 0, 0}, {1.6f, 2.4f}, {0.2f, 0.4f, 0.3f, 1}, -10);
    Canvas* canvas = ui::CreateCanvas("UI");
    auto swatch = [](unsigned char r, unsigned char g, unsigned char b) {
        ImageData img;
        img.width = img.height = 8;
        img.rgba.resize(8 * 8 * 4);
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = r, img.rgba[i + 1] = g, img.rgba[i + 2] = b, img.rgba[i + 3] = 255;
        return Sprites::Create("swatch", std::move(img), {0.5f, 0.5f}, 100);
    };
    Image* picture = ui::CreateImage("picture", canvas->gameObject(), swatch(255, 0, 0), Color::White());
    picture->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {200, 200});
    Image* still = ui::CreateImage("still", canvas->gameObject(), nullptr, {0.9f, 0.9f, 0.9f, 1});
    still->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 120});
    Frame();
    Frame();
    const long kept = renderer_->redraws().kept, whole = renderer_->redraws().whole;
    const unsigned char colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 255}};
    for (int n = 0; n < 4; ++n) {
        // The old sprite retires and its texture is freed before the new one is uploaded.
        picture->sprite = swatch(colours[n][0], colours[n][1], colours[n][2]);
        Frame();
    }
    ASSERT_EQ(renderer_->redraws().kept - kept, 4);
    EXPECT_EQ(renderer_->redraws().whole - whole, 0) << "a new texture made the whole frame be drawn";
    const std::vector<std::uint8_t> parts = pixels_;
    std::string where;
    EXPECT_EQ(Differing(parts, DrawnWhole(), w_, where), 0) << where;
    EXPECT_EQ(renderer_->glErrors(), 0);
}

// The backdrop, first of the frame, is held apart and copied in under each box: when it changes
// (its colour, then its place) the copy is made again, and a small reader moving inside a large
// mask, its mask cut to where it is, still shows only inside the mask.
TEST_F(GLPartialRedraw, AHeldBackdropFollowsItsChangesAndMasksCutToTheirReadersClipAsWhole) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 1.2f;
    SpriteRenderer* backdrop = Quad("backdrop", {0, 0, 0}, {1.6f, 2.4f}, {0.2f, 0.4f, 0.3f, 1}, -10);
    SpriteRenderer* mover = Quad("mover", {-0.6f, 0.8f, 0}, {0.2f, 0.2f}, {1, 0, 0, 1}, 0);
    SpriteRenderer* bubble = Quad("bubble", {0, -0.9f, 0}, {0.15f, 0.15f}, {1, 1, 1, 1}, 2);
    bubble->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* maskGo = GameObject::Create("mask");
    maskGo->transform()->setPosition({0, -0.3f, 0});
    maskGo->transform()->setLocalScale({0.5f, 1.2f, 1});
    maskGo->AddComponent<SpriteMask>()->sprite = Solid("white", 10, 10, 10);
    Frame();
    Frame();
    // Frame by frame: the backdrop as it is then (steady, changed, steady again, moved, steady).
    const std::vector<std::function<void()>> backdropAt = {
        [] {}, [] {}, [&] { backdrop->color = {0.6f, 0.2f, 0.1f, 1}; }, [] {}, [] {}, [&] { backdrop->transform()->setPosition({0.1f, 0, 0}); },
        [] {}, [] {},
    };
    const long kept = renderer_->redraws().kept;
    for (size_t n = 0; n < backdropAt.size(); ++n) {
        backdropAt[n]();
        const float f = static_cast<float>(n + 1);
        mover->transform()->setPosition({-0.6f + 0.1f * f, 0.8f - 0.05f * f, 0});
        // It rises out of the mask (whose top is at 0.3) on the last frames.
        bubble->transform()->setPosition({0.04f * f, -0.9f + 0.17f * f, 0});
        Frame();
    }
    ASSERT_EQ(renderer_->redraws().kept - kept, static_cast<long>(backdropAt.size()));
    const std::vector<std::uint8_t> parts = pixels_;
    std::string where;
    EXPECT_EQ(Differing(parts, DrawnWhole(), w_, where), 0) << where;
    EXPECT_EQ(renderer_->glErrors(), 0);
}

}  // namespace
