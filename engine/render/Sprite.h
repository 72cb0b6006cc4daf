#pragma once
// Sprites: a picture with its pivot, nine-slice border and pixels per unit. `Sprites::Get(name)`
// looks a file of content/sprites up by name (with or without ".png"); the pivot, border and
// pixels per unit come from content/sprites/sprite_meta.json when it lists the file. Sizes are
// read from the file header at once; the pixels are decoded only when someone asks (the
// renderer), so headless runs never decode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    bool operator==(const SpriteBorder&) const = default;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    std::string name;          // file name, e.g. "coin.png"
    int width = 0, height = 0; // pixels
    Vec2 pivot{0.5f, 0.5f};    // normalised, from the bottom-left corner
    SpriteBorder border;
    float pixelsPerUnit = 100;
    std::string path;          // file to decode; empty for sprites made from pixels in memory
    std::uint64_t id = 0;      // unique for the run: renderers key their textures by it

    // Size in world units.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // The decoded pixels (decoded once, then kept); nullptr when the file cannot be decoded.
    const ImageData* Pixels() const;
    // Frees decoded pixels of a file sprite once a renderer holds them (they can be decoded again).
    void ReleasePixels() const {
        if (!path.empty()) pixels_.reset();
    }

private:
    friend class Sprites;
    mutable std::shared_ptr<ImageData> pixels_;
    mutable bool decodeFailed_ = false;
};

class Sprites {
public:
    // nullptr (and one warning per name) when no such file exists.
    static const Sprite* Get(const std::string& name);
    // A sprite from pixels in memory (screenshots, generated textures); replaces one of that name.
    static const Sprite* Create(const std::string& name, ImageData pixels, Vec2 pivot = {0.5f, 0.5f},
                                float pixelsPerUnit = 100);
    // Folder of the sprite files; defaults to Paths::ContentPath() + "/sprites".
    static void SetDirectory(const std::string& dir);
    static std::string Directory();
    static void SetImageLoader(std::unique_ptr<IImageLoader> loader);
    // Ids of sprites replaced or forgotten since the last call, so that renderers can free
    // their textures.
    static std::vector<std::uint64_t> TakeRetiredIds();
    // Drops the decoded pixels of file sprites (decoded again when next asked); returns how many.
    static int ReleaseDecodedPixels();
    static IImageLoader& Loader();
    static void ResetForTests();
};

}  // namespace engine
