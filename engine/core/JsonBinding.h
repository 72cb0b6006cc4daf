#pragma once
// Binding structs to JSON text: one table of fields per struct, used both to read the struct and
// to write it, read in one pass over the text with a pull cursor (no tree), so loading takes time
// linear in the text whatever it holds. A value that does not fit stops the read with the path
// of the value ("levels[3].bottles[2]") and what it should have been; each loader chooses how
// that is spelt and what happens to keys its table does not know.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonCursor.h"
#include "engine/core/Loaded.h"

namespace engine {

// Where a value sits: a chain on the stack, spelt out only when something is wrong.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;   // a member, or
    std::size_t index = 0;  // an element when key is empty
    bool root = true;

    JsonPath Member(std::string_view name) const { return {this, name, 0, false}; }
    JsonPath Element(std::size_t i) const { return {this, {}, i, false}; }
};

// One step of a path, owned, for the error that outlives the read.
struct JsonStep {
    std::string key;  // empty for an element
    std::size_t index = 0;
};

enum class JsonProblem {
    WrongKind,   // want: what it should be; found: the JSON kind it is
    Fraction,    // a whole number was wanted (want) and the value has a fraction
    OutOfRange,  // want: the range's name ("integer", "number")
    UnknownKey,  // found: the key, at the path of its object
    Other,       // found: the whole problem, in words
};

// Thrown by the reads; a loader's spelling turns it into its message.
struct JsonBindError {
    std::vector<JsonStep> path;
    JsonProblem problem = JsonProblem::Other;
    std::string want;
    std::string found;
};

// How a loader names the problems: after the whole text's name (root), and with the word it
// uses for a member.
enum class JsonSpelling {
    Colon,   // LevelData[3].steps: expected an integer, found string
    Dotted,  // GameDefine.pipeOffset should be a number but is string
    Quoted,  // "cash" in entry 0 of "withdrawConfig" should be a number but is boolean
};

// What happens to a member the table does not list.
enum class UnknownKeys {
    Ignore,  // skipped unread
    Keep,    // kept as text in JsonKept, written back after the table's members
    Reject,  // refused: a misspelt name must not silently fall back to a default
};

struct JsonWording {
    std::string root;              // the whole text: "puzzle database", "GameDefine", "the record"
    JsonSpelling spelling = JsonSpelling::Colon;
    const char* memberWord = "member";  // "unknown member" or "unknown key"
    bool syntaxDetail = true;      // add the line, column and fault of a syntax error
};

std::string SpellPath(const std::vector<JsonStep>& path, JsonSpelling spelling);
std::string Spell(const JsonBindError& error, const JsonWording& wording);
std::string SpellSyntax(const std::string& detail, const JsonWording& wording);

// Members the table does not know, in file order, kept for writing back.
using JsonKept = std::vector<std::pair<std::string, std::string>>;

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

    JsonCursor& cursor() { return c_; }

private:
    JsonCursor& c_;
};

// One field of a struct: its name, how to read it into the struct and how to write it.
template <typename T, typename Source = const T>
struct JsonField {
    const char* name;
    std::function<void(T&, JsonIn&, const JsonPath&)> read;
    std::function<void(Source&, JsonOut&)> write;
};

template <typename T, typename Source = const T>
using JsonFields = std::vector<JsonField<T, Source>>;

// The field of that name, exactly, else (when asked) ignoring ASCII case; or nullptr.
template <typename T, typename S>
const JsonField<T, S>* FindJsonField(const JsonFields<T, S>& fields, std::string_view name, bool ignoringCase = false) {
    for (const auto& f : fields)
        if (name == f.name) return &f;
    if (ignoringCase) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        for (const auto& f : fields) {
            const std::string_view n = f.name;
            bool same = n.size() == name.size();
            for (std::size_t i = 0; same && i < n.size(); ++i) same = lower(n[i]) == lower(name[i]);
            if (same) return &f;
        }
    }
    return nullptr;
}

// Reads the object that comes next into value through its fields. A missing member leaves the
// value's own default; a repeated one is read again (the last wins).
template <typename T, typename S>
void ReadJsonFields(JsonIn& in, const JsonPath& path, T& value, const JsonFields<T, S>& fields,
                    UnknownKeys unknown = UnknownKeys::Reject, JsonKept* kept = nullptr) {
    in.Members(
        path,
        [&](std::string_view key, const JsonPath& p) {
            const auto* f = FindJsonField(fields, key);
            if (!f) return false;
            f->read(value, in, p);
            return true;
        },
        unknown, kept);
}

// Writes value as an object of its fields in table order, then what was kept.
template <typename T, typename S>
void WriteJsonFields(JsonOut& out, std::type_identity_t<S>& value, const JsonFields<T, S>& fields, const JsonKept* kept = nullptr) {
    out.BeginObject();
    for (const auto& f : fields) {
        if (!f.write) continue;  // read only
        out.Key(f.name);
        f.write(value, out);
    }
    if (kept)
        for (const auto& [key, text] : *kept) {
            out.Key(key);
            out.Raw(text);
        }
    out.EndObject();
}

