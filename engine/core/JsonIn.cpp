#include "engine/core/JsonIn.h"

#include <algorithm>
#include <cmath>

namespace engine {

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

}  // namespace engine
