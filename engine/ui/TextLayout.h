#pragma once
// Line breaking and placement of a text in its rectangle, independent of any font library: the
// caller supplies a width measure. Lines break at spaces, or between any two characters of
// Chinese, Japanese or Korean script (which have no spaces; their closing punctuation never
// starts a line), and at "\n". A word wider than the line is broken between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TextMeasure = std::function<float(std::string_view)>;

// maxWidth <= 0 means no wrapping (only "\n" breaks).
std::vector<std::string> WrapText(const std::string& utf8, float maxWidth, const TextMeasure& measure);
// WrapText, with a text of two or three lines (and no "\n") broken into lines of about even
// length at the narrowest width that needs no more lines.
std::vector<std::string> WrapTextBalanced(const std::string& utf8, float maxWidth, const TextMeasure& measure);

// Number of the UTF-8 sequence's bytes starting at s[i] (1 for broken input, never 0).
size_t Utf8Length(std::string_view s, size_t i);
// The code point at s[i] (U+FFFD for broken input).
char32_t Utf8Decode(std::string_view s, size_t i);
// True for characters after or before which a line may break without a space.
bool IsCjk(char32_t c);

}  // namespace engine
