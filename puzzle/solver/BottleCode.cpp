/*
 * Works out the facts of every 16-bit bottle code once, so that later questions about a bottle are
 * a single array read.
 */
#include "puzzle/solver/BottleCode.h"

#include <vector>

namespace WaterPuzzle::Solver {
namespace {

std::vector<BottleInfo> BuildTable() {
    std::vector<BottleInfo> table(1u << 16);
    for (unsigned code = 0; code < (1u << 16); ++code) {
        BottleInfo info;
        unsigned slot[kSlots];
        int count = 0;
        bool gap = false, valid = true;
        // A filled slot above an empty one makes the code invalid: 0x2011 has slots 1, 1, 0, 2
        // from the bottom. Invalid codes keep zero in the other fields.
        for (int i = 0; i < kSlots; ++i) {
            slot[i] = (code >> (4 * i)) & 0xFu;
            if (slot[i] == 0) gap = true;
            else if (gap) valid = false;
            else ++count;
        }
        info.valid = valid;
        if (valid) {
            info.count = static_cast<std::uint8_t>(count);
            if (count > 0) {
                info.bottom = static_cast<std::uint8_t>(slot[0]);
                info.top = static_cast<std::uint8_t>(slot[count - 1]);
                int runs = 1;
                // For 0x0211 the slots 1, 1, 2 give count 3, runs 2, topRun 1 and bottomRun 2.
                for (int i = 1; i < count; ++i) runs += slot[i] != slot[i - 1];
                info.runs = static_cast<std::uint8_t>(runs);
                int top = 1;
                while (top < count && slot[count - 1 - top] == slot[count - 1]) ++top;
                int bottom = 1;
                while (bottom < count && slot[bottom] == slot[0]) ++bottom;
                info.topRun = static_cast<std::uint8_t>(top);
                info.bottomRun = static_cast<std::uint8_t>(bottom);
            }
            info.done = count == 0 || (count == kSlots && info.runs == 1);
        }
        table[code] = info;
    }
    return table;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so returned references
// stay valid.
const BottleInfo& Info(BottleCode code) {
    static const std::vector<BottleInfo> table = BuildTable();
    return table[code];
}

}  // namespace WaterPuzzle::Solver
