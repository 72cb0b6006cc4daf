/*
 * Checks the sprite store: looking up PNG files by name, reading their metadata, decoding pixels
 * and registering sprites made in memory. Each test writes its files into a fresh directory
 * through Png and Meta before its first lookup, and then compares what the store returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "tests/engine/ui_test_helpers.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

class SpriteTest : public uitest::UiTest {
protected:
    // CleanSlate supplies the directory, so it comes first. The store is reset before it is
    // pointed there, so that sprites and settings of an earlier test do not carry over.
    void SetUp() override {
        dir_ = testsupport::CleanSlate() + "/sprites";
        Sprites::ResetForTests();
        std::filesystem::create_directories(dir_);
        Sprites::SetDirectory(dir_);
    }
    // Writes an RGBA picture with every byte 255 but the red ones, at offsets 0, 4, 8 and so on,
    // which take r. The last argument of the write is the row length in bytes.
    void Png(const std::string& file, int w, int h, unsigned char r = 200) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 255);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = r;
        ASSERT_TRUE(stbi_write_png((dir_ + "/" + file).c_str(), w, h, 4, px.data(), w * 4));
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // any lookup.
    void Meta(const std::string& json) { std::ofstream(dir_ + "/sprite_meta.json") << json; }
    std::string dir_;
};

TEST_F(SpriteTest, SizeComesFromTheFileAndPivotBorderPpuFromTheMetadata) {
    Png("panel.png", 128, 64);
    Png("coin.png", 32, 32);
    Meta(R"({"panel.png": {"pivot": [0.25, 1.0], "border": [10, 11, 12, 13], "ppu": 50}})");
    const Sprite* panel = Sprites::Get("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, Sprites::Get("panel.png"));  // with or without the extension
    EXPECT_EQ(panel->width, 128);
    EXPECT_EQ(panel->height, 64);
    EXPECT_EQ(panel->pivot, (Vec2{0.25f, 1.0f}));
    EXPECT_EQ(panel->border, (SpriteBorder{10, 11, 12, 13}));
    // 128 pixels at 50 per unit: 2.56 units.
    EXPECT_FLOAT_EQ(panel->worldSize().x, 128 / 50.0f);
    const Sprite* coin = Sprites::Get("coin");
    ASSERT_NE(coin, nullptr);
    // The metadata does not mention coin, so it shows the defaults: centred pivot, no border, 100
    // pixels per unit.
    EXPECT_EQ(coin->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(coin->border.empty());
    EXPECT_FLOAT_EQ(coin->pixelsPerUnit, 100);
    EXPECT_NE(coin->id, panel->id);
}

TEST_F(SpriteTest, PixelsAreDecodedOnDemand) {
    Png("red.png", 4, 2, 250);
    const Sprite* s = Sprites::Get("red");
    ASSERT_NE(s, nullptr);
    const ImageData* img = s->Pixels();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 4);
    EXPECT_EQ(img->rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(img->rgba[0], 250);
}

TEST_F(SpriteTest, MissingFileIsNullWithOneWarningAndBrokenMetadataKeepsDefaults) {
    Png("a.png", 8, 8);
    Meta("{ not json");
    int warnings = 0, errors = 0;
    int h = Log::Subscribe([&](LogLevel l, const std::string&) {
        if (l == LogLevel::Warning) ++warnings;
        if (l == LogLevel::Error) ++errors;
    });
    EXPECT_EQ(Sprites::Get("nope"), nullptr);
    EXPECT_EQ(Sprites::Get("nope"), nullptr);
    EXPECT_EQ(Sprites::Get(""), nullptr);
    const Sprite* a = Sprites::Get("a");
    // The callback holds references to this test's counters and must be gone before they are.
    Log::Unsubscribe(h);
    EXPECT_EQ(warnings, 1);
    // The one error comes from the metadata that does not parse; a is still found, with the
    // default pivot.
    EXPECT_EQ(errors, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pivot, (Vec2{0.5f, 0.5f}));
}

TEST_F(SpriteTest, NotAPictureCountsAsMissing) {
    std::ofstream(dir_ + "/fake.png") << "hello";
    EXPECT_EQ(Sprites::Get("fake"), nullptr);
}

TEST_F(SpriteTest, CreatedSpritesCarryTheirPixels) {
    ImageData img;
    img.width = 2;
    img.height = 3;
    // 2 x 3 pixels of 4 bytes each make 24.
    img.rgba.assign(24, 7);
    const Sprite* s = Sprites::Create("shot", img, {0.5f, 0.5f}, 100);
    EXPECT_EQ(Sprites::Get("shot.png"), nullptr);  // in-memory names are exact
    ASSERT_NE(s->Pixels(), nullptr);
    EXPECT_EQ(s->Pixels()->rgba[5], 7);
    EXPECT_EQ(s->height, 3);
}

}  // namespace
