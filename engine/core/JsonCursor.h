#pragma once
// A pull reader over JSON text: the loader walks the document and reads each value straight into
// its own structures, so no tree is built and torn down. Syntax faults throw JsonSyntaxError with
// the line and column; what a value must be is the caller's business.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class JsonKind { Object, Array, String, Number, Boolean, Null };
// "object", "array", "string", "number", "boolean", "null".
const char* JsonKindName(JsonKind kind);

struct JsonNumber {
    bool integer = false;     // no fraction or exponent, and it fits 64 bits
    bool outOfRange = false;  // beyond double range
    std::int64_t asInt = 0;   // when integer and not above INT64_MAX
    bool aboveInt64 = false;  // an integer above INT64_MAX (held in asUnsigned)
    std::uint64_t asUnsigned = 0;
    double value = 0;
};

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    // The kind of the next value; a syntax error when no value starts here.
    JsonKind Peek();

    void BeginObject();
    // The next member's name (valid until the next call), or false at the closing brace.
    bool NextMember(std::string_view& key);
    void BeginArray();
    // True when another element follows, false at the closing bracket.
    bool NextElement();

    std::string ReadString();
    JsonNumber ReadNumber();
    bool ReadBool();
    // Reads a null if one comes next; false (reading nothing) for any other value.
    bool ReadNull();
    // Skips the next value, however deep, without recursion; returns its text.
    std::string_view SkipValue();
    // Only whitespace may follow the document.
    void ExpectEnd();

    // True when a view returned by NextMember points into the text itself (and so outlives
    // later reads); escaped names live in a buffer the next string overwrites.
    bool InText(std::string_view v) const {
        return v.data() >= text_.data() && v.data() + v.size() <= text_.data() + text_.size();
    }

    [[noreturn]] void SyntaxError(const std::string& what) const;

private:
    void SkipSpace();
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }
    void Expect(char c, const char* what);
    bool ContinueContainer(char close);
    // Reads a string's body after its opening quote; plain strings come back as a view of the
    // text, escaped ones through scratch_.
    std::string_view StringBody();
    void AppendUtf8(std::uint32_t code);
    std::uint32_t ReadHex4();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string scratch_;
    std::vector<bool> first_;  // per open container: no element read yet
};

}  // namespace engine
