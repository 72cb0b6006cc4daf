#include "engine/sdl/GLTextures.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {
std::uint64_t g_uploads = 0;
// Each texture name's upload: a name freed and made again gets a new one.
std::unordered_map<GLuint, std::uint64_t> g_serials;
}  // namespace

std::uint64_t TextureSerial(GLuint name) {
    auto it = g_serials.find(name);
    return it == g_serials.end() ? 0 : it->second;
}

namespace {
// The next smaller level of a premultiplied RGBA image, as a bilinear minification samples it
// (a plain 2x2 average for even sizes). Done here rather than with glGenerateMipmap: a software
// driver builds a shader for that blit, which costs more at start-up than the whole chain does.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& src, int w, int h, int nw, int nh) {
    // Per axis: the two texels around the sample point and the far one's weight in 1/256ths.
    struct Tap {
        size_t near, far;
        int weight;
    };
    auto axis = [](int n, int size) {
        std::vector<Tap> taps(static_cast<size_t>(n));
        for (int d = 0; d < n; ++d) {
            float c = (static_cast<float>(d) + 0.5f) * static_cast<float>(size) / static_cast<float>(n) - 0.5f;
            c = std::clamp(c, 0.0f, static_cast<float>(size - 1));
            const int a = static_cast<int>(std::floor(c));
            taps[static_cast<size_t>(d)] = {static_cast<size_t>(a), static_cast<size_t>(std::min(a + 1, size - 1)),
                                            static_cast<int>(std::lround((c - static_cast<float>(a)) * 256))};
        }
        return taps;
    };
    const std::vector<Tap> xs = axis(nw, w), ys = axis(nh, h);
    // Rows first, then columns, each rounded to 8 bits: the way the GPU's filter weighs them.
    auto lerp = [](int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; };
    std::vector<std::uint8_t> dst(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    std::uint8_t* out = dst.data();
    for (const Tap& ty : ys) {
        const std::uint8_t* r0 = src.data() + ty.near * row;
        const std::uint8_t* r1 = src.data() + ty.far * row;
        for (const Tap& tx : xs) {
            const size_t a = tx.near * 4, b = tx.far * 4;
            for (size_t c = 0; c < 4; ++c) {
                const int top = lerp(r0[a + c], r0[b + c], tx.weight);
                const int bottom = lerp(r1[a + c], r1[b + c], tx.weight);
                *out++ = static_cast<std::uint8_t>(lerp(top, bottom, ty.weight));
            }
        }
    }
    return dst;
}
TexelBounds Opaque(const std::vector<std::uint8_t>& buf, int w, int h) {
    TexelBounds b{w, h, 0, 0, w, h};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (buf[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] != 0) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x + 1);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x1 <= b.x0) b.x0 = b.y0 = b.x1 = b.y1 = 0;
    return b;
}
}  // namespace

GLuint UploadTexture(const std::uint8_t* rgba, int w, int h, bool premultiplied, bool mipmaps, std::vector<TexelBounds>* levels) {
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
    if (levels) {
        levels->clear();
        levels->push_back(Opaque(buf, w, h));
    }
    int levelCount = 1;
    if (mipmaps)
        while ((std::max(w, h) >> levelCount) > 0) ++levelCount;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    g_serials[tex] = ++g_uploads;
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for the whole chain at once: levels given one by one with glTexImage2D make the
    // driver keep the first level apart and copy it into a chain of its own when the rest come
    // (on Mesa, a 720x1280 picture held 8.4 MB instead of 4.9 until first drawn).
    glTexStorage2D(GL_TEXTURE_2D, levelCount, GL_RGBA8, w, h);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        for (int level = 1; level < levelCount; ++level) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            buf = HalfSize(buf, w, h, nw, nh);
            w = nw;
            h = nh;
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
            if (levels) levels->push_back(Opaque(buf, w, h));
        }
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
        bounds_.erase(old);
    }
    auto it = textures_.find(sprite.id);
    if (it != textures_.end()) return it->second;
    const ImageData* img = sprite.Pixels();
    GLuint tex = 0;
    if (img && img->width > 0 && img->height > 0) tex = UploadTexture(img->rgba.data(), img->width, img->height, false, true, &bounds_[sprite.id]);
    sprite.ReleasePixels();
    textures_[sprite.id] = tex;  // 0 is remembered too: a broken file is not decoded every frame
    return tex;
}

const std::vector<TexelBounds>* GLTextures::Bounds(const Sprite& sprite) const {
    auto it = bounds_.find(sprite.id);
    return it == bounds_.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace engine::sdl
