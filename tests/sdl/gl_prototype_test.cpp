// The prototype's bottle drawn by the water shader: tilted, its surface stays level where the
// tilted-rectangle formula puts it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "prototype/PrototypeScene.h"
#include "prototype/WaterBottle.h"
#include "tests/sdl/gl_test_window.h"

namespace {

class GLPrototype : public gltest::GLTest {
protected:
    // Goes through camera_, which the test must set first. The screen point is cut down to a whole
    // pixel, counted from the bottom-left as At expects.
    gltest::Pixel AtWorld(float x, float y) {
        engine::Vec3 s = camera_->WorldToScreenPoint({x, y, 0});
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Wide limits let the shader vary the red a little, while the black background still fails on
    // r.
    static bool Red(gltest::Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; }
    engine::Camera* camera_ = nullptr;
};

TEST_F(GLPrototype, TiltedBottleKeepsALevelSurfaceWhereTheFormulaPutsIt) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->orthographicSize = 2;
    camera_->backgroundColor = {0, 0, 0, 1};

    engine::GameObject* root = PrototypeScene::MakeBottle();
    auto* b = root->GetComponentInChildren<WaterPuzzle1::WaterBottle>();
    b->layers = {{0.5f, {1, 0, 0, 1}}};  // a quarter of the bottle
    Frame();
    // The formula takes radians, while the pivot below takes the same 25 in degrees.
    const float theta = 25 * engine::kDeg2Rad;
    b->pivot->setLocalEulerAngles({0, 0, 25});
    b->UpdateMatHeight();
    Frame();
    EXPECT_EQ(renderer_->glErrors(), 0);
    // SurfaceDepth counts downwards, so its negative serves as a world y.
    const float surface = -WaterPuzzle1::WaterBottle::SurfaceDepth(b->size.x, b->size.y, theta, 0.5f);
    // The depth the bottle itself worked out must match the formula before the pixels are judged
    // by it.
    ASSERT_NEAR(surface, -b->surfaceDepths[0], 1e-5);
    // 240 pixels cover 4 world units, 60 a unit, so the 0.08 margin is nearly 5 pixels either side
    // of the surface.
    for (float x : {-0.15f, 0.0f, 0.15f}) {
        EXPECT_TRUE(Red(AtWorld(x, surface - 0.08f))) << "below the surface at x " << x;
        EXPECT_FALSE(Red(AtWorld(x, surface + 0.08f))) << "above the surface at x " << x;
    }
}

}  // namespace
