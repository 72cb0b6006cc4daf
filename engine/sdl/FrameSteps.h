#pragma once
// Describes a recorded frame to FrameDamage, step by step and piece by piece, so that it can be
// compared with the frame kept from before; and the pixels each command can touch.
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

// A piece of a command's vertices (a sprite, a particle, a mask) and the pixels it can touch.
struct PieceSpan {
    GLint first = 0;
    GLsizei count = 0;
    PixelBox box;
};
// Every command's pieces, in order: command i's are pieces[begin[i]] .. pieces[begin[i + 1]] - 1.
struct StepPieces {
    std::vector<size_t> begin;
    std::vector<PieceSpan> pieces;
};

// bounds gets one box per command of the frame; pieces, when given, their pieces.
void DescribeSteps(const RecordedFrame& frame, FrameDamage& damage, std::vector<PixelBox>& bounds, StepPieces* pieces = nullptr);

}  // namespace engine::sdl
