#pragma once
// Binding structs to JSON text: one table of fields per struct, used both to read the struct and
// to write it, read in one pass over the text with a pull cursor, so loading takes time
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

#include "engine/core/JsonIn.h"
#include "engine/core/JsonOut.h"
#include "engine/core/JsonProblem.h"
#include "engine/core/Loaded.h"

namespace engine {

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
