#pragma once
// One argument of a static Java call: a 32-bit int, a 32-bit float, a boolean, a string, or a
// string-to-string map that crosses as a new java.util.HashMap (an absent map as null).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine::java {

using StringMap = std::map<std::string, std::string>;

class JavaArg {
public:
    enum class Kind { Int, Float, Bool, String, Map, AbsentMap };

    // Deliberately no double or unsigned overloads: the caller says which Java type is meant.
    JavaArg(std::int32_t value) : value_(value) {}
    JavaArg(float value) : value_(value) {}
    JavaArg(bool value) : value_(value) {}
    JavaArg(std::string value) : value_(std::move(value)) {}
    JavaArg(const char* value) : value_(std::string(value)) {}
    JavaArg(StringMap value) : value_(std::move(value)) {}
    static JavaArg AbsentMap() { return JavaArg(Absent{}); }

    Kind kind() const;
    // The argument's part of a JNI method signature: I, F, Z, Ljava/lang/String; or
    // Ljava/util/HashMap;.
    const char* Signature() const;

    std::int32_t AsInt() const { return std::get<std::int32_t>(value_); }
    float AsFloat() const { return std::get<float>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    const StringMap& AsMap() const { return std::get<StringMap>(value_); }

private:
    struct Absent {};
    explicit JavaArg(Absent a) : value_(a) {}
    std::variant<std::int32_t, float, bool, std::string, StringMap, Absent> value_;
};

}  // namespace engine::java
