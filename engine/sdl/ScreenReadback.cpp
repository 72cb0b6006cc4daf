#include "engine/sdl/ScreenReadback.h"

#include <algorithm>
#include <cstddef>

#include <GLES3/gl3.h>

namespace engine::sdl {

bool ReadScreenRows(int width, int height, int top, int rows, std::uint8_t* rgba) {
    if (top < 0 || rows <= 0 || top + rows > height) return false;
    // GL counts rows from the bottom: read the strip and turn it upside down in place.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const size_t row = static_cast<size_t>(width) * 4, size = row * static_cast<size_t>(rows);
    for (int y = 0; y < rows / 2; ++y)
        std::swap_ranges(rgba + static_cast<size_t>(y) * row, rgba + static_cast<size_t>(y + 1) * row,
                         rgba + static_cast<size_t>(rows - 1 - y) * row);
    for (size_t i = 3; i < size; i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::sdl
