// The world's sprites are drawn with the plain program (no grey-out) instead of the canvases'
// sprite program: over the same background it must leave the very same bytes, for every
// tint, also where the picture is fully transparent (whose straight colour is not black).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/FrameReplay.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/RecordedFrame.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;
using namespace engine::sdl;

namespace {

class GLPlainProgram : public gltest::GLTest {
protected:
    // A frame cleared to the background, then one quad over the middle of the screen, drawn
    // with the program given at a third of the picture's size (so two mip levels are read).
    std::vector<std::uint8_t> Draw(const GLProgram& program, GLuint texture, Color tint, Color background) {
        RecordedFrame f;
        f.Begin(width_, height_);
        f.commands[0].clear = background;
        f.SetProjection(0, static_cast<float>(width_), 0, static_cast<float>(height_));
        const float x0 = 20.3f, y0 = 30.7f, x1 = x0 + 64 / 3.0f, y1 = y0 + 64 / 3.0f;
        const FrameVertex bl{x0, y0, 0, 0, tint.r, tint.g, tint.b, tint.a, 0}, br{x1, y0, 1, 0, tint.r, tint.g, tint.b, tint.a, 0},
            tr{x1, y1, 1, 1, tint.r, tint.g, tint.b, tint.a, 0}, tl{x0, y1, 0, 1, tint.r, tint.g, tint.b, tint.a, 0};
        f.vertices = {bl, br, tr, bl, tr, tl};
        FrameCommand draw;
        draw.state.program = &program;
        draw.state.texture = texture;
        draw.count = 6;
        f.commands.push_back(draw);
        const PixelBox all{0, 0, width_, height_};
        std::vector<PixelBox> bounds(f.commands.size(), all);
        FrameReplay replay(*programs_);
        replay.Draw(f, bounds, nullptr);
        std::vector<std::uint8_t> px(static_cast<size_t>(width_ * height_ * 4));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // Freed before the window closes.
    std::unique_ptr<DrawPrograms> programs_ = std::make_unique<DrawPrograms>();
};

TEST_F(GLPlainProgram, DrawsTheSameBytesAsTheSpriteProgram) {
    std::string error;
    ASSERT_TRUE(programs_->Build(error)) << error;
    // Alpha from fully transparent (coloured all the same) to opaque across, colour varying down.
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &rgba[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = static_cast<std::uint8_t>(200 + y), p[1] = static_cast<std::uint8_t>(y * 4), p[2] = 90;
            p[3] = static_cast<std::uint8_t>(x < 16 ? 0 : (x - 16) * 255 / 47);
        }
    const GLuint texture = UploadTexture(rgba.data(), 64, 64, false, true);
    ASSERT_NE(texture, 0u);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const struct {
        Color tint, background;
    } cases[] = {
        {{1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}},
        {{1, 0.5f, 0.25f, 1}, {0, 0, 0, 1}},
        {{0.3f, 0.9f, 1, 0.45f}, {0.9f, 0.1f, 0.5f, 1}},
        {{1, 1, 1, 0}, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> sprite = Draw(programs_->sprite, texture, c.tint, c.background);
        const std::vector<std::uint8_t> plain = Draw(programs_->plain, texture, c.tint, c.background);
        size_t differing = 0, changed = 0;
        const std::uint8_t bg[3] = {sprite[0], sprite[1], sprite[2]};  // the bottom-left corner is never drawn over
        for (size_t i = 0; i < sprite.size(); i += 4) {
            for (size_t k = 0; k < 3; ++k) {
                differing += sprite[i + k] != plain[i + k];
                changed += sprite[i + k] != bg[k];
            }
        }
        EXPECT_EQ(differing, 0u) << "tint alpha " << c.tint.a;
        if (c.tint.a > 0) {
            EXPECT_GT(changed, 0u) << "the quad was drawn";
        }
    }
    glDeleteTextures(1, &texture);
    programs_.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
