#pragma once
// Where each stencil mask of a recorded frame matters: the pixels the draws that test its set
// can touch. Outside them nothing reads what the mask writes, so its draw can be cut to them.
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// One box per command (bounds: DescribeSteps'): for a mask, its bounds within the union of its
// set's readers; empty for every other command.
std::vector<PixelBox> MaskReach(const RecordedFrame& frame, const std::vector<PixelBox>& bounds);

}  // namespace engine::sdl
