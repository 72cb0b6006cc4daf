#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// One unit a character (not a byte), so CJK and Latin measure alike.
float Chars(std::string_view s) {
    float n = 0;
    for (size_t i = 0; i < s.size(); i += Utf8Length(s, i)) ++n;
    return n;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndNewlines) {
    struct Case {
        std::string text;
        float width;
        Lines lines;
    };
    for (const Case& c : std::vector<Case>{
             {"pour the water", 9, {"pour the", "water"}},
             {"pour the water", 0, {"pour the water"}},
             {"把同色的水倒进瓶子", 4, {"把同色的", "水倒进瓶", "子"}},
             {"Level 12 第十二关", 9, {"Level 12", "第十二关"}},
             {"line one\nline two", 100, {"line one", "line two"}},
             {"a\n\nb", 100, {"a", "", "b"}},
             {"withdrawal", 4, {"with", "draw", "al"}},
             {"", 10, {""}},
         }) {
        EXPECT_EQ(WrapText(c.text, c.width, Chars), c.lines) << c.text << " @ " << c.width;
    }
}

TEST(TextLayout, Utf8DecodingToleratesBrokenInput) {
    std::string s = "\xE6\xB0\xB4";  // 水
    EXPECT_EQ(Utf8Length(s, 0), 3u);
    EXPECT_EQ(Utf8Decode(s, 0), U'水');
    EXPECT_TRUE(IsCjk(U'水'));
    EXPECT_FALSE(IsCjk(U'W'));
    std::string cut = "\xE6\xB0";
    EXPECT_EQ(Utf8Length(cut, 0), 1u);
    EXPECT_EQ(Utf8Decode(cut, 0), U'\xFFFD');
    // Broken bytes still wrap without looping forever.
    EXPECT_FALSE(WrapText("\xFF\xFF\xFF\xFF", 2, Chars).empty());
}

}  // namespace
