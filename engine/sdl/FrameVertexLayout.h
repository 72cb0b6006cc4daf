#pragma once
// The attributes of a FrameVertex, for the vertex array bound with its buffer.
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/sdl/RecordedFrame.h"

namespace engine::sdl {

inline void SetFrameVertexLayout() {
    const GLsizei stride = sizeof(FrameVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FrameVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FrameVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FrameVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FrameVertex, grey)));
}

}  // namespace engine::sdl
