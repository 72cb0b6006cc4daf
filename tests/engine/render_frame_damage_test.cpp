// What a frame changes against the kept one: the boxes must hold every changed pixel and leave
// the unchanged parts of the screen out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/FrameDamage.h"

using engine::FrameDamage;
using engine::PixelBox;

namespace {

constexpr int kW = 400, kH = 800;
const PixelBox kScreen{0, 0, kW, kH};

// A piece's vertices: its look and where it is.
std::uint64_t Hash(std::uint64_t look, const PixelBox& b) {
    return look * 1000003u + static_cast<std::uint64_t>(b.x0) * 7919u + static_cast<std::uint64_t>(b.y0) * 104729u +
           static_cast<std::uint64_t>(b.x1) * 31u + static_cast<std::uint64_t>(b.y1);
}

// A frame like the game's: a clear, a background, a batch of bottles (a piece each), a mask set
// and a user interface button.
struct Scene {
    std::vector<PixelBox> bottles{{10, 100, 60, 300}, {110, 100, 160, 300}, {210, 100, 260, 300}};
    std::vector<std::uint64_t> bottleLook{1, 2, 3};
    bool toast = false;
    std::uint64_t buttonState = 7;
    PixelBox mask{110, 120, 160, 200};

    void Describe(FrameDamage& d) const {
        d.Begin(kW, kH);
        d.AddStep(1, 0, kScreen);  // clear
        d.AddStep(2, 10, kScreen);  // background
        d.AddPiece(100, kScreen);
        PixelBox all;
        for (const PixelBox& b : bottles) all = all.Union(b);
        d.AddStep(3, 20, all);
        for (size_t i = 0; i < bottles.size(); ++i) d.AddPiece(Hash(bottleLook[i], bottles[i]), bottles[i]);
        d.AddStep(4, 0, {});  // a new mask set: draws nothing itself
        d.AddStep(5, 30, mask);
        d.AddPiece(Hash(200, mask), mask);
        if (toast) {
            d.AddStep(6, 40, {100, 500, 300, 560});
            d.AddPiece(300, {100, 500, 300, 560});
        }
        d.AddStep(7, buttonState, {20, 700, 80, 760});
        d.AddPiece(400, {20, 700, 80, 760});
    }
};

bool Covers(const std::vector<PixelBox>& boxes, const PixelBox& r) {
    // Every pixel of r lies in some box (checked on a coarse grid and at the corners).
    for (int y = r.y0; y < r.y1; y += std::max(1, (r.y1 - r.y0) / 8))
        for (int x = r.x0; x < r.x1; x += std::max(1, (r.x1 - r.x0) / 8)) {
            bool in = false;
            for (const PixelBox& b : boxes) in = in || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
            if (!in) return false;
        }
    return true;
}

bool Touches(const std::vector<PixelBox>& boxes, const PixelBox& r) {
    for (const PixelBox& b : boxes)
        if (!b.Intersect(r).empty()) return true;
    return false;
}

// Describes `before`, keeps it, describes `after` and compares.
bool Damage(const Scene& before, const Scene& after, std::vector<PixelBox>& boxes, int maxBoxes = 8) {
    FrameDamage d;
    before.Describe(d);
    d.Keep();
    after.Describe(d);
    return d.Compare(boxes, maxBoxes);
}

TEST(FrameDamage, WhatChangedIsCoveredAndWhatDidNotIsLeftOut) {
    struct Case {
        const char* what;
        void (*change)(Scene&);
        std::vector<PixelBox> covered;   // must be inside the boxes
        std::vector<PixelBox> untouched;  // must be outside them
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}, {}, {kScreen}},
        {"a bottle moves",
         [](Scene& s) { s.bottles[1] = {110, 140, 160, 340}; },
         {{110, 100, 160, 300}, {110, 140, 160, 340}},
         {{10, 100, 60, 300}, {210, 100, 260, 300}, {20, 700, 80, 760}}},
        {"a bottle looks different in place",
         [](Scene& s) { s.bottleLook[2] = 9; },
         {{210, 100, 260, 300}},
         {{10, 100, 60, 300}, {110, 100, 160, 300}}},
        {"the button's state changes", [](Scene& s) { s.buttonState = 8; }, {{20, 700, 80, 760}}, {{10, 100, 260, 300}}},
        {"a toast comes in the middle of the frame",
         [](Scene& s) { s.toast = true; },
         {{100, 500, 300, 560}},
         {{10, 100, 260, 300}, {20, 700, 80, 760}}},
        {"a bottle goes and another comes",
         [](Scene& s) {  // the last one out, a new one first
             s.bottles[2] = s.bottles[1];
             s.bottles[1] = s.bottles[0];
             s.bottles[0] = {300, 400, 350, 600};
             s.bottleLook = {5, 1, 2};
         },
         {{300, 400, 350, 600}, {210, 100, 260, 300}},
         {{20, 700, 80, 760}}},
        {"the mask moves", [](Scene& s) { s.mask = {110, 150, 160, 230}; }, {{110, 120, 160, 230}}, {{10, 100, 60, 300}}},
    };
    for (const Case& c : cases) {
        Scene before, after;
        c.change(after);
        std::vector<PixelBox> boxes;
        ASSERT_TRUE(Damage(before, after, boxes)) << c.what;
        for (const PixelBox& r : c.covered) EXPECT_TRUE(Covers(boxes, r)) << c.what;
        for (const PixelBox& r : c.untouched) EXPECT_FALSE(Touches(boxes, r)) << c.what;
        EXPECT_LE(boxes.size(), 8u) << c.what;
    }
    // A toast that goes is the same change the other way round.
    Scene with, without;
    with.toast = true;
    std::vector<PixelBox> boxes;
    ASSERT_TRUE(Damage(with, without, boxes));
    EXPECT_TRUE(Covers(boxes, {100, 500, 300, 560}));
    EXPECT_FALSE(Touches(boxes, {10, 100, 260, 300}));
}

