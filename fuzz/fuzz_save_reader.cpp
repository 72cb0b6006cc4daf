// The save-file reader on arbitrary bytes: as a whole file (Base64, cipher, padding, UTF-8), as
// the JSON behind the cipher, and as JSON that decrypts cleanly. Whatever is accepted must write
// back to a text that reads again and writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "record/IOHelper.h"
#include "record/RecordJson.h"

namespace {

void CheckRoundTrip(const std::string& json) {
    auto first = ReadRecordJson(json);
    if (!first) return;
    const std::string written = WriteRecordJson(*first);
    auto second = ReadRecordJson(written);
    if (!second) {
        engine::Log::Error("a written record does not read back: " + second.error + "\n" + written);
        std::abort();
    }
    if (WriteRecordJson(*second) != written) {
        engine::Log::Error("a record reads back differently:\n" + written);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (auto json = IOHelper::DecodeSaveText(bytes, &error)) CheckRoundTrip(*json);
    CheckRoundTrip(bytes);
    if (auto json = IOHelper::DecodeSaveText(IOHelper::RijndaelEncrypt(bytes, IOHelper::KEY), &error)) {
        if (*json != bytes && bytes.rfind("\xEF\xBB\xBF", 0) != 0) std::abort();  // the cipher must be lossless
        CheckRoundTrip(*json);
    }
    return 0;
}
