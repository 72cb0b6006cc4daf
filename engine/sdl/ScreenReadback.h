#pragma once
// Reading the screen's pixels back, a strip of rows at a time.
#include <cstdint>

namespace engine::sdl {

// Rows top .. top + rows - 1 (counted from the top) of a width x height screen, RGBA with
// opaque alpha, top row first; false when the rows are outside it or GL reports an error.
bool ReadScreenRows(int width, int height, int top, int rows, std::uint8_t* rgba);

}  // namespace engine::sdl
