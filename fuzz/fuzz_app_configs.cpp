// The configuration asset's JSON reader (app_configs.json) on arbitrary bytes: refuses with a
// message or yields the configs, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/AppConfigs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto configs = Quorlen::Tools::AppConfigs::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!configs && configs.error.empty()) __builtin_trap();
    return 0;
}
