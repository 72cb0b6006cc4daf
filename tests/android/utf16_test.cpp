// The bridge's own UTF-8 <-> UTF-16 conversion (JNI's modified UTF-8 is not used).
#include <gtest/gtest.h>

#include "engine/jni/Utf16.h"

namespace {

using engine::java::Utf16ToUtf8;
using engine::java::Utf8ToUtf16;

TEST(Utf16Test, WellFormedTextRoundTrips) {
    const std::vector<std::string> texts = {"", "plain", "提现成功", "小明😀", "𠀀𠀁", "\x7f", "\xc2\x80", "\xef\xbf\xbf",
                                            "\xf4\x8f\xbf\xbf"};
    for (const auto& text : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << text;
    EXPECT_EQ(Utf8ToUtf16("😀"), u"\xd83d\xde00");
    EXPECT_EQ(Utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    const std::vector<Case> cases = {
        {"\x80", u"\xfffd"},                      // stray continuation byte
        {"\xc0\xaf", u"\xfffd\xfffd"},            // overlong lead
        {"\xe0\x80\xaf", u"\xfffd"},              // overlong three-byte form
        {"\xed\xa0\x80", u"\xfffd"},              // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", u"\xfffd"},          // past U+10FFFF
        {"\xe8\xa7", u"\xfffd"},                  // cut off at the end
        {"\xe8" "a", u"\xfffd" "a"},              // cut off by an ASCII byte, which survives
        {"\xff\xfe", u"\xfffd\xfffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"\xd800"), "\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(u"\xdc00" "a"), "\xef\xbf\xbd" "a");
    EXPECT_EQ(Utf16ToUtf8(u"\xd83d" "x\xde00"), "\xef\xbf\xbd" "x\xef\xbf\xbd");
}

}  // namespace
