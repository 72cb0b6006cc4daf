#pragma once
// Reading a whole file that is meant to be small (a session, a scenario, a kept state): a file
// larger than `largest` bytes is refused before it is read.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The bytes; nothing, with a one-line reason naming the path, when the file cannot be read or
// is too large.
std::optional<std::string> ReadSmallFile(const std::string& path, std::uintmax_t largest, std::string& error);

}  // namespace engine
