#pragma once
// GPU textures of sprites, uploaded on first use (premultiplied, bottom row first, mipmapped)
// and kept by sprite id; plus the plain white and soft-dot textures the renderer draws with.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

namespace engine {
class Sprite;
}

namespace engine::sdl {

// The texels of one level of a texture that are not fully transparent: columns x0 <= x < x1 and
// rows y0 <= y < y1 (bottom row first), of a level w x h; empty when all of it is transparent.
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, w = 0, h = 0;
};

// Uploads straight-alpha RGBA (top row first) as a premultiplied texture; levels, when given,
// gets the bounds of what shows in each level uploaded.
GLuint UploadTexture(const std::uint8_t* rgba, int width, int height, bool premultiplied, bool mipmaps,
                     std::vector<TexelBounds>* levels = nullptr);
// Which upload a texture name holds now (0 for none): a freed name can come back with other
// pixels, so frames compare their textures by this, not by name.
std::uint64_t TextureSerial(GLuint name);

class GLTextures {
public:
    GLTextures();
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // 0 when the sprite's pixels cannot be had (the caller draws white instead).
    GLuint Get(const Sprite& sprite);
    // What shows in each level of the sprite's texture (after Get); nullptr when not known.
    const std::vector<TexelBounds>* Bounds(const Sprite& sprite) const;
    GLuint white() const { return white_; }
    GLuint dot() const { return dot_; }
    size_t count() const { return textures_.size(); }

private:
    std::unordered_map<std::uint64_t, GLuint> textures_;
    std::unordered_map<std::uint64_t, std::vector<TexelBounds>> bounds_;
    GLuint white_ = 0, dot_ = 0;
};

}  // namespace engine::sdl
