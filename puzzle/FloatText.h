#pragma once
// Shortest decimal text that reads back as the same float ("1.5", "3", "2.97"), as log lines show
// amounts.
#include <charconv>
#include <string>

namespace WaterPuzzle {
inline std::string ShortestText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}
}  // namespace WaterPuzzle
