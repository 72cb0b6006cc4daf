// Thousands of frames of a busy scene: no GL error, text textures bounded by eviction.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;

namespace {

// Keeps the scene busy from inside the engine's own update: a new string each time, a turning
// bottle and a regular particle replay. The test must fill in the three pointers before the first
// frame, since Update uses them unchecked.
class Counter : public Component {
public:
    Text* text = nullptr;
    Transform* bottle = nullptr;
    ParticleSystem* fx = nullptr;
    int n = 0;
    void Update() override {
        ++n;
        text->text = "第 " + std::to_string(n) + " 帧 frame";
        // Sweeps 0 to 89 degrees, then drops back to 0.
        bottle->setLocalEulerAngles({0, 0, static_cast<float>(n % 90)});
        if (n % 120 == 0) fx->Play();
    }
};

class GLSoak : public gltest::GLTest {
protected:
    // The size must be set before the base SetUp, which reads it when it opens the window.
    void SetUp() override {
        width_ = 90;
        height_ = 160;
        GLTest::SetUp();
    }
};

TEST_F(GLSoak, ThreeThousandFramesWithoutGlErrors) {
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 2;
    // One sprite for water, wave and mask, which is why a single cached texture is expected
    // further down.
    const Sprite* shape = Solid("w", 8, 16, 8);
    GameObject* bottle = GameObject::Create("bottle");
    auto* water = GameObject::Create("water", bottle)->AddComponent<SpriteRenderer>();
    water->sprite = shape;
    water->sharedMaterial = std::make_shared<Material>(kShaderWater);
    water->material()->SetFloat("_Layer4Amount", 0.5f);
    auto* wave = GameObject::Create("wave", bottle)->AddComponent<SpriteRenderer>();
    wave->sprite = shape;
    wave->sharedMaterial = std::make_shared<Material>(kShaderWave);
    wave->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* mask = GameObject::Create("mask", bottle)->AddComponent<SpriteMask>();
    mask->sprite = shape;
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    fx->bursts = {{0, 30}};
    Canvas* canvas = ui::CreateCanvas("UI");
    Text* text = ui::CreateText("t", canvas->gameObject(), "", 40, Color::White());
    text->rectTransform()->StretchToParent();
    text->outlineWidth = 2;
    auto* counter = canvas->gameObject()->AddComponent<Counter>();
    counter->text = text;
    counter->bottle = bottle->transform();
    counter->fx = fx;

    size_t peak = 0;
    for (int i = 0; i < 3000; ++i) {
        testsupport::StepFrames(1);
        // Sampled after every frame, because eviction brings the count down again and the final
        // value would miss the peak.
        peak = std::max(peak, renderer_->cachedTexts());
    }
    EXPECT_EQ(renderer_->glErrors(), 0);
    // A new string every frame; unused ones go after 300 idle frames, checked every 60.
    EXPECT_LE(peak, 400u);
    // The upper bound leaves room over 300 idle frames plus 60 until the next check, about 360.
    // This lower one proves that idle textures really are kept for a while, so the upper bound is
    // not met merely by caching nothing.
    EXPECT_GE(peak, 300u);
    EXPECT_EQ(renderer_->cachedTextures(), 1u);
    // A sprite replaced under its name frees the old texture.
    water->sprite = wave->sprite = mask->sprite = Solid("w", 8, 16, 8);
    // The count is read after a frame drawn with the new sprite; 2 here would mean that the
    // replaced texture was still held.
    testsupport::StepFrames(1);
    EXPECT_EQ(renderer_->cachedTextures(), 1u);
}

}  // namespace
