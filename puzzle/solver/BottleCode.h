#pragma once
// A bottle of whole units packed into 16 bits: four 4-bit slots from the bottom up, each holding
// colour + 1 or 0 for an empty slot. Everything the search asks about a bottle is looked up in one
// table over all 65536 codes.
#include <array>
#include <cstdint>

namespace WaterPuzzle::Solver {

using BottleCode = std::uint16_t;

inline constexpr int kSlots = 4;

struct BottleInfo {
    std::uint8_t count = 0;      // units held
    std::uint8_t runs = 0;       // layers (runs of one colour)
    std::uint8_t top = 0;        // colour + 1 of the surface layer, 0 when empty
    std::uint8_t topRun = 0;     // units in the surface layer
    std::uint8_t bottom = 0;     // colour + 1 of the bottom layer, 0 when empty
    std::uint8_t bottomRun = 0;  // units in the bottom layer
    bool done = false;           // empty, or full of one colour
    bool valid = false;          // slots are filled from the bottom without gaps
};

const BottleInfo& Info(BottleCode code);

// Code of `units` units of colour slot value c (colour + 1), placed from slot `from` upward.
constexpr BottleCode Fill(unsigned c, int units, int from) {
    BottleCode code = 0;
    for (int i = 0; i < units; ++i) code = static_cast<BottleCode>(code | (c << (4 * (from + i))));
    return code;
}

// The code without its top `units` units.
constexpr BottleCode DropTop(BottleCode code, int count, int units) {
    return static_cast<BottleCode>(code & ((1u << (4 * (count - units))) - 1u));
}

// The code without its bottom `units` units; the rest sinks.
constexpr BottleCode DropBottom(BottleCode code, int units) { return static_cast<BottleCode>(code >> (4 * units)); }

}  // namespace WaterPuzzle::Solver
