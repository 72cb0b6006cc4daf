// The prototype scene: the water surface of a tilted rectangle, the pour rule and the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "prototype/PrototypeScene.h"
#include "prototype/PuzzleGame.h"
#include "prototype/WaterBottle.h"
#include "tests/support/CleanSlate.h"

using WaterPuzzle1::PuzzleGame;
using WaterPuzzle1::WaterBottle;

namespace {

// Area of the w x h rectangle, tilted by theta about its centre, lying below the level y.
double AreaBelow(double w, double h, double theta, double y) {
    // The corners are listed in order around the rectangle and then rotated. The area sum at the
    // end needs neighbours in the list to be neighbours on the outline.
    std::vector<std::pair<double, double>> poly;
    for (auto [x0, y0] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        poly.push_back({x0 * std::cos(theta) - y0 * std::sin(theta), x0 * std::sin(theta) + y0 * std::cos(theta)});
    std::vector<std::pair<double, double>> clipped;
    // Walks the edges and clips the shape at the level. A corner at or below y is kept, and an
    // edge with its ends on different sides adds the point where it crosses.
    for (std::size_t i = 0; i < poly.size(); ++i) {
        auto a = poly[i], b = poly[(i + 1) % poly.size()];
        bool ina = a.second <= y, inb = b.second <= y;
        if (ina) clipped.push_back(a);
        if (ina != inb) {
            // The share of the edge up to the crossing: from -1 to 1 with the level at 0 it is
            // 0.5. The ends lie on different sides, so their heights differ and the divisor is not
            // zero.
            double t = (y - a.second) / (b.second - a.second);
            clipped.push_back({a.first + t * (b.first - a.first), y});
        }
    }
    // The shoelace sum gives twice the signed area, which explains the halving below. When nothing
    // lies under the level the list is empty, the loop does not run and the area is 0.
    double area = 0;
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        auto a = clipped[i], b = clipped[(i + 1) % clipped.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return std::fabs(area) / 2;
}

TEST(PrototypeWaterSurface, UprightSurfaceIsHalfHeightLessAmountOverWidth) {
    const float w = 0.8f, h = 2.5f;
    // Depth is measured downwards from the centre, as h / 2 - amount / w. Empty gives 1.25, the
    // bottom; half full holds 1.0 and gives 1.25 - 1.0 / 0.8 = 0; full gives -1.25, the rim.
    EXPECT_FLOAT_EQ(WaterBottle::SurfaceDepth(w, h, 0, 0), h / 2);
    EXPECT_NEAR(WaterBottle::SurfaceDepth(w, h, 0, w * h / 2), 0, 1e-6);
    EXPECT_NEAR(WaterBottle::SurfaceDepth(w, h, 0, w * h), -h / 2, 1e-6);
}

TEST(PrototypeWaterSurface, TiltedSurfaceHoldsExactlyTheAmountBelowIt) {
    const float w = 0.8f, h = 2.5f;
    // The negative angle checks that tilting to the other side holds the same amount.
    for (float deg : {10.0f, 30.0f, 55.0f, -30.0f}) {
        float theta = deg * engine::kDeg2Rad;
        float t = std::fabs(theta);
        // The area of the wedge that just fills the bottom from one side to the other. At 30
        // degrees it is 0.64 * 0.577 / 2, about 0.185. Smaller amounts form a triangle in the
        // lower corner, larger ones a band touching both long sides.
        float g = w * w * std::tan(t) / 2;
        // The bottom-corner triangle and the band where the surface crosses both long sides.
        for (float amount : {g * 0.3f, g * 0.9f, g + 0.1f, 0.5f * w * h, w * h - g - 0.05f}) {
            // Above w * h - g the surface would reach the top edge, a shape this test does not
            // cover.
            if (amount <= 0 || amount > w * h - g) continue;
            float depth = WaterBottle::SurfaceDepth(w, h, theta, amount);
            // The depth counts downwards and AreaBelow expects a height, hence the minus sign. The
            // area is worked out by clipping, independently of the formula under test.
            EXPECT_NEAR(AreaBelow(w, h, theta, -depth), amount, 2e-3) << deg << " degrees, amount " << amount;
        }
    }
}

TEST(PrototypeWaterSurface, RimTiltAndTheShaderHeights) {
    testsupport::CleanSlate();
    engine::GameObject* root = PrototypeScene::MakeBottle();
    auto* b = root->GetComponentInChildren<WaterBottle>();
    ASSERT_NE(b, nullptr);
    b->layers = {{1.0f, {1, 0, 0, 1}}};
    testsupport::StepFrames(1);
    // The size is read only after a frame has been stepped; all the expected angles below are
    // built from it.
    ASSERT_FLOAT_EQ(b->size.x, PrototypeScene::kBottleWidth);
    ASSERT_FLOAT_EQ(b->size.y, PrototypeScene::kBottleHeight);
    const float w = b->size.x, h = b->size.y;
    // The tilt at which the water reaches the rim. Up to half full, the water is then a triangle
    // of height h and base 2 * amount / h, so the tangent is h * h / (2 * amount). The amount is
    // 1, which gives the 2.
    EXPECT_NEAR(b->GetRotation(), std::atan2(h * h, 2.0f), 1e-6);  // half full or less
    b->layers = {{0.5f * w * h + 0.2f, {1, 0, 0, 1}}};
    // Above half full the empty part is the triangle, with base w and height 2 * (w * h - amount)
    // / w. Dividing that height by w gives the tangent used here.
    EXPECT_NEAR(b->GetRotation(), std::atan2(2 * (w * h - b->totalAmount()), w * w), 1e-6);
    b->layers = {{w * h, {1, 0, 0, 1}}};
    EXPECT_TRUE(b->isFull());
    // A full bottle has no empty part, so the water is at the rim without any tilt.
    EXPECT_NEAR(b->GetRotation(), 0, 1e-6);

    // Two layers: the rest of the four slots repeat the last; the shader gets heights above the
    // centre, the reverse of the depth.
    b->layers = {{0.5f, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}};
    b->UpdateMatColor();
    b->UpdateMatHeight();
    EXPECT_NEAR(b->surfaceDepths[0], h / 2 - 0.5f / w, 1e-5);
    // Depths follow the running total, not the single layer: the second surface lies above 0.5 +
    // 0.5 = 1.0 of water.
    EXPECT_NEAR(b->surfaceDepths[1], h / 2 - 1.0f / w, 1e-5);
    EXPECT_EQ(b->surfaceDepths[2], b->surfaceDepths[1]);
    EXPECT_EQ(b->surfaceDepths[3], b->surfaceDepths[1]);
    engine::Material* m = b->rend->material();
    // The fourth shader slot is index 3 here, which repeats the second layer's depth with the sign
    // turned.
    EXPECT_NEAR(m->GetFloat("_Layer4Amount"), -b->surfaceDepths[1], 1e-6);
    EXPECT_EQ(m->GetColor("_Layer3Color"), engine::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_EdgeWidth"), 0.05f);

    b->UpdateRotation();
    // GetRotation is in radians, while the pivot's angles are in degrees.
    EXPECT_NEAR(b->pivot->localEulerAngles().z, b->GetRotation() * engine::kRad2Deg, 1e-4);
}

class PrototypeTouches : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        PrototypeScene::Build();
        testsupport::StepFrames(2);
        game = engine::FindObjectOfType<PuzzleGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->bottles.size(), 7u);
    }
    // A click at the bottle's place on the screen, through the event system and the ray cast.
    void Click(WaterBottle* b) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(b->transform()->position());
        // The click is only queued. It takes effect during the frame stepped next, so checks after
        // Click see its result.
        engine::Input::QueueClick({s.x, s.y});
        testsupport::StepFrames(1);
    }
    PuzzleGame* game = nullptr;
};

