#include "engine/sdl/GLTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {
std::uint64_t g_uploads = 0;
}

std::uint64_t TextureUploads() { return g_uploads; }

GLuint UploadTexture(const std::uint8_t* rgba, int w, int h, bool premultiplied, bool mipmaps) {
    std::vector<std::uint8_t> buf(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = rgba + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        std::uint8_t* dst = buf.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = premultiplied ? src[x * 4 + c] : static_cast<std::uint8_t>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    ++g_uploads;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return tex;
}

GLTextures::GLTextures() {
    const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    white_ = UploadTexture(white, 2, 2, true, false);
    constexpr int n = 64;
    std::vector<std::uint8_t> dot(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            std::uint8_t* p = &dot[static_cast<size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    dot_ = UploadTexture(dot.data(), n, n, false, true);
}

GLTextures::~GLTextures() {
    for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &dot_);
}

GLuint GLTextures::Get(const Sprite& sprite) {
    for (std::uint64_t old : Sprites::TakeRetiredIds()) {
        auto gone = textures_.find(old);
        if (gone == textures_.end()) continue;
        if (gone->second) glDeleteTextures(1, &gone->second);
        textures_.erase(gone);
    }
    auto it = textures_.find(sprite.id);
    if (it != textures_.end()) return it->second;
    const ImageData* img = sprite.Pixels();
    GLuint tex = 0;
    if (img && img->width > 0 && img->height > 0) tex = UploadTexture(img->rgba.data(), img->width, img->height, false, true);
    sprite.ReleasePixels();
    textures_[sprite.id] = tex;  // 0 is remembered too: a broken file is not decoded every frame
    return tex;
}

}  // namespace engine::sdl
