#pragma once
// How many texels a recorded draw spreads over a screen pixel: more than one and the filter
// reads the texture's smaller levels, so only then does it need a mip chain.
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// Whether any triangle of the command draws a texture of texWidth x texHeight smaller than its
// texels (the filter's scale, the longer of a pixel's two steps in texels, above one).
bool DrawMinifies(const RecordedFrame& frame, const FrameCommand& command, int texWidth, int texHeight);

}  // namespace engine::sdl
