#pragma once
// Describes a recorded frame to FrameDamage, step by step and piece by piece, so that it can be
// compared with the frame kept from before; and the pixels each command can touch.
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// bounds gets one box per command of the frame.
void DescribeSteps(const RecordedFrame& frame, FrameDamage& damage, std::vector<PixelBox>& bounds);

}  // namespace engine::sdl
