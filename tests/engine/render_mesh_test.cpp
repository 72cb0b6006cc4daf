/*
 * Checks the triangles built for sliced, tiled and filled sprites, and the bounds and mesh of a
 * sprite renderer. The tests append vertices to a plain list, then judge it by vertex count, by
 * the distinct x positions from Xs and by the total from Area, without depending on vertex order
 * inside a cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;

namespace {

Sprite MakeSprite(int w, int h, SpriteBorder border) {
    Sprite s;
    s.width = w;
    s.height = h;
    s.border = border;
    return s;
}

// The set folds vertices shared by neighbouring cells into one edge. Floats are compared exactly,
// so the expected edges must come out without rounding.
std::set<float> Xs(const std::vector<MeshVertex>& v) {
    std::set<float> out;
    for (auto& m : v) out.insert(m.pos.x);
    return out;
}

// Takes three vertices at a time as a triangle and adds half the absolute cross product. Winding
// therefore does not matter, flat triangles add nothing, and overlapping ones count twice, so a
// matching total also speaks against overlaps.
float Area(const std::vector<MeshVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 p = v[i].pos, q = v[i + 1].pos, r = v[i + 2].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

TEST(SpriteMesh, SlicedKeepsBordersAtPixelSizeAndStretchesTheCentre) {
    Sprite s = MakeSprite(100, 60, {10, 20, 30, 5});
    std::vector<MeshVertex> v;
    mesh::AppendSliced(v, {0, 0, 400, 200}, s, 1.0f);
    // Three columns by three rows, each cell two triangles of three vertices. The right border of
    // 30 puts the last inner edge at 400 - 30 = 370.
    EXPECT_EQ(v.size(), 9u * 6u);
    EXPECT_EQ(Xs(v), (std::set<float>{0, 10, 370, 400}));
    EXPECT_FLOAT_EQ(Area(v), 400 * 200);
    // The left column samples the border's uv strip only.
    float maxU = 0;
    for (auto& m : v)
        if (m.pos.x <= 10) maxU = std::max(maxU, m.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.1f);
}

TEST(SpriteMesh, SlicedBordersShrinkWhenTheRectangleIsSmaller) {
    Sprite s = MakeSprite(100, 100, {30, 30, 10, 10});
    std::vector<MeshVertex> v;
    mesh::AppendSliced(v, {0, 0, 20, 20}, s, 1.0f);
    // 30 + 10 scaled to fit 20: 15 and 5; the centre column vanishes.
    EXPECT_EQ(Xs(v), (std::set<float>{0, 15, 20}));
    EXPECT_FLOAT_EQ(Area(v), 400);
}

TEST(SpriteMesh, TiledRepeatsAndCutsTheLastTile) {
    Sprite s = MakeSprite(10, 10, {});
    std::vector<MeshVertex> v;
    mesh::AppendTiled(v, {0, 0, 25, 10}, s, 1.0f);
    // 25 units hold tiles of 10, 10 and 5. The last is cut, not squeezed, so its u ends at 5 / 10.
    EXPECT_EQ(v.size(), 3u * 6u);
    EXPECT_FLOAT_EQ(Area(v), 250);
    float lastU = 0;
    for (auto& m : v)
        if (m.pos.x > 20) lastU = std::max(lastU, m.uv.x);
    EXPECT_FLOAT_EQ(lastU, 0.5f);
}

TEST(SpriteMesh, TiledWithBorderTilesEdgesAlongTheirLength) {
    Sprite s = MakeSprite(40, 40, {10, 10, 10, 10});
    std::vector<MeshVertex> v;
    mesh::AppendTiled(v, {0, 0, 80, 40}, s, 1.0f);
    // Centre 20 wide: the 60-unit middle column holds 3 tiles in each of the 3 rows, plus 6 fixed cells.
    EXPECT_EQ(v.size(), (3u * 3u + 6u) * 6u);
    EXPECT_FLOAT_EQ(Area(v), 80 * 40);
}

TEST(SpriteMesh, FilledCoversTheAmount) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // The whole rectangle is 20 x 10 = 200, so each area is 200 times the amount; an amount of 2
    // is held to 1.
    for (Case c : {Case{FillMethod::Horizontal, 0, 0.25f, 50}, Case{FillMethod::Horizontal, 1, 0.5f, 100},
                   Case{FillMethod::Vertical, 0, 0.75f, 150}, Case{FillMethod::Radial360, 0, 0.5f, 100},
                   Case{FillMethod::Radial360, 2, 1.0f, 200}, Case{FillMethod::Horizontal, 0, 0, 0},
                   Case{FillMethod::Vertical, 0, 2.0f, 200}}) {
        std::vector<MeshVertex> v;
        mesh::AppendFilled(v, {0, 0, 20, 10}, c.method, c.origin, c.amount, true);
        EXPECT_NEAR(Area(v), c.area, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
    }
    std::vector<MeshVertex> right;
    mesh::AppendFilled(right, {0, 0, 20, 10}, FillMethod::Horizontal, 1, 0.5f, true);
    // Area alone cannot tell which side was filled; origin 1 keeps the right half.
    EXPECT_EQ(Xs(right), (std::set<float>{10, 20}));
}

TEST(SpriteMesh, RendererBoundsFollowPivotSizeAndFlip) {
    testsupport::CleanSlate();
    Sprite s = MakeSprite(200, 100, {});
    s.pivot = {0, 0};
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = &s;
    EXPECT_EQ(r->localBounds(), (Rect{0, 0, 2, 1}));
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {3, 4};
    EXPECT_EQ(r->localBounds(), (Rect{0, 0, 3, 4}));
    r->flipX = true;
    std::vector<MeshVertex> v;
    r->BuildMesh(v);
    // The flip mirrors about the pivot at x 0, so 0 to 3 becomes -3 to 0.
    EXPECT_EQ(Xs(v), (std::set<float>{-3, 0}));
    // The sprite is a local of this test, so the renderer must let go of it before it goes out of
    // scope.
    r->sprite = nullptr;
}

}  // namespace