TEST(FrameDamage, TheWholeFrameWhenNothingIsKeptTheSizeChangedOrMostOfItChanged) {
    Scene s;
    FrameDamage d;
    std::vector<PixelBox> boxes;
    s.Describe(d);
    EXPECT_FALSE(d.Compare(boxes, 8)) << "nothing kept yet";
    d.Keep();
    s.Describe(d);
    EXPECT_TRUE(d.Compare(boxes, 8));
    EXPECT_TRUE(boxes.empty());

    d.Begin(kW, kH + 1);  // another size
    d.AddStep(1, 0, kScreen);
    EXPECT_FALSE(d.Compare(boxes, 8));

    s.Describe(d);  // kept; then the background's state changes: all of the screen
    d.Keep();
    d.Begin(kW, kH);
    d.AddStep(1, 0, kScreen);
    d.AddStep(2, 11, kScreen);
    d.AddPiece(100, kScreen);
    EXPECT_FALSE(d.Compare(boxes, 8));

    s.Describe(d);
    d.Forget();
    EXPECT_FALSE(d.Compare(boxes, 8)) << "forgotten";
}

TEST(FrameDamage, MergeKeepsEveryPixelWithinTheBoxCount) {
    // Ten narrow columns apart from each other, two overlapping pairs, one box inside another.
    std::vector<PixelBox> in;
    for (int i = 0; i < 10; ++i) in.push_back({i * 40, 100, i * 40 + 20, 400});
    in.push_back({5, 390, 30, 450});   // overlaps the first column
    in.push_back({85, 50, 95, 120});   // overlaps the third
    in.push_back({42, 200, 50, 210});  // inside the second
    for (int most : {1, 3, 8, 20}) {
        std::vector<PixelBox> out = FrameDamage::Merge(in, most);
        EXPECT_LE(static_cast<int>(out.size()), most) << most;
        for (const PixelBox& r : in) EXPECT_TRUE(Covers(out, r)) << most;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) EXPECT_TRUE(out[i].Intersect(out[j]).empty()) << most;
    }
    // With room for all, the gaps between the columns stay out.
    std::vector<PixelBox> out = FrameDamage::Merge(in, 20);
    EXPECT_EQ(out.size(), 10u);
    EXPECT_FALSE(Touches(out, {61, 100, 79, 400}));
}

}  // namespace
