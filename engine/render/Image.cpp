#include "engine/render/Image.h"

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

std::optional<ImageData> DecodePng(std::string_view bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the file is too large";
        return std::nullopt;
    }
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
