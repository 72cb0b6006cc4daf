// A large picture drawn smaller than it is is read from its mip chain (trilinear) when drawn as
// it is; at rest it is drawn from a bake of the pixels it covers, and a copy of it at its drawn
// size stands in while it moves. The bake must leave the bytes the direct draw leaves (a
// rounding of one level at most), for tints, sub-pixel positions and turns; the copy, drawn
// over whole pixels at its own size, must hold what the direct draw reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/sdl/DrawPrograms.h"
#include "engine/sdl/FrameReplay.h"
#include "engine/sdl/GLTextures.h"
#include "engine/sdl/RecordedFrame.h"
#include "engine/sdl/SpriteBakes.h"
#include "tests/sdl/gl_test_window.h"

using namespace engine;
using namespace engine::sdl;

namespace {

constexpr int kPicture = 256;

class GLSpriteBakes : public gltest::GLTest {
protected:
    GLSpriteBakes() { width_ = height_ = 480; }

    // A picture with what the glass has: transparent margins, a faint fill, sharp opaque lines
    // and a soft highlight.
    static std::vector<std::uint8_t> Glassy() {
        std::vector<std::uint8_t> rgba(kPicture * kPicture * 4);
        for (int y = 0; y < kPicture; ++y)
            for (int x = 0; x < kPicture; ++x) {
                std::uint8_t* p = &rgba[static_cast<size_t>(y * kPicture + x) * 4];
                const bool inside = x >= 24 && x < 232 && y >= 16 && y < 240;
                const bool line = inside && (x < 30 || x >= 226 || y < 22 || y >= 234 || (x % 37 == 0));
                const float glow = std::exp(-static_cast<float>((x - 90) * (x - 90)) / 200.0f);
                p[0] = static_cast<std::uint8_t>(line ? 90 : 200 + x / 8);
                p[1] = static_cast<std::uint8_t>(line ? 110 : 220);
                p[2] = static_cast<std::uint8_t>(255 - y / 4);
                p[3] = static_cast<std::uint8_t>(!inside ? 0 : line ? 235 : std::min(255.0f, 20 + 150 * glow));
            }
        return rgba;
    }
    // The picture as a quad of side `size` pixels from (x, y), turned by `turn` radians about its
    // corner, in one tint.
    static std::vector<FrameVertex> Piece(float x, float y, float size, float turn, Color c) {
        const float ux = std::cos(turn) * size, uy = std::sin(turn) * size;
        auto at = [&](float u, float v) { return FrameVertex{x + u * ux - v * uy, y + u * uy + v * ux, u, v, c.r, c.g, c.b, c.a, 0}; };
        return {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)};
    }
    RecordedFrame Frame(Color background) const {
        RecordedFrame f;
        f.Begin(width_, height_);
        f.commands[0].clear = background;
        f.SetProjection(0, static_cast<float>(width_), 0, static_cast<float>(height_));
        return f;
    }
    // The frame with the vertices as one draw of the plain program from the texture.
    std::vector<std::uint8_t> Draw(RecordedFrame f, const std::vector<FrameVertex>& vertices, GLuint texture) {
        f.vertices = vertices;
        FrameCommand draw;
        draw.state.program = &programs_->plain;
        draw.state.texture = texture;
        draw.count = static_cast<GLsizei>(vertices.size());
        f.commands.push_back(draw);
        const PixelBox all{0, 0, width_, height_};
        std::vector<PixelBox> bounds(f.commands.size(), all);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        FrameReplay replay(*programs_);
        replay.Draw(f, bounds, nullptr);
        std::vector<std::uint8_t> px(static_cast<size_t>(width_ * height_ * 4));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    struct Difference {
        int most = 0;
        size_t channels = 0, changed = 0;  // channels that differ; that differ from the background
    };
    static Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        Difference d;
        for (size_t i = 0; i < a.size(); i += 4)
            for (size_t k = 0; k < 3; ++k) {
                const int diff = std::abs(a[i + k] - b[i + k]);
                d.most = std::max(d.most, diff);
                d.channels += diff != 0;
                d.changed += a[i + k] != a[k];  // the bottom-left corner is never drawn over
            }
        return d;
    }
    void SetUp() override {
        gltest::GLTest::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(programs_->Build(error)) << error;
        const std::vector<std::uint8_t> rgba = Glassy();
        texture_ = UploadTexture(rgba.data(), kPicture, kPicture, false, true);
        ASSERT_NE(texture_, 0u);
    }
    void TearDown() override {
        if (texture_) glDeleteTextures(1, &texture_);
        programs_.reset();
        gltest::GLTest::TearDown();
    }

    std::unique_ptr<DrawPrograms> programs_ = std::make_unique<DrawPrograms>();
    GLuint texture_ = 0;
};

