#pragma once
// UTF-8 <-> UTF-16 for text crossing the Java bridge. JNI's own "UTF" functions speak modified
// UTF-8 (characters outside the basic plane as two 3-byte surrogates, NUL as two bytes), which
// is not what the game's strings hold, so the bridge converts through UTF-16 itself.
#include <string>
#include <string_view>

namespace engine::java {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, cut-off sequences) become U+FFFD each.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::java
