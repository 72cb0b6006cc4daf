// The PlayerData reply parser on arbitrary bytes: refuses or yields a record, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/ServerRecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto record = Quorlen::Tools::ParsePlayerData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record && record.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