// Runs read over the whole text: the document must be one value and nothing after it. A text
// that is not JSON is reported as that, even where a value before the fault was also wrong.
template <typename T>
Loaded<T> LoadJson(std::string_view text, const JsonWording& wording, const std::function<T(JsonIn&, const JsonPath&)>& read) {
    std::string error;
    try {
        JsonCursor cursor(text);
        JsonIn in(cursor);
        const JsonPath root;
        T value = read(in, root);
        cursor.ExpectEnd();
        return Loaded<T>::Ok(std::move(value));
    } catch (const JsonSyntaxError& e) {
        return Loaded<T>::Fail(SpellSyntax(e.what(), wording));
    } catch (const JsonBindError& e) {
        error = Spell(e, wording);
    }
    try {
        JsonCursor check(text);
        check.SkipValue();
        check.ExpectEnd();
    } catch (const JsonSyntaxError& e) {
        return Loaded<T>::Fail(SpellSyntax(e.what(), wording));
    }
    return Loaded<T>::Fail(std::move(error));
}

// A struct read through its table from the whole text.
template <typename T>
Loaded<T> LoadJsonFields(std::string_view text, const JsonWording& wording, const JsonFields<T>& fields,
                         UnknownKeys unknown = UnknownKeys::Reject, T initial = T{}) {
    return LoadJson<T>(text, wording, [&](JsonIn& in, const JsonPath& root) {
        T value = initial;
        ReadJsonFields(in, root, value, fields, unknown);
        return value;
    });
}

// Codecs: how one kind of value is read and written. A codec has
//   V Read(JsonIn&, const JsonPath&) const;  void Write(JsonOut&, const V&) const;
//   static constexpr bool kStructured;  // its values are objects or arrays
struct JsonInt32Codec {
    static constexpr bool kStructured = false;
    const char* want = "an integer";
    bool pointedWhole = false;
    std::int32_t Read(JsonIn& in, const JsonPath& p) const { return in.Int32(p, want, pointedWhole); }
    void Write(JsonOut& out, std::int32_t v) const { out.Int(v); }
};

struct JsonFloatCodec {
    static constexpr bool kStructured = false;
    float Read(JsonIn& in, const JsonPath& p) const { return in.Float(p); }
    void Write(JsonOut& out, float v) const { out.Float(v); }
};

struct JsonBoolCodec {
    static constexpr bool kStructured = false;
    bool Read(JsonIn& in, const JsonPath& p) const { return in.Bool(p); }
    void Write(JsonOut& out, bool v) const { out.Bool(v); }
};

struct JsonStringCodec {
    static constexpr bool kStructured = false;
    std::string Read(JsonIn& in, const JsonPath& p) const { return in.String(p); }
    void Write(JsonOut& out, const std::string& v) const { out.String(v); }
};

// A list of values of one codec.
template <typename Codec>
struct JsonListCodec {
    static constexpr bool kStructured = true;
    Codec element{};
    using Element = decltype(element.Read(std::declval<JsonIn&>(), std::declval<const JsonPath&>()));

    std::vector<Element> Read(JsonIn& in, const JsonPath& p) const {
        std::vector<Element> out;
        in.Elements(p, [&](const JsonPath& ep) { out.push_back(element.Read(in, ep)); });
        return out;
    }
    void Write(JsonOut& out, const std::vector<Element>& list) const {
        out.BeginArray(Codec::kStructured);
        for (const Element& e : list) element.Write(out, e);
        out.EndArray();
    }
};

// A struct as an object of its fields.
template <typename T>
struct JsonObjectCodec {
    static constexpr bool kStructured = true;
    const JsonFields<T>* fields;
    UnknownKeys unknown = UnknownKeys::Reject;

    T Read(JsonIn& in, const JsonPath& p) const {
        T value{};
        ReadJsonFields(in, p, value, *fields, unknown);
        return value;
    }
    void Write(JsonOut& out, const T& value) const { WriteJsonFields(out, value, *fields); }
};

template <typename Codec>
JsonListCodec<Codec> JsonListOf(Codec element) {
    return {element};
}

// A member of T through a codec.
template <typename T, typename V, typename Codec>
JsonField<T> JsonMember(const char* name, V T::*member, Codec codec) {
    return {name, [member, codec](T& t, JsonIn& in, const JsonPath& p) { t.*member = codec.Read(in, p); },
            [member, codec](const T& t, JsonOut& out) { codec.Write(out, t.*member); }};
}

// A member that is read (and must be well formed) but not kept or written.
template <typename T, typename Codec>
JsonField<T> JsonIgnoredMember(const char* name, Codec codec) {
    return {name, [codec](T&, JsonIn& in, const JsonPath& p) { (void)codec.Read(in, p); }, nullptr};
}

template <typename T>
JsonField<T> JsonInt32Member(const char* name, std::int32_t T::*member) {
    return JsonMember(name, member, JsonInt32Codec{});
}

template <typename T>
JsonField<T> JsonFloatMember(const char* name, float T::*member) {
    return JsonMember(name, member, JsonFloatCodec{});
}

template <typename T>
JsonField<T> JsonBoolMember(const char* name, bool T::*member) {
    return JsonMember(name, member, JsonBoolCodec{});
}

template <typename T>
JsonField<T> JsonStringMember(const char* name, std::string T::*member) {
    return JsonMember(name, member, JsonStringCodec{});
}

template <typename T, typename Inner>
JsonField<T> JsonObjectMember(const char* name, Inner T::*member, const JsonFields<Inner>& fields,
                              UnknownKeys unknown = UnknownKeys::Reject) {
    return {name,
            [member, &fields, unknown](T& t, JsonIn& in, const JsonPath& p) {
                ReadJsonFields(in, p, t.*member, fields, unknown);
            },
            [member, &fields](const T& t, JsonOut& out) { WriteJsonFields(out, t.*member, fields); }};
}

}  // namespace engine
