// The puzzle database loader on arbitrary bytes: it refuses with a message or yields a database
// that keeps the content rules; an accepted database writes back to a text that loads again and
// writes the same (the level tool regenerates content through that writer).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "puzzle/ContentRules.h"
#include "puzzle/PuzzleDatabaseJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = WaterPuzzle::LoadPuzzleDatabaseFromText(text);
    if (!loaded.ok()) {
        if (loaded.error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (!WaterPuzzle::ContentRules::CheckDatabase(*loaded.value).empty()) __builtin_trap();
    const std::string written = WaterPuzzle::WritePuzzleDatabaseJson(*loaded.value);
    auto again = WaterPuzzle::LoadPuzzleDatabaseFromText(written);
    if (!again.ok()) {
        std::fprintf(stderr, "an accepted database does not load back: %s\n%s\n", again.error.c_str(), written.c_str());
        __builtin_trap();
    }
    if (WaterPuzzle::WritePuzzleDatabaseJson(*again.value) != written) {
        std::fprintf(stderr, "a database loads back differently:\n%s\n", written.c_str());
        __builtin_trap();
    }
    return 0;
}
