#include "engine/core/JsonBinding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

// Spelling -----------------------------------------------------------------------------------------

std::string SpellPath(const std::vector<JsonStep>& path, JsonSpelling spelling) {
    std::string out;
    if (spelling == JsonSpelling::Quoted) {
        // Leaf first: "cash" in entry 0 of "withdrawConfig".
        for (std::size_t i = path.size(); i-- > 0;) {
            const JsonStep& s = path[i];
            if (i + 1 < path.size()) out += path[i + 1].key.empty() ? " of " : " in ";
            out += s.key.empty() ? "entry " + std::to_string(s.index) : "\"" + s.key + "\"";
        }
        return out;
    }
    for (const JsonStep& s : path) {
        if (!s.key.empty()) out += (out.empty() ? "" : ".") + s.key;
        else out += "[" + std::to_string(s.index) + "]";
    }
    return out;
}

std::string Spell(const JsonBindError& e, const JsonWording& w) {
    std::string where = SpellPath(e.path, w.spelling);
    if (w.spelling == JsonSpelling::Dotted) where = where.empty() ? w.root : w.root + (where[0] == '[' ? "" : ".") + where;
    else if (where.empty()) where = w.root;
    if (w.spelling == JsonSpelling::Colon) {
        switch (e.problem) {
            case JsonProblem::WrongKind: return where + ": expected " + e.want + ", found " + e.found;
            case JsonProblem::Fraction: return where + ": expected " + e.want + ", found a fraction";
            case JsonProblem::OutOfRange: return where + ": " + e.found + " out of range";
            case JsonProblem::UnknownKey: return where + ": unknown " + w.memberWord + " \"" + e.found + "\"";
            case JsonProblem::Other: break;
        }
        return where + ": " + e.found;
    }
    switch (e.problem) {
        case JsonProblem::WrongKind: return where + " should be " + e.want + " but is " + e.found;
        case JsonProblem::Fraction: return where + " should be " + e.want + " but is a fraction";
        case JsonProblem::OutOfRange: return where + " is out of the " + e.want + " range";
        case JsonProblem::UnknownKey: return where + " has an unknown " + w.memberWord + " \"" + e.found + "\"";
        case JsonProblem::Other: break;
    }
    return where + ": " + e.found;
}

std::string SpellSyntax(const std::string& detail, const JsonWording& w) {
    if (w.spelling == JsonSpelling::Colon) return w.root + ": the text is not valid JSON" + (w.syntaxDetail ? ": " + detail : "");
    return w.root + " is not valid JSON" + (w.syntaxDetail ? ": " + detail : "");
}

// Reading ------------------------------------------------------------------------------------------

void JsonIn::Fail(const JsonPath& path, JsonProblem problem, std::string want, std::string found) {
    JsonBindError e;
    for (const JsonPath* p = &path; p && !p->root; p = p->parent) e.path.push_back({std::string(p->key), p->index});
    std::reverse(e.path.begin(), e.path.end());
    e.problem = problem;
    e.want = std::move(want);
    e.found = std::move(found);
    throw e;
}

void JsonIn::Expect(const JsonPath& path, JsonKind kind, const char* want) {
    const JsonKind found = c_.Peek();
    if (found != kind) Fail(path, JsonProblem::WrongKind, want, JsonKindName(found));
}

std::int64_t JsonIn::Integer(const JsonPath& path, std::int64_t lo, std::int64_t hi, const char* want,
                             const char* rangeName, bool pointedWhole) {
    Expect(path, JsonKind::Number, want);
    const JsonNumber n = c_.ReadNumber();
    auto outOfRange = [&]() { Fail(path, JsonProblem::OutOfRange, rangeName, "integer"); };
    if (n.outOfRange) outOfRange();
    if (!n.integer) {
        const bool whole = std::nearbyint(n.value) == n.value;
        if (whole && pointedWhole && n.value >= static_cast<double>(lo) && n.value <= static_cast<double>(hi) &&
            std::fabs(n.value) < 9.2e18)
            return static_cast<std::int64_t>(n.value);
        // Digits alone that do not fit 64 bits are still an integer, just too large.
        if (whole && (pointedWhole || std::fabs(n.value) >= 9.2e18)) outOfRange();
        Fail(path, JsonProblem::Fraction, want, {});
    }
    if (n.aboveInt64 || n.asInt < lo || n.asInt > hi) outOfRange();
    return n.asInt;
}

double JsonIn::Double(const JsonPath& path, const char* want) {
    Expect(path, JsonKind::Number, want);
    const JsonNumber n = c_.ReadNumber();
    if (n.outOfRange) Fail(path, JsonProblem::OutOfRange, "double", "number");
    return n.value;
}

