#include "engine/sdl/MaskReach.h"

namespace engine::sdl {

std::vector<PixelBox> MaskReach(const RecordedFrame& f, const std::vector<PixelBox>& bounds) {
    std::vector<PixelBox> reach(f.commands.size());
    using Kind = FrameCommand::Kind;
    // A set is the masks after a stencil clear; its readers are the stencil-tested draws up to
    // the next clear of either kind.
    size_t i = 0;
    while (i < f.commands.size()) {
        if (f.commands[i].kind != Kind::ClearStencil) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        PixelBox readers;
        for (; end < f.commands.size(); ++end) {
            const FrameCommand& c = f.commands[end];
            if (c.kind == Kind::Clear || c.kind == Kind::ClearStencil) break;
            if (c.kind == Kind::Draw && c.state.stencil != Stencil::Off) readers = readers.Union(bounds[end]);
        }
        for (size_t m = i + 1; m < end; ++m)
            if (f.commands[m].kind == Kind::DrawMask) reach[m] = bounds[m].Intersect(readers);
        i = end;
    }
    return reach;
}

}  // namespace engine::sdl
