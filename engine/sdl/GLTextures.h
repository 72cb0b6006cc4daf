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

// Uploads straight-alpha RGBA (top row first) as a premultiplied texture.
GLuint UploadTexture(const std::uint8_t* rgba, int width, int height, bool premultiplied, bool mipmaps);
// Textures uploaded so far: a freed texture name can come back with other pixels, so a frame
// that looks like the last one is only the same when no upload came in between.
std::uint64_t TextureUploads();

class GLTextures {
public:
    GLTextures();
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // 0 when the sprite's pixels cannot be had (the caller draws white instead).
    GLuint Get(const Sprite& sprite);
    GLuint white() const { return white_; }
    GLuint dot() const { return dot_; }
    size_t count() const { return textures_.size(); }

private:
    std::unordered_map<std::uint64_t, GLuint> textures_;
    GLuint white_ = 0, dot_ = 0;
};

}  // namespace engine::sdl
