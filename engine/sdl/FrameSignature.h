#pragma once
// One hash of everything a recorded frame draws: equal signatures, the same pixels.
#include <cstdint>

#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

std::uint64_t FrameSignature(const RecordedFrame& frame);

}  // namespace engine::sdl
