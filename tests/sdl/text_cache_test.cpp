// The text cache: a request made again gets the texture made for it, and a request that differs
// in anything that shapes its pixels gets one of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/TextCache.h"
#include "engine/ui/Font.h"
#include "tests/sdl/gl_test_window.h"

namespace {

using engine::Color;
using engine::sdl::TextRequest;

class TextCacheTest : public gltest::GLTest {};

TEST_F(TextCacheTest, EqualRequestsShareATextureAndEachDifferenceMakesItsOwn) {
    if (!std::filesystem::exists(engine::FontConfig::path())) GTEST_SKIP() << "font missing: " << engine::FontConfig::path();
    engine::sdl::TextCache cache;
    ASSERT_TRUE(cache.fontOk());
    TextRequest base;
    base.text = "Level 21";
    base.pixelSize = 40;
    base.wrapWidth = 300;
    base.maxHeight = 120;
    base.fitWidth = 280;
    const engine::sdl::TextTexture* first = cache.Get(base, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(base, 2), first);

    struct Change {
        const char* what;
        std::function<void(TextRequest&)> apply;
    };
    const std::vector<Change> changes = {
        {"text", [](TextRequest& r) { r.text = "Level 22"; }},
        {"size", [](TextRequest& r) { r.pixelSize = 40.5f; }},
        {"bold", [](TextRequest& r) { r.bold = true; }},
        {"wrap width", [](TextRequest& r) { r.wrapWidth = 301; }},
        {"fit width", [](TextRequest& r) { r.fitWidth = 279.25f; }},
        {"height", [](TextRequest& r) { r.maxHeight = 121; }},
        {"best fit", [](TextRequest& r) { r.bestFit = true; }},
        {"smallest size", [](TextRequest& r) { r.minPixelSize = 12; }},
        {"truncation", [](TextRequest& r) { r.truncate = true; }},
        {"line spacing", [](TextRequest& r) { r.lineSpacing = 1.25f; }},
        {"alignment", [](TextRequest& r) { r.hAlign = 2; }},
        {"outline", [](TextRequest& r) { r.outline = 2; }},
        {"fill under an outline", [](TextRequest& r) { r.outline = 2, r.fill = Color{1, 0.5f, 0}; }},
        {"outline colour", [](TextRequest& r) { r.outline = 2, r.outlineColor = Color{0, 0, 0, 0.5f}; }},
    };
    std::vector<const engine::sdl::TextTexture*> made{first};
    for (const Change& c : changes) {
        TextRequest r = base;
        c.apply(r);
        const engine::sdl::TextTexture* t = cache.Get(r, 3);
        ASSERT_NE(t, nullptr) << c.what;
        for (const auto* earlier : made) EXPECT_NE(t, earlier) << c.what << " shares an earlier request's texture";
        made.push_back(t);
        EXPECT_EQ(cache.Get(r, 4), t) << c.what << " asked again";
    }
    // Fill colours are baked only under an outline: without one they do not split the cache.
    TextRequest plain = base;
    plain.fill = Color{0, 1, 0};
    EXPECT_EQ(cache.Get(plain, 5), first);
    EXPECT_EQ(cache.size(), made.size());
}

}  // namespace
