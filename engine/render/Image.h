#pragma once
// Decoded pictures and the loader interface the sprite registry reads files through. The default
// loader uses stb_image, so headless builds know sprite sizes without a window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ImageData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, top row first
};

class IImageLoader {
public:
    virtual ~IImageLoader() = default;
    // Size without decoding the pixels; false when the file is missing or not a picture.
    virtual bool ReadSize(const std::string& path, int& width, int& height) = 0;
    // Full decode to RGBA; nothing on failure, with the reason in error.
    virtual std::optional<ImageData> Load(const std::string& path, std::string& error) = 0;
};

// OpenGL ES 3.0 guarantees 2048; 4096 is what the phones the game runs on all take. The
// pictures the game ships are at most 1280 on a side.
inline constexpr int kMaxImageSide = 4096;
inline constexpr std::size_t kMaxImageFileBytes = 64u << 20;

// A PNG in memory to RGBA; refused, with the reason in error, when it is larger than
// kMaxImageSide on a side (checked before any pixel is decoded) or cannot be decoded.
std::optional<ImageData> DecodePng(std::string_view bytes, std::string& error);

class StbImageLoader : public IImageLoader {
public:
    bool ReadSize(const std::string& path, int& width, int& height) override;
    std::optional<ImageData> Load(const std::string& path, std::string& error) override;
};

}  // namespace engine
