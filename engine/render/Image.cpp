#include "engine/render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/RegularFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

bool StbImageLoader::ReadSize(const std::string& path, int& width, int& height) {
    int comp = 0;
    if (!NotRegularFile(path).empty()) return false;  // stb would wait on a FIFO for good
    return stbi_info(path.c_str(), &width, &height, &comp) == 1;
}

std::optional<ImageData> StbImageLoader::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, bytes, error, kMaxImageFileBytes)) return std::nullopt;
    return DecodePng(bytes, error);
}

namespace {

std::uint32_t Be32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// stb believes a chunk's length and grows its buffer to it before reading: a chunk must fit in
// the bytes there are. Empty IDAT chunks (legal, never written by an encoder that matters) are
// left out, as stb hands a null buffer to memcpy for them. Not a PNG: left to stb to say.
bool CheckPngChunks(std::string_view bytes, std::string& kept, std::string& error) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != kSignature) return true;
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = Be32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 8) {
            error = "a chunk claims " + std::to_string(length) + " bytes, " + std::to_string(bytes.size() - at - 8) +
                    " follow it";
            return false;
        }
        const std::size_t next = std::min(bytes.size(), at + 12 + static_cast<std::size_t>(length));
        if (length == 0 && type == "IDAT") {
            if (kept.empty()) kept.assign(bytes.substr(0, at));
        } else if (!kept.empty()) {
            kept.append(bytes.substr(at, next - at));
        }
        at = next;
        if (type == "IEND") break;
    }
    return true;
}

}  // namespace

std::optional<ImageData> DecodePng(std::string_view bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the file is too large";
        return std::nullopt;
    }
    std::string kept;
    if (!CheckPngChunks(bytes, kept, error)) return std::nullopt;
    if (!kept.empty()) bytes = kept;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    // The size first: a small file can claim a picture of gigabytes.
    if (stbi_info_from_memory(data, size, &w, &h, &comp) == 1 && (w > kMaxImageSide || h > kMaxImageSide)) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide) +
                " that every phone's GPU takes as one texture";
        return std::nullopt;
    }
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &comp, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown decode failure";
        return std::nullopt;
    }
    ImageData out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
