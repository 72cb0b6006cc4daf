#include "engine/core/JsonCursor.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace engine {

const char* JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Object: return "object";
        case JsonKind::Array: return "array";
        case JsonKind::String: return "string";
        case JsonKind::Number: return "number";
        case JsonKind::Boolean: return "boolean";
        case JsonKind::Null: return "null";
    }
    return "value";
}

void JsonCursor::SyntaxError(const std::string& what) const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw JsonSyntaxError("syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

void JsonCursor::SkipSpace() {
    while (!AtEnd()) {
        char c = Current();
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++pos_;
    }
}

void JsonCursor::Expect(char c, const char* what) {
    SkipSpace();
    if (AtEnd()) SyntaxError(std::string("unexpected end of text, expected ") + what);
    if (Current() != c) SyntaxError(std::string("expected ") + what);
    ++pos_;
}

JsonKind JsonCursor::Peek() {
    SkipSpace();
    if (AtEnd()) SyntaxError("unexpected end of text, expected a value");
    switch (Current()) {
        case '{': return JsonKind::Object;
        case '[': return JsonKind::Array;
        case '"': return JsonKind::String;
        case 't':
        case 'f': return JsonKind::Boolean;
        case 'n': return JsonKind::Null;
        default: break;
    }
    char c = Current();
    if (c == '-' || (c >= '0' && c <= '9')) return JsonKind::Number;
    SyntaxError("expected a value");
}

void JsonCursor::BeginObject() {
    Expect('{', "'{'");
    first_.push_back(true);
}

void JsonCursor::BeginArray() {
    Expect('[', "'['");
    first_.push_back(true);
}

bool JsonCursor::ContinueContainer(char close) {
    SkipSpace();
    if (AtEnd()) SyntaxError(close == '}' ? "unexpected end of text in an object" : "unexpected end of text in an array");
    if (Current() == close) {
        ++pos_;
        first_.pop_back();
        return false;
    }
    if (!first_.back()) {
        if (Current() != ',') SyntaxError(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        ++pos_;
        SkipSpace();
        if (!AtEnd() && Current() == close) SyntaxError("a trailing ',' before the closing bracket");
    }
    first_.back() = false;
    return true;
}

bool JsonCursor::NextMember(std::string_view& key) {
    if (!ContinueContainer('}')) return false;
    SkipSpace();
    if (AtEnd() || Current() != '"') SyntaxError("expected a member name in double quotes");
    ++pos_;
    key = StringBody();
    Expect(':', "':' after the member name");
    return true;
}

bool JsonCursor::NextElement() {
    if (!ContinueContainer(']')) return false;
    Peek();  // a value must follow
    return true;
}

std::uint32_t JsonCursor::ReadHex4() {
    if (text_.size() - pos_ < 4) SyntaxError("a \\u escape needs four hex digits");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        char c = text_[pos_++];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else SyntaxError("a \\u escape needs four hex digits");
    }
    return v;
}

void JsonCursor::AppendUtf8(std::uint32_t code) {
    if (code < 0x80) {
        scratch_ += static_cast<char>(code);
    } else if (code < 0x800) {
        scratch_ += static_cast<char>(0xC0 | (code >> 6));
        scratch_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        scratch_ += static_cast<char>(0xE0 | (code >> 12));
        scratch_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        scratch_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        scratch_ += static_cast<char>(0xF0 | (code >> 18));
        scratch_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        scratch_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        scratch_ += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string_view JsonCursor::StringBody() {
    const std::size_t start = pos_;
    bool escaped = false;
    scratch_.clear();
    while (true) {
        if (AtEnd()) SyntaxError("unexpected end of text in a string");
        auto c = static_cast<unsigned char>(Current());
        if (c == '"') break;
        if (c < 0x20) SyntaxError("a control character inside a string");
        if (c == '\\') {
            if (!escaped) scratch_.assign(text_.substr(start, pos_ - start));
            escaped = true;
            ++pos_;
            if (AtEnd()) SyntaxError("unexpected end of text in a string");
            char e = text_[pos_++];
            switch (e) {
                case '"': scratch_ += '"'; break;
                case '\\': scratch_ += '\\'; break;
                case '/': scratch_ += '/'; break;
                case 'b': scratch_ += '\b'; break;
                case 'f': scratch_ += '\f'; break;
                case 'n': scratch_ += '\n'; break;
                case 'r': scratch_ += '\r'; break;
                case 't': scratch_ += '\t'; break;
                case 'u': {
                    std::uint32_t code = ReadHex4();
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (text_.substr(pos_, 2) != "\\u") SyntaxError("a lone surrogate in a \\u escape");
                        pos_ += 2;
                        std::uint32_t low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF) SyntaxError("a lone surrogate in a \\u escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        SyntaxError("a lone surrogate in a \\u escape");
                    }
                    AppendUtf8(code);
                    break;
                }
                default: --pos_; SyntaxError("an unknown escape in a string");
            }
            continue;
        }
        std::size_t length = 1;
        if (c >= 0x80) {
            // UTF-8: the lead byte gives the length; overlong forms and surrogates are refused.
            std::uint32_t code = 0;
            if (c >= 0xC2 && c <= 0xDF) length = 2, code = c & 0x1F;
            else if (c >= 0xE0 && c <= 0xEF) length = 3, code = c & 0x0F;
            else if (c >= 0xF0 && c <= 0xF4) length = 4, code = c & 0x07;
            else SyntaxError("invalid UTF-8 in a string");
            if (text_.size() - pos_ < length) SyntaxError("invalid UTF-8 in a string");
            for (std::size_t i = 1; i < length; ++i) {
                auto b = static_cast<unsigned char>(text_[pos_ + i]);
                if ((b & 0xC0) != 0x80) SyntaxError("invalid UTF-8 in a string");
                code = (code << 6) | (b & 0x3F);
            }
            if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
                SyntaxError("invalid UTF-8 in a string");
        }
        if (escaped) scratch_.append(text_.substr(pos_, length));
        pos_ += length;
    }
    std::string_view body = escaped ? std::string_view(scratch_) : text_.substr(start, pos_ - start);
    ++pos_;  // the closing quote
    return body;
}

std::string JsonCursor::ReadString() {
    if (Peek() != JsonKind::String) SyntaxError("expected a string");
    ++pos_;
    return std::string(StringBody());
}

bool JsonCursor::ReadBool() {
    SkipSpace();
    if (text_.substr(pos_, 4) == "true") {
        pos_ += 4;
        return true;
    }
    if (text_.substr(pos_, 5) == "false") {
        pos_ += 5;
        return false;
    }
    SyntaxError("invalid literal");
}

bool JsonCursor::ReadNull() {
    if (Peek() != JsonKind::Null) return false;
    if (text_.substr(pos_, 4) != "null") SyntaxError("invalid literal");
    pos_ += 4;
    return true;
}

std::string_view JsonCursor::SkipValue() {
    SkipSpace();
    const std::size_t start = pos_;
    std::vector<bool> objects;  // the containers opened here: true for an object
    while (true) {
        switch (Peek()) {
            case JsonKind::Object: BeginObject(), objects.push_back(true); break;
            case JsonKind::Array: BeginArray(), objects.push_back(false); break;
            case JsonKind::String: ++pos_, StringBody(); break;
            case JsonKind::Number: ReadNumber(); break;
            case JsonKind::Boolean: ReadBool(); break;
            case JsonKind::Null: ReadNull(); break;
        }
        // On to the next value, closing what ends before it.
        while (!objects.empty()) {
            std::string_view key;
            if (objects.back() ? NextMember(key) : NextElement()) break;
            objects.pop_back();
        }
        if (objects.empty()) return text_.substr(start, pos_ - start);
    }
}

JsonNumber JsonCursor::ReadNumber() {
    SkipSpace();
    const std::size_t start = pos_;
    auto digit = [&] { return !AtEnd() && Current() >= '0' && Current() <= '9'; };
    bool negative = false;
    if (!AtEnd() && Current() == '-') {
        negative = true;
        ++pos_;
    }
    if (!digit()) SyntaxError("expected a digit");
    long significant = 0;  // digits before the point, leading zeros left out
    if (Current() == '0') {
        ++pos_;
        if (digit()) SyntaxError("a number with a leading zero");
    } else {
        while (digit()) {
            ++significant;
            ++pos_;
        }
    }
    bool fraction = false, exponent = false;
    if (!AtEnd() && Current() == '.') {
        fraction = true;
        ++pos_;
        if (!digit()) SyntaxError("expected a digit after the decimal point");
        while (digit()) ++pos_;
    }
    long exp = 0;
    if (!AtEnd() && (Current() == 'e' || Current() == 'E')) {
        exponent = true;
        ++pos_;
        bool expNegative = false;
        if (!AtEnd() && (Current() == '+' || Current() == '-')) expNegative = Current() == '-', ++pos_;
        if (!digit()) SyntaxError("expected a digit in the exponent");
        while (digit()) {
            if (exp < 100000) exp = exp * 10 + (Current() - '0');
            ++pos_;
        }
        if (expNegative) exp = -exp;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    JsonNumber n;
    if (!fraction && !exponent) {
        if (negative) {
            auto r = std::from_chars(first, last, n.asInt);
            n.integer = r.ec == std::errc();
        } else {
            auto r = std::from_chars(first, last, n.asUnsigned);
            if (r.ec == std::errc()) {
                n.integer = true;
                if (n.asUnsigned > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) n.aboveInt64 = true;
                else n.asInt = static_cast<std::int64_t>(n.asUnsigned);
            }
        }
    }
    auto r = std::from_chars(first, last, n.value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small: only the first is out of range; the second is zero.
        if (significant + exp > 0) n.outOfRange = true;
        else n.value = negative ? -0.0 : 0.0;
    }
    if (n.integer && !n.aboveInt64) n.value = static_cast<double>(n.asInt);
    return n;
}

void JsonCursor::ExpectEnd() {
    SkipSpace();
    if (!AtEnd()) SyntaxError("text after the end of the document");
}

}  // namespace engine
