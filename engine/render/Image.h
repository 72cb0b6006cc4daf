#pragma once
// Decoded pictures and the loader interface the sprite registry reads files through. The default
// loader uses stb_image, so headless builds know sprite sizes without a window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

class StbImageLoader : public IImageLoader {
public:
    bool ReadSize(const std::string& path, int& width, int& height) override;
    std::optional<ImageData> Load(const std::string& path, std::string& error) override;
};

}  // namespace engine
