/*
 * Compiles the stb_image implementation into the program, limited to PNG, and wraps it as the
 * default image loader. The implementation macro may be defined in only one source file, or the
 * linker finds duplicate symbols.
 */
#include "engine/render/Image.h"

#include <cstring>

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
    return stbi_info(path.c_str(), &width, &height, &comp) == 1;
}

std::optional<ImageData> StbImageLoader::Load(const std::string& path, std::string& error) {
    int w = 0, h = 0, comp = 0;
    // The 4 forces RGBA whatever the file holds; comp gets the file's own channel count and is not
    // used.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &comp, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown decode failure";
        return std::nullopt;
    }
    ImageData out;
    out.width = w;
    out.height = h;
    // Widening before multiplying keeps the byte count from overflowing int.
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    // stb_image allocated the buffer, so it must be released through its own function after the
    // copy.
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
