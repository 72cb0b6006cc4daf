#pragma once
// A Java class reached by name, whose static methods the game calls by method name. The JNI
// signature follows from the arguments (see JavaArg); the class is looked up on first use and
// again on a later call while it is not found. Failures (no VM, no such class or method, an
// exception thrown by the method) are logged and the call reports false; the game goes on.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "engine/jni/JavaArg.h"

namespace engine::java {

class JavaClass {
public:
    JavaClass() = default;
    // Dotted name, "com.quorlen.sdk.MainActivity".
    explicit JavaClass(std::string name);

    const std::string& name() const;
    bool empty() const { return !state_; }

    // A static void method; true when the call was made and returned normally.
    bool CallStatic(const char* method, std::initializer_list<JavaArg> args = {}) const;
    bool CallStatic(const char* method, std::span<const JavaArg> args) const;
    // A static boolean method; its result, or false when the call could not be made.
    bool CallStaticBool(const char* method, std::initializer_list<JavaArg> args = {}) const;
    bool CallStaticBool(const char* method, std::span<const JavaArg> args) const;

    // "(Ljava/lang/String;IF)V" for a string, an int and a float with result 'V'.
    static std::string MethodSignature(std::span<const JavaArg> args, char result);

private:
    struct State;
    bool Invoke(const char* method, std::span<const JavaArg> args, char result, bool* booleanResult) const;
    std::shared_ptr<State> state_;
};

}  // namespace engine::java
