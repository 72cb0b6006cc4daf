#pragma once
// Writes RGBA pixels (top row first) as a PNG file, for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace engine::sdl
