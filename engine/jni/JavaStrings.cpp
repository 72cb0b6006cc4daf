/*
 * Converts strings at the JNI border by explicit length, so an embedded NUL does not end them.
 */
#include "engine/jni/JavaStrings.h"

#include "engine/jni/Utf16.h"

namespace engine::java {

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = Utf8ToUtf16(utf8);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies straight into the string's own buffer, so there are no borrowed characters to
    // release.
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

}  // namespace engine::java