TEST_F(PrototypeTouches, SceneShowsTheGeneratedArrangementInARow) {
    const auto& data = game->_database1->datas.front().bottleDatas;
    // A start far to the left of the row, so the first bottle passes the comparison too.
    float lastX = -100;
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(game->bottles[i]->layers, data[i].WaterLayers);
        float x = game->bottles[i]->originPos.x;
        EXPECT_GT(x, lastX);
        lastX = x;
    }
    EXPECT_FLOAT_EQ(game->bottles.front()->originPos.x, -3);
    EXPECT_FLOAT_EQ(game->bottles.back()->originPos.x, 3);
    EXPECT_TRUE(game->bottles[0]->isFull());
    // The filled bottles come first and the empty ones last, which the pour tests rely on when
    // they pick bottles 0 and 6.
    EXPECT_TRUE(game->bottles[6]->isEmpty());
}

TEST_F(PrototypeTouches, PourOntoAnEmptyBottleMarksBothBusyAndMovesNoWater) {
    WaterBottle* from = game->bottles[0];
    WaterBottle* to = game->bottles[6];
    // A copy, not a reference, or the later comparison would compare the layers with themselves.
    const auto before = from->layers;
    Click(from);
    EXPECT_EQ(game->selectedBottle, from);
    Click(to);
    EXPECT_EQ(game->selectedBottle, nullptr);
    EXPECT_EQ(game->targetBottle, to);
    EXPECT_TRUE(from->acting);
    ASSERT_EQ(to->filling.size(), 1u);
    EXPECT_EQ(to->filling[0], from);
    // The target gets a layer of amount 0 in the colour of the source's top layer. This fixes its
    // colour at once, before any water has arrived.
    ASSERT_EQ(to->layers.size(), 1u);
    EXPECT_FLOAT_EQ(to->layers[0].Amount, 0);
    EXPECT_EQ(to->layers[0].ColorIndex, from->top().ColorIndex);
    EXPECT_EQ(from->layers, before);

    // A bottle that has poured ignores every later touch, and so does one being poured into.
    Click(from);
    EXPECT_EQ(game->selectedBottle, nullptr);
    Click(to);
    EXPECT_EQ(game->selectedBottle, nullptr);
}

