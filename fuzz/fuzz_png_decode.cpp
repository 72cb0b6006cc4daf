// The picture decoder on arbitrary bytes: refuses with a reason or yields RGBA of the size it
// says, never above the side limit, never crashes or allocates what the header merely claims.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (image->width < 1 || image->height < 1 || image->width > engine::kMaxImageSide ||
        image->height > engine::kMaxImageSide ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        __builtin_trap();
    return 0;
}
