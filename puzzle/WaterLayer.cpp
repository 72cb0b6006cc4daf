/*
 * Formats a water layer for logs; the 32-byte buffer has room for the shortest form of every
 * float.
 */
#include "puzzle/WaterLayer.h"

#include <charconv>

namespace WaterPuzzle {

std::string WaterLayer::ToString() const {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, Amount);
    return "Amount: " + std::string(buffer, result.ptr) + " Color: " + std::to_string(ColorIndex);
}

}  // namespace WaterPuzzle
