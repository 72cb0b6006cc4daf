#pragma once
// Typed reads of JSON text on a pull cursor, each naming the path of a value that does not fit
// (JsonBindError), and the walk over an object's members or an array's elements.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonCursor.h"
#include "engine/core/JsonProblem.h"

namespace engine {

// What happens to a member the table does not list.
enum class UnknownKeys {
    Ignore,  // skipped unread
    Keep,    // kept as text in JsonKept, written back after the table's members
    Reject,  // refused: a misspelt name must not silently fall back to a default
};

// Members the table does not know, in file order (repeats too), kept for writing back.
using JsonKept = std::vector<std::pair<std::string, std::string>>;

// The reading side: typed reads on a cursor, each naming the path of a bad value.
class JsonIn {
public:
    explicit JsonIn(JsonCursor& cursor) : c_(cursor) {}

    [[noreturn]] static void Fail(const JsonPath& path, JsonProblem problem, std::string want, std::string found);
    [[noreturn]] static void Fail(const JsonPath& path, std::string problem) {
        Fail(path, JsonProblem::Other, {}, std::move(problem));
    }

    JsonKind Peek() { return c_.Peek(); }
    // Reads a null if one comes next.
    bool Null() { return c_.ReadNull(); }
    void Expect(const JsonPath& path, JsonKind kind, const char* want);

    // A whole number within lo..hi (outside: OutOfRange named rangeName). pointedWhole: 3.0
    // reads as 3, else any point or exponent is a fraction.
    std::int64_t Integer(const JsonPath& path, std::int64_t lo, std::int64_t hi, const char* want = "an integer",
                         const char* rangeName = "integer", bool pointedWhole = false);
    std::int32_t Int32(const JsonPath& path, const char* want = "an integer", bool pointedWhole = false) {
        return static_cast<std::int32_t>(Integer(path, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max(), want, "integer",
                                                 pointedWhole));
    }
    // Any finite number; beyond the double range is OutOfRange.
    double Double(const JsonPath& path, const char* want = "a number");
    // A number that stays finite as a float.
    float Float(const JsonPath& path, const char* want = "a number");
    bool Bool(const JsonPath& path, const char* want = "true or false");
    std::string String(const JsonPath& path, const char* want = "a string");
    // The next value skipped, its text returned.
    std::string_view Skip() { return c_.SkipValue(); }
    // The next value whole, as a tree, for data whose shape the reader does not fix. Built
    // without recursion; containers nested more than maxDepth deep are refused, and so is a
    // number beyond the double range (a syntax error, as a tree cannot hold it).
    nlohmann::json Tree(const JsonPath& path, int maxDepth);

    // Calls member(key, memberPath) for each member of the object that comes next; the key
    // stays valid during the call. A false return means the key is unknown.
    template <typename F>
    void Members(const JsonPath& path, F&& member, UnknownKeys unknown = UnknownKeys::Reject, JsonKept* kept = nullptr,
                 const char* want = "an object") {
        Expect(path, JsonKind::Object, want);
        c_.BeginObject();
        std::string_view key;
        std::string owned;
        while (c_.NextMember(key)) {
            // An escaped name lives in the cursor's buffer, which the member's strings overwrite.
            if (!c_.InText(key)) key = owned.assign(key);
            if (member(key, path.Member(key))) continue;
            if (unknown == UnknownKeys::Reject) Fail(path, JsonProblem::UnknownKey, {}, std::string(key));
            const std::string_view text = c_.SkipValue();
            if (unknown == UnknownKeys::Keep && kept) kept->emplace_back(std::string(key), std::string(text));
        }
    }

    // Calls element(elementPath) for each element of the array that comes next; returns the count.
    template <typename F>
    std::size_t Elements(const JsonPath& path, F&& element, const char* want = "an array") {
        Expect(path, JsonKind::Array, want);
        c_.BeginArray();
        std::size_t i = 0;
        while (c_.NextElement()) element(path.Element(i++));
        return i;
    }

private:
    JsonCursor& c_;
};

}  // namespace engine