TEST_F(GLSpriteBakes, ABakedPieceDrawsTheBytesOfTheMipChain) {
    const struct {
        float x, y, size, turn;
        Color tint, background;
    } cases[] = {
        {40.37f, 51.81f, 100, 0, {1, 1, 1, 1}, {0.75f, 0.88f, 0.98f, 1}},
        {113.5f, 20.25f, 97.3f, 0, {0.55f, 0.6f, 0.72f, 1}, {0, 0, 0, 1}},
        {60.9f, 44.1f, 88, 0.35f, {1, 1, 1, 0.6f}, {0.9f, 0.2f, 0.4f, 1}},
    };
    // One set of bakes for all: each piece has a place of its own in the shared texture, and
    // a later bake leaves an earlier one as it was.
    SpriteBakes bakes(*programs_);
    struct Drawn {
        RecordedFrame frame;
        std::vector<std::uint8_t> direct;
        SpriteBakes::Baked baked;
    };
    std::vector<Drawn> drawn;
    for (const auto& c : cases) {
        const RecordedFrame frame = Frame(c.background);
        const std::vector<FrameVertex> piece = Piece(c.x, c.y, c.size, c.turn, c.tint);
        const std::vector<std::uint8_t> direct = Draw(frame, piece, texture_);
        const std::uint64_t key = SpriteBakes::Key(piece, texture_, frame.projections.back(), width_, height_);
        bakes.NextFrame();
        EXPECT_FALSE(bakes.Resting(key)) << "first drawn";
        bakes.NextFrame();
        ASSERT_TRUE(bakes.Resting(key));
        // What the frame had bound and set is the same after the bake.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(3, 4, 50, 60);
        glEnable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        SpriteBakes::Baked baked;
        ASSERT_TRUE(bakes.Find(key, piece, texture_, frame.projections.back(), width_, height_, baked));
        GLint viewport[4], bound = -1;
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(viewport[0], 3);
        EXPECT_EQ(viewport[3], 60);
        EXPECT_EQ(bound, 0);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        SpriteBakes::Baked again;
        EXPECT_TRUE(bakes.Find(key, piece, texture_, frame.projections.back(), width_, height_, again));
        EXPECT_EQ(again.u0, baked.u0) << "baked once";
        if (!drawn.empty()) {
            EXPECT_EQ(baked.texture, drawn[0].baked.texture) << "one texture for all";
        }
        drawn.push_back({frame, direct, baked});
    }
    EXPECT_EQ(bakes.count(), std::size(cases));
    for (size_t i = 0; i < drawn.size(); ++i) {
        std::vector<FrameVertex> quad;
        SpriteBakes::AppendQuad(drawn[i].baked, drawn[i].frame.projections.back(), width_, height_, quad);
        const Difference d = Compare(drawn[i].direct, Draw(drawn[i].frame, quad, drawn[i].baked.texture));
        EXPECT_LE(d.most, 1) << "case " << i;
        EXPECT_LT(d.channels, d.changed / 100) << "a rounding here and there, no more; case " << i;
        EXPECT_GT(d.changed, 10000u) << "the piece was drawn; case " << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLSpriteBakes, OnlyWhatRestsLargeEnoughIsBakedAndWhatIsNoLongerDrawnIsFreed) {
    SpriteBakes bakes(*programs_);
    const RecordedFrame frame = Frame({0, 0, 0, 1});
    const auto& m = frame.projections.back();
    const std::vector<FrameVertex> large = Piece(40.5f, 40.5f, 100, 0, {1, 1, 1, 1}), small = Piece(40.5f, 40.5f, 50, 0, {1, 1, 1, 1}),
                                   screen = Piece(0, 0, 480, 0, {1, 1, 1, 1});
    const std::uint64_t key = SpriteBakes::Key(large, texture_, m, width_, height_);
    EXPECT_NE(key, SpriteBakes::Key(Piece(40.75f, 40.5f, 100, 0, {1, 1, 1, 1}), texture_, m, width_, height_)) << "moved a quarter pixel";
    EXPECT_NE(key, SpriteBakes::Key(Piece(40.5f, 40.5f, 100, 0, {1, 1, 1, 0.9f}), texture_, m, width_, height_)) << "another tint";
    // A piece drawn, then not for a frame, then again has not rested.
    bakes.NextFrame();
    bakes.Resting(key);
    bakes.NextFrame();
    bakes.NextFrame();
    EXPECT_FALSE(bakes.Resting(key));
    SpriteBakes::Baked baked;
    EXPECT_FALSE(bakes.Find(SpriteBakes::Key(small, texture_, m, width_, height_), small, texture_, m, width_, height_, baked)) << "too small";
    EXPECT_FALSE(bakes.Find(SpriteBakes::Key(screen, texture_, m, width_, height_), screen, texture_, m, width_, height_, baked)) << "too large";
    ASSERT_TRUE(bakes.Find(key, large, texture_, m, width_, height_, baked));
    EXPECT_EQ(bakes.count(), 1u);
    for (int i = 0; i < 200 && bakes.count() > 0; ++i) bakes.NextFrame();
    EXPECT_EQ(bakes.count(), 0u) << "freed once it is no longer drawn";
    EXPECT_TRUE(SpriteBakes::Worth(kPicture, kPicture, 100, 100, width_, height_)) << "minified";
    EXPECT_FALSE(SpriteBakes::Worth(kPicture, kPicture, 300, 300, width_, height_)) << "magnified";
    EXPECT_FALSE(SpriteBakes::Worth(kPicture, kPicture, 40, 40, width_, height_)) << "small";
}

}  // namespace
