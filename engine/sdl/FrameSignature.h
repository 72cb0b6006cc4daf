#pragma once
// One hash of everything a recorded frame draws: equal signatures, the same pixels.
#include <cstdint>

#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

std::uint64_t FrameSignature(const RecordedFrame& frame);

// The frame's first steps that draw a background which more often than not stays the same: its
// clear and the first draw after it when that draw tests no stencil (0 when there is none).
size_t BackgroundSteps(const RecordedFrame& frame);
// A hash of everything the first `steps` commands draw, their vertices and projections included.
std::uint64_t LeadingStepsSignature(const RecordedFrame& frame, size_t steps);

}  // namespace engine::sdl
