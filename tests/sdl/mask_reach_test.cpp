// A mask is drawn only where the draws that test its set can be: each case is a frame's command
// list with the bounds of its commands, and what each mask may be cut to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/MaskReach.h"

using engine::PixelBox;
using namespace engine::sdl;

namespace {

struct Step {
    FrameCommand::Kind kind;
    Stencil stencil;
    PixelBox bounds;
};

FrameCommand::Kind Clear() { return FrameCommand::Kind::Clear; }

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<PixelBox> reach;  // per step
};

TEST(MaskReach, MasksAreCutToTheirSetsReaders) {
    using K = FrameCommand::Kind;
    const PixelBox none{}, mask{0, 0, 100, 100}, small{10, 10, 20, 20}, other{50, 60, 70, 80}, outside{200, 200, 220, 220};
    const std::vector<Case> cases = {
        {"one reader inside the mask",
         {{Clear(), Stencil::Off, {0, 0, 300, 300}}, {K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask},
          {K::Draw, Stencil::Inside, small}},
         {none, none, small, none}},
        {"two readers: their union; an unmasked draw between them adds nothing",
         {{K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask}, {K::Draw, Stencil::Inside, small},
          {K::Draw, Stencil::Off, {0, 0, 300, 300}}, {K::Draw, Stencil::Outside, other}},
         {none, PixelBox{10, 10, 70, 80}, none, none, none}},
        {"each set has its own readers",
         {{K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask}, {K::DrawMask, Stencil::Off, {40, 40, 90, 90}},
          {K::Draw, Stencil::Inside, small}, {K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask},
          {K::Draw, Stencil::Inside, other}},
         {none, small, none, none, none, other, none}},
        {"a reader outside the mask, or none before the next clear: nothing to draw",
         {{K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask}, {K::Draw, Stencil::Outside, outside},
          {K::ClearStencil, Stencil::Off, none}, {K::DrawMask, Stencil::Off, mask}, {Clear(), Stencil::Off, {0, 0, 300, 300}},
          {K::Draw, Stencil::Inside, small}},
         {none, none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        RecordedFrame frame;
        std::vector<PixelBox> bounds;
        for (const Step& s : c.steps) {
            FrameCommand command;
            command.kind = s.kind;
            command.state.stencil = s.stencil;
            frame.commands.push_back(command);
            bounds.push_back(s.bounds);
        }
        const std::vector<PixelBox> reach = MaskReach(frame, bounds);
        ASSERT_EQ(reach.size(), c.reach.size()) << c.name;
        for (size_t i = 0; i < reach.size(); ++i) {
            // An empty box of any corners is no box.
            if (c.reach[i].empty()) EXPECT_TRUE(reach[i].empty()) << c.name << ", step " << i;
            else EXPECT_EQ(reach[i], c.reach[i]) << c.name << ", step " << i;
        }
    }
}

}  // namespace
