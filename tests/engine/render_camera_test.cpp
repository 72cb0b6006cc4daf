/*
 * Checks how an orthographic camera turns screen pixels into world points and back, and which
 * camera counts as the main one. The tests build their cameras through MakeCamera, and the
 * expected numbers rest on a 720 x 1280 screen until a test resizes it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

class CameraTest : public uitest::UiTest {
protected:
    Camera* MakeCamera(Vec3 pos, float size) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->setPosition(pos);
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

TEST_F(CameraTest, ScreenCornersMapToTheOrthographicView) {
    Camera* cam = MakeCamera({1, 2, -10}, 6.4f);
    // 720 x 1280: half height 6.4, half width 3.6.
    Vec3 bl = cam->ScreenToWorldPoint({0, 0, 0});
    Vec3 tr = cam->ScreenToWorldPoint({720, 1280, 10});
    EXPECT_NEAR(bl.x, 1 - 3.6f, 1e-4);
    EXPECT_NEAR(bl.y, 2 - 6.4f, 1e-4);
    EXPECT_NEAR(tr.x, 1 + 3.6f, 1e-4);
    EXPECT_NEAR(tr.y, 2 + 6.4f, 1e-4);
    EXPECT_NEAR(tr.z, 0, 1e-4);  // camera z plus the point's depth
}

TEST_F(CameraTest, WorldToScreenInvertsScreenToWorld) {
    Camera* cam = MakeCamera({-0.5f, 0.25f, -10}, 5);
    // At size 5 the view is 10 units over 1280 pixels, 128 pixels a unit, so float error in the
    // world point grows by that factor on the way back; hence the looser 1e-2.
    for (Vec3 p : {Vec3{10, 20, 0}, Vec3{360, 640, 0}, Vec3{700, 3, 0}}) {
        Vec3 w = cam->ScreenToWorldPoint(p);
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
}

TEST_F(CameraTest, ResizingKeepsTheZoomAndWidensTheView) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(cam->halfExtents().y, 5);
    EXPECT_NEAR(cam->halfExtents().x, 5 * 1280.0f / 720.0f, 1e-4);
    // Top centre of the new screen: camera y 0 plus the half height 5.
    EXPECT_NEAR(cam->ScreenToWorldPoint({640, 720, 0}).y, 5, 1e-4);
}

TEST_F(CameraTest, MainIsTheLowestDepthEnabledMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({0, 0, -10}, 5);
    Camera* b = MakeCamera({0, 0, -10}, 5);
    b->depth = -1;
    // Both cameras qualify, so only the lower depth makes b win.
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    a->isMainCamera = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
