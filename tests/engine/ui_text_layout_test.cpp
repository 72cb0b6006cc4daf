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

TEST(TextLayout, ClosingPunctuationStaysWithTheCharacterBeforeIt) {
    // At four characters a line the comma would start the second line on its own.
    EXPECT_EQ(WrapText("点击瓶子，把它拿起", 4, Chars), (Lines{"点击瓶", "子，把它", "拿起"}));
    EXPECT_EQ(WrapText("水倒进瓶子。", 5, Chars), (Lines{"水倒进瓶", "子。"}));
    EXPECT_EQ(WrapText("tap it, now", 7, Chars), (Lines{"tap it,", "now"}));
}

TEST(TextLayout, BalancedWrapEvensOutShortTexts) {
    struct Case {
        std::string text;
        float width;
        Lines lines;
    };
    for (const Case& c : std::vector<Case>{
             // The first level's hint left its last character alone on a line.
             {"点击一个瓶子，把它拿起来", 11, {"点击一个瓶子，", "把它拿起来"}},
             {"Tap a bottle to pick it up", 24, {"Tap a bottle", "to pick it up"}},
             {"one two three four five six", 26, {"one two three", "four five six"}},
             // Fits on one line, has its own breaks, or is a long paragraph: as WrapText breaks it.
             {"pour the water", 20, {"pour the water"}},
             {"line one\nline two words", 9, {"line one", "line two", "words"}},
             {"aa bb cc dd ee ff gg hh", 5, {"aa bb", "cc dd", "ee ff", "gg hh"}},
             {"x", 0, {"x"}},
             // A Chinese word is not split when a break after a comma fits the box: not 完 / 成.
             {"现在退出，本次挑战不算完成，之后可以再来挑战。", 15, {"现在退出，本次挑战不算完成，", "之后可以再来挑战。"}},
             // When none fits, the balanced break stands.
             {"把同色的水倒进瓶子里面", 6, {"把同色的水倒", "进瓶子里面"}},
         }) {
        EXPECT_EQ(WrapTextBalanced(c.text, c.width, Chars), c.lines) << c.text << " @ " << c.width;
        EXPECT_LE(WrapTextBalanced(c.text, c.width, Chars).size(), WrapText(c.text, c.width, Chars).size()) << c.text;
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
