// A texture needs its mip chain only where a draw shows it smaller than its picture: each case
// draws a 100 x 50 texel picture as one quad over a 200 x 200 pixel screen, one world unit a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/TexelScale.h"

using namespace engine::sdl;

namespace {

struct Case {
    std::string name;
    float width, height;  // the quad on screen, in pixels
    float turn;           // radians
    bool minifies;
};

bool Draw(const Case& c) {
    RecordedFrame f;
    f.Begin(200, 200);
    f.SetProjection(0, 200, 0, 200);
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    auto at = [&](float u, float v) {
        const float x = (u - 0.5f) * c.width, y = (v - 0.5f) * c.height;
        return FrameVertex{100 + x * cs - y * sn, 100 + x * sn + y * cs, u, v, 1, 1, 1, 1, 0};
    };
    f.vertices = {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)};
    FrameCommand draw;
    draw.projection = static_cast<int>(f.projections.size()) - 1;
    draw.first = 0;
    draw.count = 6;
    return DrawMinifies(f, draw, 100, 50);
}

TEST(TexelScale, OnlyDrawsSmallerThanThePictureReadItsChain) {
    const std::vector<Case> cases = {
        {"as large as its picture", 100, 50, 0, false},
        {"larger", 250, 120, 0, false},
        {"a pixel narrower", 99, 50, 0, true},
        {"half as tall only", 100, 25, 0, true},
        {"a third of its size", 33, 17, 0, true},
        {"turned a quarter, as large", 100, 50, 1.5707964f, false},
        {"turned a little, as large", 100, 50, 0.3f, false},
        {"turned a little, smaller", 90, 45, 0.3f, true},
        {"flipped", -100, 50, 0, false},
        {"no area", 0, 50, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Draw(c), c.minifies) << c.name;
}

}  // namespace