TEST_F(PrototypeTouches, RefusedPourOnlyClearsTheSelection) {
    WaterBottle* a = game->bottles[0];
    WaterBottle* b = game->bottles[1];
    ASSERT_TRUE(b->isFull());  // every filled bottle of an arrangement is full
    Click(a);
    // Both bottles are full, so the target has no room and the second touch ends the selection
    // without marking either one busy.
    Click(b);
    EXPECT_EQ(game->selectedBottle, nullptr);
    EXPECT_FALSE(a->acting);
    EXPECT_TRUE(b->filling.empty());
    // Touching the selected bottle again keeps it selected.
    Click(a);
    Click(a);
    EXPECT_EQ(game->selectedBottle, a);
}

TEST(PrototypeRule, CanMoveTable) {
    testsupport::CleanSlate();
    auto make = [](std::vector<WaterPuzzle1::WaterLayer> layers) {
        auto* b = engine::GameObject::Create("b")->AddComponent<WaterBottle>();
        // No frame is stepped, so the size is set by hand. At 1 x 2 a bottle holds 2, which makes
        // one layer of 1 half full and two layers full.
        b->size = {1, 2};
        b->layers = std::move(layers);
        return b;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    WaterBottle* empty = make({});
    WaterBottle* redHalf = make({{1, red}});
    WaterBottle* blueHalf = make({{1, blue}});
    // Layers run from bottom to top, so the colour that counts here is red.
    WaterBottle* redFull = make({{1, blue}, {1, red}});
    // An empty source has nothing to give, whatever the target is.
    EXPECT_FALSE(PuzzleGame::CanMove(*empty, *redHalf));
    EXPECT_TRUE(PuzzleGame::CanMove(*redHalf, *empty));
    EXPECT_FALSE(PuzzleGame::CanMove(*redHalf, *blueHalf));
    // The red on top matches and the target has room for 1 more. That the source is full does not
    // matter.
    EXPECT_TRUE(PuzzleGame::CanMove(*redFull, *redHalf));
    // The colours match here, so it is the lack of room alone that refuses the pour.
    EXPECT_FALSE(PuzzleGame::CanMove(*redHalf, *redFull));
}

}  // namespace
