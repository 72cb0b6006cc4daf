// What a texture upload leaves on the GPU and reports: the premultiplied picture bottom row
// first, each smaller level of an even size the rounded two-by-two average of the one above,
// and the bounds of the texels that show in every level.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/sdl/GLTextures.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine::sdl;

namespace {

class GLTextureUpload : public gltest::GLTest {
protected:
    // One level of a texture, read back through a framebuffer (bottom row first).
    static std::vector<std::uint8_t> Level(GLuint texture, int level, int w, int h) {
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fb);
        return px;
    }
};

TEST_F(GLTextureUpload, LevelsArePremultipliedAndEvenSizesHalveByRoundedAverages) {
    // Opaque, fully transparent and translucent texels mixed, as the game's pictures have them.
    constexpr int kW = 48, kH = 20;
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(random() % 256);
        const unsigned kind = random() % 3;
        rgba[i + 3] = static_cast<std::uint8_t>(kind == 0 ? 255 : kind == 1 ? 0 : random() % 256);
    }
    const GLuint texture = UploadTexture(rgba.data(), kW, kH, false, true);
    ASSERT_NE(texture, 0u);

    std::vector<std::uint8_t> expected(rgba.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* s = &rgba[static_cast<size_t>((kH - 1 - y) * kW + x) * 4];
            std::uint8_t* d = &expected[static_cast<size_t>(y * kW + x) * 4];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * s[3] + 127) / 255);
            d[3] = s[3];
        }
    // 48x20, 24x10 and 12x5: the sizes that halve evenly.
    int w = kW, h = kH;
    for (int level = 0; level < 3; ++level) {
        ASSERT_EQ(Level(texture, level, w, h), expected) << "level " << level;
        const int nw = w / 2, nh = h / 2;
        std::vector<std::uint8_t> next(static_cast<size_t>(nw * nh * 4));
        auto up = [](int a, int b) { return (a + b + 1) >> 1; };
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int dx, int dy) { return expected[static_cast<size_t>(((2 * y + dy) * w + 2 * x + dx) * 4 + c)]; };
                    next[static_cast<size_t>((y * nw + x) * 4 + c)] =
                        static_cast<std::uint8_t>(up(up(at(0, 0), at(1, 0)), up(at(0, 1), at(1, 1))));
                }
        expected = std::move(next);
        w = nw;
        h = nh;
    }
    glDeleteTextures(1, &texture);
}

TEST_F(GLTextureUpload, BoundsHoldTheTexelsThatShow) {
    // A 16x8 picture, nothing showing but the texels listed (x, y from the top).
    struct Shown {
        int x, y;
    };
    const struct {
        const char* what;
        std::vector<Shown> texels;
        TexelBounds level0;
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 16, 8}},
        {"one texel", {{5, 2}}, {5, 5, 6, 6, 16, 8}},
        {"two corners", {{0, 7}, {15, 0}}, {0, 0, 16, 8, 16, 8}},
        {"a column and a row apart", {{3, 1}, {3, 2}, {9, 6}, {10, 6}}, {3, 1, 11, 7, 16, 8}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> rgba(16 * 8 * 4, 0);
        for (const Shown& t : c.texels) {
            std::uint8_t* p = &rgba[static_cast<size_t>(t.y * 16 + t.x) * 4];
            p[0] = p[1] = p[2] = 200;
            p[3] = 255;
        }
        std::vector<TexelBounds> levels;
        const GLuint texture = UploadTexture(rgba.data(), 16, 8, false, true, &levels);
        ASSERT_EQ(levels.size(), 5u) << c.what;  // 16x8 down to 1x1
        const TexelBounds& b = levels[0];
        EXPECT_EQ((std::vector<int>{b.x0, b.y0, b.x1, b.y1, b.w, b.h}),
                  (std::vector<int>{c.level0.x0, c.level0.y0, c.level0.x1, c.level0.y1, c.level0.w, c.level0.h}))
            << c.what;
        // A smaller level shows what its texels average over, and nothing when nothing shows.
        const TexelBounds& last = levels.back();
        EXPECT_EQ(last.x1 > last.x0, !c.texels.empty()) << c.what;
        glDeleteTextures(1, &texture);
    }
}

}  // namespace
