#include "engine/sdl/GLTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

void RegisterTexture(GLuint name) { g_serials[name] = ++g_uploads; }

namespace {
// A browser first runs WebAssembly as its quick compiler made it and moves a function to
// optimised code only between two of its calls: a loop over a whole picture in one call runs
// unoptimised to its end, several times slower (the page's first frame uploads a 720x1280
// backdrop). So the loops over a picture below do one row per call.

// Per axis of a smaller level: the two texels around the sample point and the far one's weight
// in 1/256ths.
struct Tap {
    size_t near, far;
    int weight;
};

int Lerp(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

// Byte by byte (a + b + 1) >> 1 of four bytes at once: the lerp at weight 128 of every channel.
std::uint32_t AverageBytes(std::uint32_t a, std::uint32_t b) { return (a | b) - (((a ^ b) & 0xFEFEFEFEu) >> 1); }

// An even size halved: each texel the average of two by two, rows first (each tap's weight is 128).
[[gnu::noinline]] void HalfRowEven(const std::uint8_t* r0, const std::uint8_t* r1, size_t nw, std::uint8_t* out) {
    for (size_t x = 0; x < nw; ++x) {
        std::uint32_t t[4];
        std::memcpy(t, r0 + x * 8, 8);
        std::memcpy(t + 2, r1 + x * 8, 8);
        const std::uint32_t texel = AverageBytes(AverageBytes(t[0], t[1]), AverageBytes(t[2], t[3]));
        std::memcpy(out + x * 4, &texel, 4);
    }
}

// Rows first, then columns, each rounded to 8 bits: the way the GPU's filter weighs them.
[[gnu::noinline]] void HalfRow(const std::uint8_t* r0, const std::uint8_t* r1, int weight, const std::vector<Tap>& xs, std::uint8_t* out) {
    for (const Tap& tx : xs) {
        const size_t a = tx.near * 4, b = tx.far * 4;
        for (size_t c = 0; c < 4; ++c) {
            const int top = Lerp(r0[a + c], r0[b + c], tx.weight);
            const int bottom = Lerp(r1[a + c], r1[b + c], tx.weight);
            *out++ = static_cast<std::uint8_t>(Lerp(top, bottom, weight));
        }
    }
}

// The next smaller level of a premultiplied RGBA image, as a bilinear minification samples it
// (a plain 2x2 average for even sizes). Done here rather than with glGenerateMipmap: a software
// driver builds a shader for that blit, which costs more at start-up than the whole chain does.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& src, int w, int h, int nw, int nh) {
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
    std::vector<std::uint8_t> dst(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    const size_t row = static_cast<size_t>(w) * 4, outRow = static_cast<size_t>(nw) * 4;
    std::uint8_t* out = dst.data();
    const bool even = w == 2 * nw && h == 2 * nh;
    for (const Tap& ty : ys) {
        if (even) HalfRowEven(src.data() + ty.near * row, src.data() + ty.far * row, static_cast<size_t>(nw), out);
        else HalfRow(src.data() + ty.near * row, src.data() + ty.far * row, ty.weight, xs, out);
        out += outRow;
    }
    return dst;
}

// The first and one past the last column of a row whose texel is not fully transparent; false
// when it has none.
[[gnu::noinline]] bool RowShows(const std::uint8_t* rgba, int w, int& first, int& end) {
    int x = 0;
    while (x < w && rgba[static_cast<size_t>(x) * 4 + 3] == 0) ++x;
    if (x == w) return false;
    int e = w;
    while (rgba[static_cast<size_t>(e - 1) * 4 + 3] == 0) --e;
    first = x;
    end = e;
    return true;
}

TexelBounds Opaque(const std::vector<std::uint8_t>& buf, int w, int h) {
    TexelBounds b{w, h, 0, 0, w, h};
    for (int y = 0; y < h; ++y) {
        int first = 0, end = 0;
        if (!RowShows(buf.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, w, first, end)) continue;
        b.x0 = std::min(b.x0, first), b.x1 = std::max(b.x1, end);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y + 1);
    }
    if (b.x1 <= b.x0) b.x0 = b.y0 = b.x1 = b.y1 = 0;
    return b;
}

// An opaque texel is its own premultiplied value: (c * 255 + 127) / 255 is c.
[[gnu::noinline]] void PremultiplyRow(const std::uint8_t* src, std::uint8_t* dst, int w, bool premultiplied) {
    std::memcpy(dst, src, static_cast<size_t>(w) * 4);
    if (premultiplied) return;
    for (int x = 0; x < w; ++x) {
        const unsigned a = src[x * 4 + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<std::uint8_t>((src[x * 4 + c] * a + 127) / 255);
    }
}
}  // namespace

GLuint UploadTexture(const std::uint8_t* rgba, int w, int h, bool premultiplied, bool mipmaps, std::vector<TexelBounds>* levels) {
    std::vector<std::uint8_t> buf(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        PremultiplyRow(rgba + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4,
                       buf.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, w, premultiplied);
    if (levels) {
        levels->clear();
        levels->push_back(Opaque(buf, w, h));
    }
    int levelCount = 1;
    if (mipmaps)
        while ((std::max(w, h) >> levelCount) > 0) ++levelCount;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    RegisterTexture(tex);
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
    // With its (white) mip chain: a software driver builds a shader variant for each kind of
    // texture a program samples, and the pictures' textures, with theirs, are the usual kind.
    white_ = UploadTexture(white, 2, 2, true, true);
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