float JsonIn::Float(const JsonPath& path, const char* want) {
    const double d = Double(path, want);
    // From the midpoint between the largest float and 2^128 on, the float would be infinite.
    if (std::fabs(d) >= 0x1.ffffffp127) Fail(path, JsonProblem::OutOfRange, "float", "number");
    return static_cast<float>(d);
}

bool JsonIn::Bool(const JsonPath& path, const char* want) {
    Expect(path, JsonKind::Boolean, want);
    return c_.ReadBool();
}

std::string JsonIn::String(const JsonPath& path, const char* want) {
    Expect(path, JsonKind::String, want);
    return c_.ReadString();
}

nlohmann::json JsonIn::Tree(const JsonPath& path, int maxDepth) {
    using nlohmann::json;
    json root;
    struct Open {
        json* value;
        bool object;
    };
    std::vector<Open> open;
    std::string key;
    // Where the value just read goes; an open container stays put while its elements are added.
    auto place = [&](json v) -> json* {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        json& container = *open.back().value;
        if (open.back().object) return &(container[key] = std::move(v));  // a repeated key: the last value
        container.push_back(std::move(v));
        return &container.back();
    };
    while (true) {
        switch (const JsonKind kind = c_.Peek()) {
            case JsonKind::Object:
            case JsonKind::Array: {
                if (static_cast<int>(open.size()) >= maxDepth)
                    Fail(path, "nests values more than " + std::to_string(maxDepth) + " deep");
                const bool object = kind == JsonKind::Object;
                if (object) c_.BeginObject();
                else c_.BeginArray();
                open.push_back({place(object ? json::object() : json::array()), object});
                break;
            }
            case JsonKind::String: place(c_.ReadString()); break;
            case JsonKind::Number: {
                const JsonNumber n = c_.ReadNumber();
                if (n.outOfRange) c_.SyntaxError("a number beyond the double range");
                if (!n.integer) place(n.value);
                else if (n.aboveInt64 || n.asInt >= 0) place(n.asUnsigned);
                else place(n.asInt);
                break;
            }
            case JsonKind::Boolean: place(c_.ReadBool()); break;
            case JsonKind::Null: c_.ReadNull(), place(nullptr); break;
        }
        while (!open.empty()) {
            std::string_view name;
            if (open.back().object ? c_.NextMember(name) : c_.NextElement()) {
                if (open.back().object) key.assign(name);
                break;
            }
            open.pop_back();
        }
        if (open.empty()) return root;
    }
}

// Writing ------------------------------------------------------------------------------------------

void JsonOut::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    Open& o = open_.back();
    if (!o.first) text_ += ",";
    if (o.lines) text_ += "\n    ";
    o.first = false;
}

void JsonOut::BeginObject() {
    BeforeValue();
    text_ += "{";
    open_.push_back({true, true, layout_ == JsonLayout::Lines && open_.empty()});
}

void JsonOut::Key(std::string_view name) {
    Open& o = open_.back();
    if (!o.first) text_ += ",";
    if (o.lines) text_ += "\n  ";
    o.first = false;
    Quote(name);
    text_ += o.lines ? ": " : ":";
    afterKey_ = true;
}

void JsonOut::EndObject() {
    const Open o = open_.back();
    open_.pop_back();
    text_ += o.lines && !o.first ? "\n}" : "}";
}

void JsonOut::BeginArray(bool structured) {
    const bool lines = structured && layout_ == JsonLayout::Lines && open_.size() == 1 && open_[0].lines;
    BeforeValue();
    text_ += "[";
    open_.push_back({false, true, lines});
}

void JsonOut::EndArray() {
    const Open o = open_.back();
    open_.pop_back();
    text_ += o.lines && !o.first ? "\n  ]" : "]";
}

void JsonOut::String(std::string_view s) {
    BeforeValue();
    Quote(s);
}

void JsonOut::Quote(std::string_view s) {
    text_ += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonOut::Double(double v) { Raw(nlohmann::json(v).dump()); }

void JsonOut::Float(float v) {
    if (v == std::floor(v) && std::fabs(v) < 1e7f) return Double(static_cast<double>(v));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double d = 0;
    std::from_chars(buffer, result.ptr, d);
    Double(d);
}

void JsonOut::Raw(std::string_view json) {
    BeforeValue();
    text_ += json;
}

std::string JsonOut::Finish() {
    if (layout_ == JsonLayout::Lines) text_ += "\n";
    return std::move(text_);
}

}  // namespace engine
