/*
 * Checks which collider a point or a camera ray picks, and how collider shapes follow their
 * transforms. Box builds a named object with a box collider, and the tests then move, disable or
 * turn it and query again. The same query is repeated after a change, so the change alone explains
 * a different answer.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

class PhysicsTest : public uitest::UiTest {
protected:
    BoxCollider2D* Box(const std::string& name, Vec3 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->setPosition(pos);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
};

TEST_F(PhysicsTest, NearestToTheCameraWinsThenSortingOrderThenLaterCreated) {
    BoxCollider2D* back = Box("back", {0, 0, 0}, {2, 2});
    BoxCollider2D* front = Box("front", {0, 0, -1}, {2, 2});
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}).collider, front);  // z -1 is nearer the camera
    front->gameObject()->transform()->setPosition({0, 0, 0});
    // Same z: the later one is drawn on top.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}).collider, front);
    // Only the older box gets a renderer; its sorting order of 3 outweighs the other's later
    // creation.
    back->gameObject()->AddComponent<SpriteRenderer>()->sortingOrder = 3;
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}).collider, back);
    // Winning a raycast hides nothing here: both overlapping boxes are still listed.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}).size(), 2u);
}

TEST_F(PhysicsTest, InactiveAndDisabledCollidersAreMissed) {
    BoxCollider2D* a = Box("a", {0, 0, 0}, {2, 2});
    BoxCollider2D* b = Box("b", {0, 0, 0}, {2, 2});
    b->gameObject()->SetActive(false);
    // b was created later and would win the tie if its inactive object still counted.
    EXPECT_EQ(Physics2D::Raycast({0, 0}).collider, a);
    a->setEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}));
}

TEST_F(PhysicsTest, ShapesFollowRotationScaleAndOffset) {
    BoxCollider2D* bar = Box("bar", {0, 0, 0}, {4, 0.5f});
    // The bar reaches x = 2. After the quarter turn its half thickness of 0.25 lies along x
    // instead, so 1.8 falls outside there and inside on y.
    EXPECT_TRUE(bar->OverlapPoint({1.8f, 0}));
    bar->transform()->setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar->OverlapPoint({1.8f, 0}));
    EXPECT_TRUE(bar->OverlapPoint({0, 1.8f}));

    GameObject* go = GameObject::Create("round");
    go->transform()->setPosition({5, 0, 0});
    go->transform()->setLocalScale({2, 2, 1});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = 0.5f;
    c->offset = {0.5f, 0};
    // Centre at 5 + 0.5 * 2 = 6, radius 1.
    EXPECT_TRUE(c->OverlapPoint({6.9f, 0}));
    // Were the offset ignored, the circle would span 4 to 6 and contain 4.9; with it the span is 5
    // to 7.
    EXPECT_FALSE(c->OverlapPoint({4.9f, 0}));
}

TEST_F(PhysicsTest, RayThroughTheCameraFindsTheColliderUnderTheScreenPoint) {
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    BoxCollider2D* left = Box("left", {-2, 0, 0}, {1, 2});
    Box("right", {2, 0, 0}, {1, 2});
    // Starting from a world point inside the left box, which spans x -2.5 to -1.5, makes the hit
    // point checkable against the same number.
    Vec3 screen = cam->WorldToScreenPoint({-2.2f, 0.5f, 0});
    RaycastHit2D hit = Physics2D::GetRayIntersection(*cam, {screen.x, screen.y});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, left);
    EXPECT_NEAR(hit.point.x, -2.2f, 1e-3);
    // The middle of the 720 x 1280 screen is world x 0, in the gap between the boxes.
    EXPECT_FALSE(Physics2D::GetRayIntersection(*cam, {360, 640}));
    // Behind the camera nothing is hit.
    left->transform()->setPosition({-2, 0, -20});
    EXPECT_FALSE(Physics2D::GetRayIntersection(*cam, {screen.x, screen.y}));
}

}  // namespace
