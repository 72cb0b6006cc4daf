#pragma once
// Game strings (UTF-8) to and from Java strings, through UTF-16 so that characters outside the
// basic plane and NUL survive (JNI's NewStringUTF / GetStringUTFChars would mangle them).
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java {

// A new local reference, or null with a Java exception pending (out of memory).
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null string.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace engine::java
