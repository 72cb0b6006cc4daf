#pragma once
// Writing JSON text value by value, with the commas and the layout handled here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The writing side: JSON text with commas and layout handled here.
enum class JsonLayout {
    Compact,  // one line, no spaces
    Lines,    // the top object's members one a line; their arrays of containers one element a line
};

class JsonOut {
public:
    explicit JsonOut(JsonLayout layout = JsonLayout::Compact) : layout_(layout) {}

    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    // structured: the elements are objects or arrays (the Lines layout puts them one a line).
    void BeginArray(bool structured = false);
    void EndArray();
    void Int(std::int64_t v) { Raw(std::to_string(v)); }
    void Bool(bool v) { Raw(v ? "true" : "false"); }
    void Null() { Raw("null"); }
    // Invalid UTF-8 must not stop a write; it goes as U+FFFD.
    void String(std::string_view s);
    // A double in its shortest round-trip form, ".0" when whole.
    void Double(double v);
    // A float in its own shortest form (0.9f as 0.9, not 0.899999976).
    void Float(float v);
    // A value already in JSON form.
    void Raw(std::string_view json);
    // The text; a Lines document ends with a newline.
    std::string Finish();

private:
    struct Open {
        bool object;
        bool first = true;
        bool lines = false;  // one element a line
    };
    void BeforeValue();
    void Quote(std::string_view s);
    JsonLayout layout_;
    std::string text_;
    std::vector<Open> open_;
    bool afterKey_ = false;
};

}  // namespace engine
