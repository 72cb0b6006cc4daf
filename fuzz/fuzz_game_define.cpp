// The tuning values' JSON reader (game_define.json) on arbitrary bytes: refuses with a message or
// yields values, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "flow/services/GameDefineJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto define = GameDefineFromJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!define && define.error.empty()) __builtin_trap();
    return 0;
}
